// The HTTP client against a scripted local server: requests byte for byte, answers, redirections and limits.
#include "AsyncSocket/ESocketError.h"
#include "WebClient/Base64.h"
#include "WebClient/EWebClientError.h"
#include "WebClient/HeaderLine.h"
#include "WebClient/TWebClient.h"
#include "WebClient/UrlParts.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// A server on 127.0.0.1 that records every request and hands the connection
// to the script once the request's empty line has arrived.
class ScriptedServer final
{
public:
    using Script = std::function<void(QTcpSocket *peer, const QByteArray &request)>;

    explicit ScriptedServer(Script script)
        : m_script(std::move(script))
    {
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            while (QTcpSocket *peer = m_server.nextPendingConnection()) {
                auto request = std::make_shared<QByteArray>();
                QObject::connect(peer, &QTcpSocket::readyRead, peer, [this, peer, request] {
                    const bool complete = request->contains("\r\n\r\n");
                    *request += peer->readAll();
                    if (!complete && request->contains("\r\n\r\n")) {
                        m_requests.append(*request);
                        m_script(peer, *request);
                    }
                });
                QObject::connect(peer, &QTcpSocket::disconnected, peer, &QObject::deleteLater);
            }
        });
    }

    QString url(const QString &path = QString()) const
    {
        return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()) + path;
    }
    QString port() const { return QString::number(m_server.serverPort()); }
    const QList<QByteArray> &requests() const { return m_requests; }

private:
    QTcpServer m_server;
    Script m_script;
    QList<QByteArray> m_requests;
};

void reply(QTcpSocket *peer, const QByteArray &answer)
{
    peer->write(answer);
    peer->disconnectFromHost();
}

// Writes the answer in pieces of the given size, one every `intervalMs`, then closes.
void replyInPieces(QTcpSocket *peer, const QByteArray &answer, qsizetype pieceSize, int intervalMs)
{
    auto *timer = new QTimer(peer);
    auto offset = std::make_shared<qsizetype>(0);
    QObject::connect(timer, &QTimer::timeout, peer, [=] {
        peer->write(answer.mid(*offset, pieceSize));
        peer->flush();
        *offset += pieceSize;
        if (*offset >= answer.size()) {
            timer->stop();
            peer->disconnectFromHost();
        }
    });
    timer->start(intervalMs);
}

QByteArray pattern(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char('A' + i % 53);
    return bytes;
}

void emptied(QBuffer &buffer)
{
    buffer.close();
    buffer.setData(QByteArray());
    buffer.open(QIODevice::WriteOnly);
}

QByteArray ok(const QByteArray &body)
{
    return "HTTP/1.0 200 OK\r\n\r\n" + body;
}

// The failure of a `Get` that must fail.
EWebClientError failureOf(TWebClient &client)
{
    try {
        client.Get();
    } catch (const EWebClientError &error) {
        return error;
    }
    return EWebClientError(QStringLiteral("no failure"), 0);
}

}

class tst_TWebClient final : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void splittingAddresses();
    void base64Vectors();
    void readingHeaderLines();
    void randomTextsKeepTheRules();
    void directRequest();
    void proxyRequest();
    void optionalRequestLines();
    void errorAnswerIsNotRead();
    void bodyInManyPieces();
    void redirections();
    void redirectionLimit();
    void unsupportedRedirections();
    void timeouts();
    void sizeLimits();
    void connectionFailures();
    void incompleteAnswers();
    void busyWhileWaiting();
};

