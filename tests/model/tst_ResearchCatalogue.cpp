// The research catalogue: reading "inet.txt", the hint slots, the proxy, banner names, links and the refresh.
#include "Options/ResearchBrowser.h"
#include "model/ResearchCatalogue.h"
#include "Options/ResearchDownload.h"
#include "Options/ResearchHints.h"
#include "Options/ResearchServer.h"
#include "platform/Errors.h"
#include "platform/Win1252.h"
#include "support/TestEnvironment.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include <functional>

namespace {

QByteArray catalogueText(const QStringList &lines)
{
    return Win1252::encode(QString(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
}

// One line a node: kind, parent, text, image/selected image, address, description.
QStringList dump(const ResearchCatalogue &catalogue)
{
    QStringList lines;
    for (const ResearchCatalogue::Node &node : catalogue.nodes()) {
        lines.append(QStringLiteral("%1 %2 %3 %4/%5 %6 %7").arg(QStringList{"title", "subject", "topic"}[int(node.kind)])
                         .arg(node.parent).arg(node.text).arg(node.image).arg(node.selectedImage)
                         .arg(node.address, node.description).trimmed());
    }
    return lines;
}

template <typename Error, typename F>
QString failureOf(F &&operation)
{
    try {
        operation();
    } catch (const Error &error) {
        return error.message();
    }
    return QStringLiteral("no failure");
}

// Sets an environment variable while it lives; an empty value unsets it.
struct Env
{
    Env(const char *name, const QString &value)
        : name(name), old(qgetenv(name)), wasSet(qEnvironmentVariableIsSet(name))
    {
        value.isEmpty() ? qunsetenv(name) : qputenv(name, value.toUtf8());
    }
    ~Env() { wasSet ? qputenv(name, old) : qunsetenv(name); }
    const char *name;
    QByteArray old;
    bool wasSet;
};

// A web server on 127.0.0.1 that answers each request target from a table,
// 404 for anything else, and records the requests.
class Server final
{
public:
    Server()
    {
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            QTcpSocket *peer = m_server.nextPendingConnection();
            QObject::connect(peer, &QTcpSocket::readyRead, peer, [this, peer] {
                const QByteArray request = peer->peek(peer->bytesAvailable());
                if (!request.contains("\r\n\r\n"))
                    return;
                peer->readAll();
                requests.append(request);
                const QByteArray target = request.split(' ').value(1);
                if (onRequest)
                    onRequest(target);
                peer->write(answers.value(target, "HTTP/1.0 404 Not Found\r\n\r\n"));
                peer->disconnectFromHost();
            });
            QObject::connect(peer, &QTcpSocket::disconnected, peer, &QObject::deleteLater);
        });
    }
    QString address(const QString &path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path); }
    quint16 port() const { return m_server.serverPort(); }

    QHash<QByteArray, QByteArray> answers;
    QList<QByteArray> requests;
    std::function<void(const QByteArray &target)> onRequest;

private:
    QTcpServer m_server;
};

QByteArray ok(const QByteArray &body)
{
    return "HTTP/1.0 200 OK\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

// The downloader's status texts, with "[busy]" and "[ready]" for the refresh button.
QStringList *record(ResearchDownload &download)
{
    auto *texts = new QStringList;
    QObject::connect(&download, &ResearchDownload::destroyed, [texts] { delete texts; });
    QObject::connect(&download, &ResearchDownload::infoChanged, [texts](const QString &text) { texts->append(text); });
    QObject::connect(&download, &ResearchDownload::catalogueBusyChanged, [texts](bool busy) { texts->append(busy ? "[busy]" : "[ready]"); });
    return texts;
}

const QString kLoading = QStringLiteral("Lade neue Daten aus dem Internet...");

}

class tst_ResearchCatalogue final : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void readsBlocks();
    void readFailures();
    void hintSlots();
    void proxyAndBannerNames();
    void openingLinks();
    void refreshReplacesFiles();
    void failedDownloadsKeepFiles();
    void realServerAndProxy();
};

void tst_ResearchCatalogue::initTestCase()
{
    // The servers of the tests are reached directly unless a test sets a proxy.
    qunsetenv("http_proxy");
    qunsetenv("HTTP_PROXY");
}

void tst_ResearchCatalogue::readsBlocks()
{
    ResearchCatalogue catalogue;
    // A subject with three topics under a title; a value line that looks like a tag is a value.
    catalogue.read(catalogueText({"<DATA>", "Recherche 2000", "<SUBJECT>", "Biologie", "4",
                                  "<TOPIC>", "Zellen", "http://a/zelle", "Aufbau der Zelle", "5",
                                  "<TOPIC>", "Blätter", "http://a/blatt", "<DATA>", "6",
                                  "<TOPIC>", "Wald", "http://a/wald", "Ökosystem", "7"}));
    QCOMPARE(dump(catalogue), (QStringList{"title -1 Recherche 2000 2/2", "subject -1 Biologie 4/0",
                                           "topic 1 Zellen 5/5 http://a/zelle Aufbau der Zelle",
                                           "topic 1 Blätter 6/6 http://a/blatt <DATA>", "topic 1 Wald 7/7 http://a/wald Ökosystem"}));
    // Topics before any title or subject stay at the top level.
    catalogue.clear();
    catalogue.read(catalogueText({"<TOPIC>", "Lose", "http://a/", "", "1", "<TOPIC>", "Noch", "http://b/", "", "1",
                                  "<SUBJECT>", "Physik", "6", "<TOPIC>", "Strom", "http://c/", "", "6"}));
    QCOMPARE(dump(catalogue), (QStringList{"topic -1 Lose 1/1 http://a/", "topic -1 Noch 1/1 http://b/",
                                           "subject -1 Physik 6/0", "topic 2 Strom 6/6 http://c/"}));
    // Tags match only exactly: lower case and blanks around them are skipped like any text outside blocks.
    catalogue.clear();
    catalogue.read("Kopfzeile\n<subject>\nKunst\n3\n <SUBJECT>\n<SUBJECT> \n<SUBJECT>\nMusik\n11\n");
    QCOMPARE(dump(catalogue), QStringList{"subject -1 Musik 11/0"});
    // CR ends lines too and a UTF-8 mark switches the decoding; a block cut short by the end reads empty lines.
    catalogue.clear();
    catalogue.read("\xEF\xBB\xBF<BITMAP>\rb\xC3\xA4nner.png\rhttp://home/\rBesuchen Sie uns\r<BITMAP>\nzwei.gif\n");
    QCOMPARE(catalogue.banners().size(), 2);
    QCOMPARE(QStringList({catalogue.banners()[0].fileName, catalogue.banners()[0].homepageUrl, catalogue.banners()[0].hint}),
             (QStringList{"bänner.png", "http://home/", "Besuchen Sie uns"}));
    QCOMPARE(catalogue.banners()[1].hint, QString());
}

void tst_ResearchCatalogue::readFailures()
{
    ResearchCatalogue catalogue;
    // A wrong image number ends the reading; what came before stays, the block itself is not added.
    const QByteArray text = catalogueText({"<SUBJECT>", "Deutsch", "7", "<BITMAP>", "a.png", "http://h/", "Hinweis",
                                           "<TOPIC>", "Duden", "http://d/", "Wörter", "vier", "<TOPIC>", "Später", "http://s/", "", "3"});
    QCOMPARE(failureOf<EConvertError>([&] { catalogue.read(text); }), QStringLiteral("'vier' is not a valid integer value"));
    QCOMPARE(dump(catalogue), QStringList{"subject -1 Deutsch 7/0"});
    QCOMPARE(catalogue.banners().size(), 1);
    TestEnvironment env;
    // A missing file fails with its name and leaves the catalogue empty; the name's letter case does not matter.
    QCOMPARE(failureOf<EInOutError>([&] { catalogue.load(); }), QStringLiteral("Die Datei %1 fehlt.").arg(env.path("inet.txt")));
    QVERIFY(catalogue.nodes().isEmpty());
    env.writeFile(QStringLiteral("INET.TXT"), catalogueText({"<DATA>", "Groß"}));
    catalogue.load();
    QCOMPARE(dump(catalogue), QStringList{"title -1 Groß 2/2"});
}