void tst_TWebClient::splittingAddresses()
{
    const auto check = [](const char *url, const QStringList &expected) {
        const UrlParts p = SplitUrl(QString::fromLatin1(url));
        QCOMPARE(QStringList({p.protocol, p.user, p.password, p.host, p.port, p.path}), expected);
    };
    check("http://user:pw@host:8080/dir/file", {"http", "user", "pw", "host", "8080", "/dir/file"});
    // Missing protocol and path take "http" and "/".
    check("host", {"http", "", "", "host", "", "/"});
    check("ftp://host", {"ftp", "", "", "host", "", "/"});
    check("://host/x", {"http", "", "", "host", "", "/x"});
    // The last "@" ends the user information; the first ":" in it starts the password.
    check("http://a@b:c:d@host/p@q", {"http", "a@b", "c:d", "host", "", "/p@q"});
    check("http://user@host:/", {"http", "user", "", "host", "", "/"});
    // A "://" after the first "/" belongs to the path.
    check("host/go?to=http://other/", {"http", "", "", "host", "", "/go?to=http://other/"});
    check("", {"http", "", "", "", "", "/"});
}

void tst_TWebClient::base64Vectors()
{
    // The vectors of the standard, and the usual credentials example.
    const char *const vectors[][2] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="},
                                      {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
                                      {"Aladdin:open sesame", "QWxhZGRpbjpvcGVuIHNlc2FtZQ=="}};
    for (const auto &vector : vectors)
        QCOMPARE(Base64Encode(vector[0]), QByteArray(vector[1]));
    // Every byte value, at every length up to 300.
    QByteArray bytes;
    for (int i = 0; i < 300; ++i) {
        QCOMPARE(Base64Encode(bytes), bytes.toBase64());
        bytes.append(char(255 - i));
    }
}

void tst_TWebClient::readingHeaderLines()
{
    HeaderLine line = ParseHeaderLine(QStringLiteral("HTTP/1.1 404 Not Found"));
    QCOMPARE(line.kind, HeaderLine::Kind::Status);
    QCOMPARE(line.statusCode, 404);
    QCOMPARE(line.reasonPhrase, QStringLiteral("Not Found"));
    line = ParseHeaderLine(QStringLiteral("HTTP/1.0 200"));
    QCOMPARE(line.statusCode, 200);
    QCOMPARE(line.reasonPhrase, QString());
    // Characters 10 to 12 that are not three digits give no status.
    QCOMPARE(ParseHeaderLine(QStringLiteral("HTTP/1.1 20x OK")).statusCode, 0);
    QCOMPARE(ParseHeaderLine(QStringLiteral("HTTP/1.1 2")).statusCode, 0);
    // Other versions are no status line; without a ":" a line says nothing.
    QCOMPARE(ParseHeaderLine(QStringLiteral("HTTP/2 200 OK")).kind, HeaderLine::Kind::Other);
    QCOMPARE(ParseHeaderLine(QStringLiteral("garbage")).kind, HeaderLine::Kind::Other);
    // Names in lower case; the value starts at the second character after the first ":".
    line = ParseHeaderLine(QStringLiteral("Content-Type: text/html; a=b:c"));
    QCOMPARE(line.kind, HeaderLine::Kind::Field);
    QCOMPARE(line.name, QStringLiteral("content-type"));
    QCOMPARE(line.value, QStringLiteral("text/html; a=b:c"));
    QCOMPARE(ParseHeaderLine(QStringLiteral("Location:http://x/")).value, QStringLiteral("ttp://x/"));
    QCOMPARE(ParseHeaderLine(QStringLiteral("X:")).value, QString());
}

void tst_TWebClient::randomTextsKeepTheRules()
{
    // Random texts of the characters that matter never break the rules of the two readers.
    const QString alphabet = QStringLiteral("ab:/@.%HTP10 \t\r");
    QRandomGenerator random(20261207);
    for (int round = 0; round < 20000; ++round) {
        QString text;
        for (int n = random.bounded(24); n > 0; --n)
            text.append(alphabet.at(random.bounded(alphabet.size())));
        const UrlParts p = SplitUrl(text);
        QVERIFY2(p.path.startsWith(u'/') && !p.host.contains(u'/') && !p.host.contains(u'@')
                     && !p.host.contains(u':') && !p.protocol.isEmpty(), qPrintable(text));
        if (!text.contains(u'@'))
            QVERIFY2(p.user.isEmpty() && p.password.isEmpty(), qPrintable(text));
        const HeaderLine line = ParseHeaderLine(QStringLiteral("HTTP/1.1 ") + text);
        QVERIFY(line.statusCode >= 0 && line.statusCode <= 999 && text.endsWith(line.reasonPhrase));
        const HeaderLine field = ParseHeaderLine(text);
        if (field.kind == HeaderLine::Kind::Field)
            QVERIFY2(!field.name.contains(u':') && text.endsWith(field.value), qPrintable(text));
    }
}

void tst_TWebClient::directRequest()
{
    ScriptedServer server([](QTcpSocket *peer, const QByteArray &) {
        reply(peer, "HTTP/1.1 200 OK\r\nContent-Type:text/plain\r\nContent-Length: 5\r\n\r\nHallo");
    });
    QBuffer body;
    body.open(QIODevice::WriteOnly);
    TWebClient client;
    client.setRcvdStream(&body);
    // An address without a path asks for "/".
    client.setURL(server.url());
    client.Get();
    QCOMPARE(server.requests().value(0), QByteArray("GET / HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n"));
    QCOMPARE(client.StatusCode(), 200);
    QCOMPARE(client.ReasonPhrase(), QStringLiteral("OK"));
    QCOMPARE(client.RcvdHeader(), QStringList({"HTTP/1.1 200 OK", "Content-Type:text/plain", "Content-Length: 5"}));
    // Without a blank after the colon the value loses its first character.
    QCOMPARE(client.ContentType(), QStringLiteral("ext/plain"));
    QCOMPARE(client.ContentLength(), 5);
    QCOMPARE(body.data(), QByteArray("Hallo"));
    QCOMPARE(client.RcvdCount(), 5);
    QCOMPARE(client.state(), TWebClient::State::Ready);

    // An address without a protocol is fetched by HTTP; NoCache adds its line.
    client.setURL(server.url(QStringLiteral("/a/b.txt")).mid(7));
    client.setNoCache(true);
    client.Get();
    QCOMPARE(server.requests().value(1), QByteArray("GET /a/b.txt HTTP/1.0\r\nHost: 127.0.0.1\r\nPragma: no-cache\r\n\r\n"));
    QCOMPARE(body.data(), QByteArray("HalloHallo"));
}

void tst_TWebClient::proxyRequest()
{
    ScriptedServer proxy([](QTcpSocket *peer, const QByteArray &) { reply(peer, ok("via proxy")); });
    QBuffer body;
    body.open(QIODevice::WriteOnly);
    TWebClient client;
    client.setRcvdStream(&body);
    // The target is the full address and the host is the document's, not the proxy's.
    client.setProxy(QStringLiteral("127.0.0.1"));
    client.setProxyPort(proxy.port());
    client.setURL(QStringLiteral("http://host/dir/file"));
    client.Get();
    QCOMPARE(proxy.requests().value(0), QByteArray("GET http://host/dir/file HTTP/1.0\r\nHost: host\r\n\r\n"));
    QCOMPARE(body.data(), QByteArray("via proxy"));

    // A port in the Proxy text wins over ProxyPort; the document's port stays in the target.
    client.setProxy(QStringLiteral("127.0.0.1:") + proxy.port());
    client.setProxyPort(QStringLiteral("1"));
    client.setURL(QStringLiteral("host:8080"));
    client.Get();
    QCOMPARE(proxy.requests().value(1), QByteArray("GET http://host:8080/ HTTP/1.0\r\nHost: host\r\n\r\n"));
}