void tst_ResearchCatalogue::hintSlots()
{
    QStringList lines = {"<SUBJECT>", "Erdkunde", "12"};
    for (int i = 1; i <= 120; ++i)
        lines << "<TOPIC>" << QString::number(i) << "http://x/" << QStringLiteral("Text %1").arg(i) << "12";
    lines[lines.size() - 2] = QString(300, u'x');
    ResearchCatalogue catalogue;
    catalogue.read(catalogueText(lines));
    ResearchHints hints;
    hints.take(catalogue);
    // Topics write the slot of their position, cut to 255 characters; the subject at 0 writes none.
    QCOMPARE(hints.slot(0), QString());
    QCOMPARE(hints.slot(100), QStringLiteral("Text 100"));
    hints.setSlot(5, QString(300, u'y'));
    QCOMPARE(hints.slot(5), QString(255, u'y'));
    // Positions beyond the 101 slots are left out without harm.
    QCOMPARE(hints.slot(101), QString());
    QCOMPARE(hints.slot(-1), QString());
    // A later, shorter catalogue overwrites only its topics' slots.
    catalogue.clear();
    catalogue.read(catalogueText({"<TOPIC>", "Eins", "http://x/", "neu", "1", "<SUBJECT>", "Zwei", "1"}));
    hints.take(catalogue);
    QCOMPARE(QStringList({hints.slot(0), hints.slot(1)}), (QStringList{"neu", "Text 1"}));
}

void tst_ResearchCatalogue::proxyAndBannerNames()
{
    const auto proxyOf = [](const QString &lower, const QString &upper) {
        const Env a("http_proxy", lower);
        const Env b("HTTP_PROXY", upper);
        const ResearchServer::Proxy p = ResearchServer::ProxySettings();
        return QStringList{p.host, p.port, p.user, p.password};
    };
    QCOMPARE(proxyOf({}, {}), (QStringList{"", "", "", ""}));
    // The whole port counts, not two characters of it.
    QCOMPARE(proxyOf("proxy.lan:8080", {}), (QStringList{"proxy.lan", "8080", "", ""}));
    QCOMPARE(proxyOf("http://schueler:geheim@proxy.lan:3128/", {}), (QStringList{"proxy.lan", "3128", "schueler", "geheim"}));
    QCOMPARE(proxyOf({}, "cache.test"), (QStringList{"cache.test", "80", "", ""}));

    TestEnvironment env;
    for (const char *name : {"banner.png", "Banner 2.BMP", "logo.jpeg"})
        QCOMPARE(ResearchServer::BannerPath(QString::fromUtf8(name)), env.path(QString::fromUtf8(name)));
    // Paths, parent steps, drives, wildcards and names that are no picture (data files, the program) are refused.
    for (const char *name : {"../banner.png", "..", "bilder/banner.png", "bilder\\banner.png", "/tmp/banner.png", "C:banner.png",
                             "*.png", "", ".png", "DEZUVEDIRED.INI", "inet.txt", "kalmora", "x..png"})
        QVERIFY2(ResearchServer::BannerPath(QString::fromUtf8(name)).isEmpty(), name);
}

void tst_ResearchCatalogue::openingLinks()
{
    TestEnvironment env;
    // A stand-in opener that writes the number of its arguments and then each one on a line.
    QDir().mkpath(env.path(QStringLiteral("bin")));
    QFile opener(env.path(QStringLiteral("bin/xdg-open")));
    QVERIFY(opener.open(QIODevice::WriteOnly));
    opener.write("#!/bin/sh\n{ echo $#; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > \"$DUMP.part\"\n/bin/mv \"$DUMP.part\" \"$DUMP\"\n");
    opener.close();
    opener.setPermissions(opener.permissions() | QFile::ExeOwner);
    const Env path("PATH", env.path(QStringLiteral("bin")));
    const Env dump("DUMP", env.path(QStringLiteral("args.txt")));

    QList<ResearchBrowser::Command> started;
    ResearchBrowser::setStarter([&](const ResearchBrowser::Command &command) { return started.append(command), true; });
    // Only web addresses are opened, each as the opener's one argument.
    for (const char *address : {"file:///etc/passwd", "javascript:alert(1)", "ftp://x/", "http://", "www.bpb.de", "-e http://x/"})
        QCOMPARE(ResearchBrowser::OpenInBrowser(QString::fromUtf8(address)), ResearchBrowser::RefusedText());
    QCOMPARE(ResearchBrowser::OpenInBrowser(QStringLiteral(" HTTPS://www.bpb.de/ ")), QString());
    QCOMPARE(started, (QList<ResearchBrowser::Command>{{opener.fileName(), {"HTTPS://www.bpb.de/"}}}));
    // Started for real, blanks and shell characters stay inside the one argument.
    ResearchBrowser::setStarter({});
    QCOMPARE(ResearchBrowser::OpenInBrowser(QStringLiteral("https://x.test/a b;$(id)|c")), QString());
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(env.path(QStringLiteral("args.txt"))), 10000);
    QCOMPARE(env.readFile(QStringLiteral("args.txt")), QByteArray("1\nhttps://x.test/a b;$(id)|c\n"));
    // Without an opener on the PATH the browser is not found.
    const Env empty("PATH", env.path(QStringLiteral("leer")));
    QCOMPARE(ResearchBrowser::OpenInBrowser(QStringLiteral("https://www.dwds.de/")), ResearchBrowser::NoBrowserText());
}