void tst_TWebClient::optionalRequestLines()
{
    ScriptedServer proxy([](QTcpSocket *peer, const QByteArray &) { reply(peer, ok(QByteArray())); });
    TWebClient client;
    client.setProxy(QStringLiteral("127.0.0.1"));
    client.setProxyPort(proxy.port());
    client.setProxyUsername(QStringLiteral("pu"));
    client.setProxyPassword(QStringLiteral("pp"));
    client.setURL(QStringLiteral("http://Aladdin:open sesame@host/x"));
    client.setSender(QStringLiteral("pupil@example.org"));
    client.setReference(QStringLiteral("http://ref/"));
    client.setAgent(QStringLiteral("Kalmora"));
    client.setNoCache(true);
    client.setModifiedSince(QDateTime(QDate(2026, 3, 7), QTime(8, 5, 9), Qt::UTC));
    // A line break in a field value cannot start a line of its own.
    client.setCookie(QStringLiteral("a=1\r\nX-Evil: 1"));
    client.Get();
    QCOMPARE(proxy.requests().value(0), QByteArray("GET http://host/x HTTP/1.0\r\n"
                                                   "From: pupil@example.org\r\n"
                                                   "Referer: http://ref/\r\n"
                                                   "User-Agent: Kalmora\r\n"
                                                   "Host: host\r\n"
                                                   "Pragma: no-cache\r\n"
                                                   "If-Modified-Since: Sat, 07 Mar 2026 08:05:09 GMT\r\n"
                                                   "Authorization: Basic QWxhZGRpbjpvcGVuIHNlc2FtZQ==\r\n"
                                                   "Proxy-Authorization: Basic cHU6cHA=\r\n"
                                                   "Cookie: a=1  X-Evil: 1\r\n"
                                                   "\r\n"));
}

void tst_TWebClient::errorAnswerIsNotRead()
{
    ScriptedServer server([](QTcpSocket *peer, const QByteArray &) {
        reply(peer, "HTTP/1.1 404 Not Found\r\nContent-Type: text/html\r\n\r\n<html>gone</html>");
    });
    QBuffer body;
    body.open(QIODevice::WriteOnly);
    TWebClient client;
    client.setRcvdStream(&body);
    client.setURL(server.url(QStringLiteral("/missing")));
    const EWebClientError error = failureOf(client);
    QCOMPARE(error.code(), 404);
    QCOMPARE(error.message(), QStringLiteral("Not Found"));
    // The connection closed right after the status line.
    QCOMPARE(client.RcvdHeader(), QStringList({"HTTP/1.1 404 Not Found"}));
    QCOMPARE(body.data(), QByteArray());
    QCOMPARE(client.state(), TWebClient::State::Ready);
}

void tst_TWebClient::bodyInManyPieces()
{
    const QByteArray content = pattern(3 * TWebClient::ReceiveBufferSize + 123);
    ScriptedServer server([&](QTcpSocket *peer, const QByteArray &request) {
        if (request.startsWith("GET /slow "))
            replyInPieces(peer, "HTTP/1.0 200 OK\r\nContent-Length: " + QByteArray::number(content.size()) + "\r\n\r\n" + content, 97, 1);
        else
            reply(peer, ok(content)); // the header and the start of the body in one piece
    });
    TWebClient client;
    for (const char *path : {"/slow", "/fast"}) {
        QBuffer body;
        body.open(QIODevice::WriteOnly);
        client.setRcvdStream(&body);
        client.setURL(server.url(QString::fromLatin1(path)));
        client.Get();
        QCOMPARE(body.data().size(), content.size());
        QVERIFY2(body.data() == content, path);
    }
}

void tst_TWebClient::redirections()
{
    ScriptedServer target([](QTcpSocket *peer, const QByteArray &) { reply(peer, ok("arrived")); });
    ScriptedServer first([&](QTcpSocket *peer, const QByteArray &request) {
        if (request.startsWith("GET /start "))
            reply(peer, "HTTP/1.0 302 Found\r\nLocation: /moved\r\n\r\nnot this");
        else if (request.startsWith("GET /moved "))
            reply(peer, "HTTP/1.0 301 Moved\r\nLocation: http://localhost:" + target.port().toLatin1() + "/elsewhere\r\n\r\n");
        else
            reply(peer, "HTTP/1.0 302 Found\r\nLocation: /a b\rX-Evil: 1\r\n\r\n");
    });
    QBuffer body;
    body.open(QIODevice::WriteOnly);
    TWebClient client;
    client.setRcvdStream(&body);
    // Relative, then absolute to another host: the credentials stay with the first host.
    client.setURL(QStringLiteral("http://user:pw@127.0.0.1:") + first.port() + QStringLiteral("/start"));
    client.Get();
    QCOMPARE(first.requests().size(), 2);
    QCOMPARE(first.requests().at(1), QByteArray("GET /moved HTTP/1.0\r\nHost: 127.0.0.1\r\nAuthorization: Basic dXNlcjpwdw==\r\n\r\n"));
    QCOMPARE(target.requests().value(0), QByteArray("GET /elsewhere HTTP/1.0\r\nHost: localhost\r\n\r\n"));
    QCOMPARE(body.data(), QByteArray("arrived"));
    QCOMPARE(client.StatusCode(), 200);

    // A location with blanks and control characters cannot add request lines.
    client.setURL(first.url(QStringLiteral("/evil")));
    QCOMPARE(failureOf(client).message(), QStringLiteral("Too many redirections"));
    QCOMPARE(first.requests().last(), QByteArray("GET /a%20b%0DX-Evil:%201 HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n"));
}

void tst_TWebClient::redirectionLimit()
{
    int answers = 0;
    int redirectionsBeforeTarget = 0;
    ScriptedServer server([&](QTcpSocket *peer, const QByteArray &) {
        if (answers++ < redirectionsBeforeTarget)
            reply(peer, "HTTP/1.0 302 Found\r\nLocation: /again\r\n\r\n");
        else
            reply(peer, ok("end"));
    });
    QBuffer body;
    body.open(QIODevice::WriteOnly);
    TWebClient client;
    client.setRcvdStream(&body);
    client.setURL(server.url(QStringLiteral("/loop")));
    // Ten successive redirections are followed.
    redirectionsBeforeTarget = 10;
    client.Get();
    QCOMPARE(server.requests().size(), 11);
    QCOMPARE(body.data(), QByteArray("end"));
    // An eleventh ends the request.
    answers = 0;
    redirectionsBeforeTarget = 1000;
    const EWebClientError error = failureOf(client);
    QCOMPARE(error.code(), 404);
    QCOMPARE(error.message(), QStringLiteral("Too many redirections"));
    QCOMPARE(server.requests().size(), 22);
}

void tst_TWebClient::unsupportedRedirections()
{
    ScriptedServer server([](QTcpSocket *peer, const QByteArray &) { reply(peer, ok("secret")); });
    const QByteArray port = server.port().toLatin1();
    const QHash<QByteArray, QByteArray> locations = {
        {"/file", "Location: file:///etc/passwd\r\n"},
        // HTTPS is not spoken; it must not turn into a plain request to the same host.
        {"/https", "Location: https://127.0.0.1:" + port + "/x\r\n"},
        {"/ftp", "Location: ftp://127.0.0.1:" + port + "/x\r\n"},
        {"/nohost", "Location: http:///x\r\n"},
        {"/garbage", "Location: :::\r\n"},
        {"/badport", "Location: http://127.0.0.1:99999/x\r\n"},
        {"/longhost", "Location: http://" + QByteArray(300, 'a') + "/x\r\n"},
        {"/empty", "Location:   \r\n"},
        {"/none", ""},
    };
    ScriptedServer first([&](QTcpSocket *peer, const QByteArray &request) {
        const QByteArray path = request.split(' ').value(1);
        if (path == "/upper")
            reply(peer, "HTTP/1.0 302 Found\r\nLocation: HTTP://127.0.0.1:" + port + "/x\r\n\r\n");
        else
            reply(peer, "HTTP/1.0 302 Found\r\n" + locations.value(path) + "\r\nredirect page");
    });
    QBuffer body;
    body.open(QIODevice::WriteOnly);
    TWebClient client;
    client.setRcvdStream(&body);
    // Each one ends with the client's own failure, and neither the redirect page nor another document is taken.
    for (auto it = locations.cbegin(); it != locations.cend(); ++it) {
        client.setURL(first.url(QString::fromLatin1(it.key())));
        EWebClientError error(QString(), 0);
        try {
            error = failureOf(client);
        } catch (const std::exception &thrown) {
            QFAIL(qPrintable(QString::fromLatin1(it.key()) + QStringLiteral(": ") + QString::fromUtf8(thrown.what())));
        }
        QCOMPARE(error.code(), 404);
        QVERIFY2(error.message() == QStringLiteral("Unsupported redirection"), qPrintable(it.key() + ": " + error.message()));
        QCOMPARE(client.state(), TWebClient::State::Ready);
        QCOMPARE(body.data(), QByteArray());
    }
    QVERIFY(server.requests().isEmpty());
    // The protocol name is not case-sensitive.
    client.setURL(first.url(QStringLiteral("/upper")));
    client.Get();
    QCOMPARE(body.data(), QByteArray("secret"));
}