void tst_ResearchCatalogue::refreshReplacesFiles()
{
    TestEnvironment env;
    env.writeFile(QStringLiteral("inet.txt"), catalogueText({"<DATA>", "alt"}));
    Server server;
    const QByteArray catalogue = catalogueText({"<DATA>", "Neu", "<BITMAP>", "banner.png", "http://home.test/", "Hinweis",
                                                "<BITMAP>", "../boese.png", "http://x/", "x", "<SUBJECT>", "Physik", "6"});
    const QByteArray picture = QByteArray("\x89PNG-bytes", 10).repeated(1000);
    server.answers = {{"/recherche/_kli.cfg", ok(catalogue)}, {"/recherche/banner.png", ok(picture)}, {"/boese.png", ok("x")}};
    const Env url("KALMORA_RESEARCH_URL", server.address("/recherche"));
    ResearchDownload download;
    QStringList *texts = record(download);
    ResearchCatalogue read;
    download.Refresh(read);
    // The catalogue replaces "inet.txt" byte for byte and is read back; the
    // bare banner name is fetched into the program directory, "../" is not fetched at all.
    QCOMPARE(env.readFile(QStringLiteral("inet.txt")), catalogue);
    QCOMPARE(dump(read), (QStringList{"title -1 Neu 2/2", "subject -1 Physik 6/0"}));
    QCOMPARE(env.readFile(QStringLiteral("banner.png")), picture);
    QCOMPARE(server.requests.size(), 2);
    QVERIFY(server.requests[1].startsWith("GET /recherche/banner.png HTTP/1.0\r\n"));
    QVERIFY(!QFileInfo::exists(env.path(QStringLiteral("../boese.png"))));
    // The button is disabled only while the catalogue itself downloads.
    QCOMPARE(*texts, (QStringList{"[busy]", kLoading, QStringLiteral("Empfangen wurden %1 Bytes").arg(catalogue.size()), "[ready]",
                                  kLoading, "Empfangen wurden 10000 Bytes"}));
    // A refresh started during the banner download is refused as busy and
    // leaves the running download alone, which still arrives whole.
    QFile::remove(env.path(QStringLiteral("banner.png")));
    server.onRequest = [&](const QByteArray &target) {
        if (target.endsWith("banner.png")) {
            server.onRequest = nullptr;
            ResearchCatalogue inner;
            download.Refresh(inner);
        }
    };
    texts->clear();
    download.Refresh(read);
    QCOMPARE(env.readFile(QStringLiteral("banner.png")), picture);
    QCOMPARE(texts->count(QStringLiteral("ERROR : 1 HTTP component is busy")), 2);
    QCOMPARE(texts->last(), QStringLiteral("Empfangen wurden 10000 Bytes"));
}