void tst_TWebClient::timeouts()
{
    ScriptedServer server([](QTcpSocket *peer, const QByteArray &request) {
        if (request.startsWith("GET /steady "))
            replyInPieces(peer, ok("0123456789"), 2, 150);
        // anything else: the server never answers
    });
    TWebClient client;
    QCOMPARE(client.timeoutMs(), 30000);
    client.setTimeoutMs(400);
    QBuffer body;
    body.open(QIODevice::WriteOnly);
    client.setRcvdStream(&body);
    // A server that stalls ends the request.
    client.setURL(server.url(QStringLiteral("/stalled")));
    QElapsedTimer clock;
    clock.start();
    const EWebClientError error = failureOf(client);
    QCOMPARE(error.code(), 404);
    QCOMPARE(error.message(), QStringLiteral("Timeout"));
    QVERIFY(clock.elapsed() < 5000);
    // One that is slow but keeps sending may take longer than the timeout in all.
    client.setURL(server.url(QStringLiteral("/steady")));
    clock.start();
    client.Get();
    QVERIFY(clock.elapsed() > 400);
    QCOMPARE(body.data(), QByteArray("0123456789"));
}

void tst_TWebClient::sizeLimits()
{
    ScriptedServer server([](QTcpSocket *peer, const QByteArray &request) {
        if (request.startsWith("GET /limit "))
            reply(peer, ok(pattern(TWebClient::MaxBodySize)));
        else if (request.startsWith("GET /over "))
            reply(peer, ok(pattern(TWebClient::MaxBodySize + 1)));
        else
            reply(peer, "HTTP/1.0 200 OK\r\nX-Long: " + pattern(TWebClient::ReceiveBufferSize) + "\r\n\r\nbody");
    });
    TWebClient client;
    QBuffer body;
    body.open(QIODevice::WriteOnly);
    client.setRcvdStream(&body);
    // Exactly 4 MiB is accepted.
    client.setURL(server.url(QStringLiteral("/limit")));
    client.Get();
    QCOMPARE(client.RcvdCount(), TWebClient::MaxBodySize);
    // One byte more is not, and the stream never holds more than the limit.
    emptied(body);
    client.setURL(server.url(QStringLiteral("/over")));
    QCOMPARE(failureOf(client).message(), QStringLiteral("Response too large"));
    QVERIFY(body.data().size() <= TWebClient::MaxBodySize);
    // A header line longer than the receive buffer.
    client.setURL(server.url(QStringLiteral("/header")));
    QCOMPARE(failureOf(client).message(), QStringLiteral("Response too large"));
}

void tst_TWebClient::connectionFailures()
{
    TWebClient client;
    quint16 port = 0;
    {
        QTcpServer gone;
        gone.listen(QHostAddress::LocalHost);
        port = gone.serverPort();
    }
    // Nobody listening.
    client.setURL(QStringLiteral("http://127.0.0.1:%1/").arg(port));
    EWebClientError error = failureOf(client);
    QCOMPARE(error.code(), 404);
    QVERIFY(error.message().endsWith(QStringLiteral("(Error #10061)")));
    QCOMPARE(error.message(), QStringLiteral("Connection refused (Error #10061)"));
    // A name that never resolves.
    client.setURL(QStringLiteral("http://nosuchhost.invalid/_kli.cfg"));
    error = failureOf(client);
    QCOMPARE(error.code(), 404);
    QCOMPARE(error.message(), QStringLiteral("can't resolve hostname to IP address"));
    // A port that is no number: the connection cannot even start.
    client.setURL(QStringLiteral("http://127.0.0.1:http/"));
    QCOMPARE(failureOf(client).message(), QStringLiteral("can't connect: Invalid argument (Error #10022)"));
    // No host at all: the lookup cannot start, which is the socket layer's own error.
    client.setURL(QStringLiteral("http:///x"));
    QVERIFY_THROWS_EXCEPTION(ESocketError, client.Get());
    QCOMPARE(client.state(), TWebClient::State::Ready);
}

void tst_TWebClient::incompleteAnswers()
{
    ScriptedServer server([](QTcpSocket *peer, const QByteArray &request) {
        if (request.startsWith("GET /cut "))
            reply(peer, "HTTP/1.0 200 OK\r\nContent-Ty");
        else if (request.startsWith("GET /short "))
            reply(peer, "HTTP/1.0 200 OK\r\nContent-Length: 10\r\n\r\n12345");
        else if (request.startsWith("GET /long "))
            reply(peer, "HTTP/1.0 200 OK\r\nContent-Length: 3\r\n\r\n12345");
        else
            reply(peer, "Hello\r\n\r\nbody");
    });
    TWebClient client;
    QBuffer body;
    body.open(QIODevice::WriteOnly);
    client.setRcvdStream(&body);
    // A close before the end of the header is no answer.
    client.setURL(server.url(QStringLiteral("/cut")));
    QCOMPARE(failureOf(client).message(), QStringLiteral("Incomplete response"));
    // A body shorter than announced is no complete download; a longer one is read to the close.
    client.setURL(server.url(QStringLiteral("/short")));
    QCOMPARE(failureOf(client).message(), QStringLiteral("Incomplete response"));
    emptied(body);
    client.setURL(server.url(QStringLiteral("/long")));
    client.Get();
    QCOMPARE(body.data(), QByteArray("12345"));
    // A header without a status line is not HTTP.
    client.setURL(server.url(QStringLiteral("/nostatus")));
    QCOMPARE(failureOf(client).message(), QStringLiteral("Invalid response"));
    // A stream that refuses the bytes ends the request.
    QBuffer readOnly;
    readOnly.open(QIODevice::ReadOnly);
    client.setRcvdStream(&readOnly);
    client.setURL(server.url(QStringLiteral("/long")));
    QTest::ignoreMessage(QtWarningMsg, "QIODevice::write (QBuffer): ReadOnly device");
    QCOMPARE(failureOf(client).message(), QStringLiteral("can't write received data"));
}

void tst_TWebClient::busyWhileWaiting()
{
    ScriptedServer server([](QTcpSocket *peer, const QByteArray &) { replyInPieces(peer, ok("first"), 4, 20); });
    QBuffer body;
    body.open(QIODevice::WriteOnly);
    TWebClient client;
    client.setRcvdStream(&body);
    client.setURL(server.url(QStringLiteral("/")));
    // While Get waits, events go on; a second request on the same client is refused.
    int code = 0;
    QString message;
    QTimer::singleShot(30, this, [&] {
        try {
            client.Get();
        } catch (const EWebClientError &error) {
            code = error.code();
            message = error.message();
        }
    });
    client.Get();
    QCOMPARE(code, 1);
    QCOMPARE(message, QStringLiteral("HTTP component is busy"));
    QCOMPARE(body.data(), QByteArray("first"));
    QCOMPARE(server.requests().size(), 1);
}

QTEST_GUILESS_MAIN(tst_TWebClient)
#include "tst_TWebClient.moc"