void tst_ResearchCatalogue::failedDownloadsKeepFiles()
{
    TestEnvironment env;
    const QByteArray old = catalogueText({"<DATA>", "Alt", "<BITMAP>", "banner.png", "http://home.test/", "Hinweis"});
    env.writeFile(QStringLiteral("inet.txt"), old);
    env.writeFile(QStringLiteral("banner.png"), "altes Bild");
    Server server;
    const Env url("KALMORA_RESEARCH_URL", server.address("/recherche/"));
    ResearchDownload download;
    QStringList *texts = record(download);
    ResearchCatalogue read;
    // 404 for the catalogue and the banner: both files stay, the old catalogue is read again.
    download.Refresh(read);
    QCOMPARE(*texts, (QStringList{"[busy]", kLoading, "ERROR : 404 Not Found", "[ready]", kLoading, "ERROR : 404 Not Found"}));
    QCOMPARE(env.readFile(QStringLiteral("inet.txt")), old);
    QCOMPARE(env.readFile(QStringLiteral("banner.png")), QByteArray("altes Bild"));
    QCOMPARE(dump(read), QStringList{"title -1 Alt 2/2"});
    // A body cut short before its announced length is no catalogue.
    server.answers.insert("/recherche/_kli.cfg", "HTTP/1.0 200 OK\r\nContent-Length: 500\r\n\r\n<DATA>\r\nhalb");
    texts->clear();
    QVERIFY(!download.DownloadCatalogue());
    QCOMPARE(texts->value(2), QStringLiteral("ERROR : 404 Incomplete response"));
    QCOMPARE(env.readFile(QStringLiteral("inet.txt")), old);
    // Through a proxy: its whole port, the full address in the request, the server's name as the host.
    const Env proxy("http_proxy", QStringLiteral("http://127.0.0.1:%1/").arg(server.port()));
    const Env remote("KALMORA_RESEARCH_URL", QStringLiteral("http://recherche.test/daten/"));
    server.answers.insert("http://recherche.test/daten/_kli.cfg", ok("<DATA>\r\nProxy\r\n"));
    QVERIFY(download.DownloadCatalogue());
    QCOMPARE(server.requests.last(), QByteArray("GET http://recherche.test/daten/_kli.cfg HTTP/1.0\r\nHost: recherche.test\r\n\r\n"));
    QCOMPARE(env.readFile(QStringLiteral("inet.txt")), QByteArray("<DATA>\r\nProxy\r\n"));
}

void tst_ResearchCatalogue::realServerAndProxy()
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    const QString tinyproxy = QStandardPaths::findExecutable(QStringLiteral("tinyproxy"), {"/usr/bin", "/usr/sbin"});
    if (python.isEmpty() || tinyproxy.isEmpty())
        QSKIP("python3 and tinyproxy are needed");
    TestEnvironment env;
    const QString site = env.path(QStringLiteral("site"));
    QDir().mkpath(site + QStringLiteral("/recherche"));
    const QByteArray catalogue = catalogueText({"<DATA>", "Echt", "<SUBJECT>", "Chemie", "5"});
    QFile file(site + QStringLiteral("/recherche/_kli.cfg"));
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(catalogue) == catalogue.size());
    file.close();
    const auto freePort = [] {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost);
        return QString::number(probe.serverPort());
    };
    const QString webPort = freePort();
    const QString proxyPort = freePort();
    const QString log = site + QStringLiteral("/proxy.log");
    QFile config(site + QStringLiteral("/proxy.conf"));
    QVERIFY(config.open(QIODevice::WriteOnly));
    config.write(QStringLiteral("Port %1\nListen 127.0.0.1\nAllow 127.0.0.1\nLogLevel Connect\nLogFile \"%2\"\n").arg(proxyPort, log).toUtf8());
    config.close();
    QProcess web;
    web.setWorkingDirectory(site);
    web.start(python, {"-m", "http.server", webPort, "--bind", "127.0.0.1"});
    QProcess proxy;
    proxy.start(tinyproxy, {"-d", "-c", config.fileName()});
    const auto stop = qScopeGuard([&] {
        web.kill();
        proxy.kill();
        web.waitForFinished();
        proxy.waitForFinished();
    });
    const auto listening = [](const QString &port) {
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, port.toUShort());
        return probe.waitForConnected(200);
    };
    QTRY_VERIFY_WITH_TIMEOUT(listening(webPort) && listening(proxyPort), 10000);
    const QString base = QStringLiteral("http://127.0.0.1:%1/recherche/").arg(webPort);
    const Env url("KALMORA_RESEARCH_URL", base);
    ResearchDownload download;
    // Directly from the web server, then again through the proxy.
    QVERIFY(download.DownloadCatalogue());
    QCOMPARE(env.readFile(QStringLiteral("inet.txt")), catalogue);
    QFile::remove(env.path(QStringLiteral("inet.txt")));
    const Env http("http_proxy", QStringLiteral("127.0.0.1:%1").arg(proxyPort));
    QVERIFY(download.DownloadCatalogue());
    QCOMPARE(env.readFile(QStringLiteral("inet.txt")), catalogue);
    QFile proxyLog(log);
    QVERIFY(proxyLog.open(QIODevice::ReadOnly));
    QVERIFY(proxyLog.readAll().contains(QByteArray("GET " + base.toUtf8() + "_kli.cfg HTTP/1.0")));
}

QTEST_GUILESS_MAIN(tst_ResearchCatalogue)
#include "tst_ResearchCatalogue.moc"
