// One Zumblo per user: the socket over which a later start hands its files to
// the running copy, the running copy taking them, and files named on the
// command line.
#include "game/MW.h"
#include "localization/TolunBasic.h"
#include "platform/InstanceSocket.h"
#include "recents/ModMenuRecents05112012.h"
#include "shell/App.h"
#include "shell/CommandLine.h"
#include "shell/OneCopy.h"
#include "tests/support/AppSession.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestSupport.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QtTest>

#include <chrono>
#include <future>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using Role = platform::InstanceSocket::Role;
Q_DECLARE_METATYPE(Role)

namespace {

// Only a hang takes this long.
constexpr int kHangMs = 30000;

// A later start, on a thread of its own: it waits for the answer that the
// running copy gives from this thread's event loop.
std::future<Role> laterStart(const QString& path, const QStringList& files)
{
    return std::async(std::launch::async, [path, files] {
        platform::InstanceSocket later(path);
        return later.handOverOrAnswer(files);
    });
}

bool ready(const std::future<Role>& start)
{
    return start.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

// What a crashed copy leaves: a socket file that nobody listens on.
bool leaveDeadSocket(const QString& path)
{
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    if (name.size() >= qsizetype(sizeof address.sun_path))
        return false;
    std::copy(name.begin(), name.end(), address.sun_path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    if (fd >= 0)
        ::close(fd);
    return bound && QFileInfo::exists(path);
}

} // namespace

class TestOneCopy : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_runtime;
    QString socketPath() const { return m_runtime.filePath(QStringLiteral("zumblo-test")); }

private Q_SLOTS:
    void init()
    {
        testsupport::resetGlobals();
        QVERIFY(m_runtime.isValid());
        QLocalServer::removeServer(socketPath());
    }
    void cleanup() { testsupport::resetGlobals(); }

    void aLaterStartHandsItsFilesToTheRunningCopy()
    {
        platform::InstanceSocket running(socketPath());
        QList<QStringList> requests;
        running.setFilesHandler([&](const QStringList& files) { requests.append(files); });
        QCOMPARE(running.handOverOrAnswer({}), Role::Answering);
        QVERIFY(running.isAnswering());

        const QStringList files { QStringLiteral("/home/ana/Jeux/été 2026/niveau un.bef"), QStringLiteral("/tmp/b.ref") };
        std::future<Role> later = laterStart(socketPath(), files);
        QTRY_VERIFY_WITH_TIMEOUT(ready(later), kHangMs);
        QCOMPARE(later.get(), Role::HandedOver);
        // A start without files is a request too: it brings the game forward.
        std::future<Role> bare = laterStart(socketPath(), {});
        QTRY_VERIFY_WITH_TIMEOUT(ready(bare), kHangMs);
        QCOMPARE(bare.get(), Role::HandedOver);
        QCOMPARE(requests, (QList<QStringList> { files, {} }));
        QVERIFY(running.isAnswering());
    }

    // Left behind by a copy that crashed, or held by one that no longer
    // answers (quitting, or hung): the next start takes the socket over.
    void aSocketNobodyAnswersOnIsTakenOver_data()
    {
        QTest::addColumn<QString>("left");
        QTest::newRow("a crashed copy's socket") << QStringLiteral("dead socket");
        QTest::newRow("a copy that does not answer") << QStringLiteral("silent server");
        QTest::newRow("a plain file") << QStringLiteral("file");
    }
    void aSocketNobodyAnswersOnIsTakenOver()
    {
        QFETCH(QString, left);
        QLocalServer silent;
        if (left == QLatin1String("dead socket"))
            QVERIFY(leaveDeadSocket(socketPath()));
        else if (left == QLatin1String("silent server"))
            QVERIFY(silent.listen(socketPath()));
        else
            testsupport::writeFile(socketPath(), "left over");

        platform::InstanceSocket next(socketPath());
        next.setTimeoutMs(500);
        QStringList received;
        next.setFilesHandler([&](const QStringList& files) { received += files; });
        QCOMPARE(next.handOverOrAnswer({}), Role::Answering);
        QVERIFY(next.isAnswering());

        std::future<Role> later = laterStart(socketPath(), { QStringLiteral("/x/a.bef") });
        QTRY_VERIFY_WITH_TIMEOUT(ready(later), kHangMs);
        QCOMPARE(later.get(), Role::HandedOver);
        QCOMPARE(received, QStringList { QStringLiteral("/x/a.bef") });
    }

    // Whatever connects, the running copy reads a bounded request, waits a
    // bounded time, and goes on answering the starts that come after.
    void whatIsNoStartsRequestIsDropped_data()
    {
        QTest::addColumn<QByteArray>("sent");
        QTest::newRow("nothing") << QByteArray();
        QTest::newRow("not ours") << QByteArray("GET / HTTP/1.1\r\n\r\n");
        QTest::newRow("too long") << QByteArray("ZMB1\x7f\xff\xff\xff", 8) + QByteArray(4096, 'a');
        QTest::newRow("cut short") << QByteArray("ZMB1\0\0\0\x64/abc", 12);
    }
    void whatIsNoStartsRequestIsDropped()
    {
        QFETCH(QByteArray, sent);
        platform::InstanceSocket running(socketPath());
        running.setTimeoutMs(300);
        QList<QStringList> requests;
        running.setFilesHandler([&](const QStringList& files) { requests.append(files); });
        QCOMPARE(running.handOverOrAnswer({}), Role::Answering);

        QLocalSocket stranger;
        stranger.connectToServer(socketPath());
        QVERIFY(stranger.waitForConnected(kHangMs));
        stranger.write(sent);
        stranger.flush();

        std::future<Role> later = laterStart(socketPath(), { QStringLiteral("/x/good.bef") });
        QTRY_VERIFY_WITH_TIMEOUT(ready(later), kHangMs);
        QCOMPARE(later.get(), Role::HandedOver);
        QTRY_COMPARE_WITH_TIMEOUT(stranger.state(), QLocalSocket::UnconnectedState, kHangMs);
        QVERIFY(!stranger.readAll().contains('1'));
        QCOMPARE(requests, QList<QStringList> { { QStringLiteral("/x/good.bef") } });
    }

    void theSocketIsInTheUsersRuntimeFolder()
    {
        const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", m_runtime.path().toUtf8());
        QCOMPARE(platform::instanceSocketPath(QStringLiteral("zumblo")),
            m_runtime.path() + QStringLiteral("/zumblo-") + QString::number(::getuid()));
        // Unset (a login without a session): a folder of the user's own all the same.
        qunsetenv("XDG_RUNTIME_DIR");
        const QFileInfo fallback(QFileInfo(platform::instanceSocketPath(QStringLiteral("zumblo"))).absolutePath());
        qputenv("XDG_RUNTIME_DIR", saved);
        QVERIFY(fallback.isDir());
        QCOMPARE(fallback.ownerId(), ::getuid());
        QCOMPARE(int(fallback.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther)), 0);
    }

    void filesNamedOnTheCommandLineBecomeAbsolute()
    {
        // What QApplication leaves once it took its own options.
        const QStringList arguments { QStringLiteral("zumblo"), QStringLiteral("a.bef"), QStringLiteral("/x/b.ref"),
            QStringLiteral("--"), QStringLiteral("-c.bef") };
        QCOMPARE(CommandLine::checkRemaining(arguments), std::nullopt);
        const QString here = QDir::currentPath();
        QCOMPARE(CommandLine::files(arguments),
            (QStringList { here + QStringLiteral("/a.bef"), QStringLiteral("/x/b.ref"), here + QStringLiteral("/-c.bef") }));
    }

    void aLaterStartBringsTheGameForwardAndItsFilesOpenOnceStartUpHasEnded()
    {
        testsupport::AppSession session;
        testsupport::launchApp();
        TolunBasic::Langage = 0;
        TolunBasic::SetLangage();
        QTemporaryDir documents;
        const QString one = documents.filePath(QStringLiteral("Levels/one.bef"));
        testsupport::writeFile(one, "1");
        MW& mw = MW::instance();
        mw.showMinimized();
        QVERIFY(mw.isMinimized());

        OneCopy::receive({ one, documents.filePath(QStringLiteral("gone.bef")) });
        QVERIFY(!mw.isMinimized());
        QVERIFY(mw.isVisible());
        // A few passes of the loop: nothing opens before start-up has ended.
        QTest::qWait(50);
        QCOMPARE(session.boxes().calls().size(), 0);

        OneCopy::openWhenStarted({});
        QTRY_COMPARE_WITH_TIMEOUT(session.boxes().calls().size(), 2, kHangMs);
        QCOMPARE(session.boxes().calls().at(0).text, QStringLiteral("Ouverture de one.bef"));
        QCOMPARE(session.boxes().calls().at(1).text, QStringLiteral("File not found. (gone.bef)."));
        QCOMPARE(ModMenuRecents05112012::NbrRecents, 1);
        QVERIFY(testsupport::readFile(testsupport::preferencesFilePath()).split('\n').contains(one.toUtf8()));

        // Once started, a request opens at once.
        OneCopy::receive({ one });
        QTRY_COMPARE_WITH_TIMEOUT(session.boxes().calls().size(), 3, kHangMs);
        QCOMPARE(ModMenuRecents05112012::NbrRecents, 1);
    }

    // As the Open command: what it could not list is refused with the file's
    // error, and nothing is listed.
    void openingFilesRefusesWhatTheOpenCommandWouldNot_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("folder");
        QTest::newRow("a folder") << QStringLiteral("Levels") << true;
        QTest::newRow("a line break in the name") << QStringLiteral("two\nlines.bef") << false;
        QTest::newRow("a file of another type") << QStringLiteral("other.txt") << false;
        QTest::newRow("a folder named as a document") << QStringLiteral("Levels.bef") << true;
    }
    void openingFilesRefusesWhatTheOpenCommandWouldNot()
    {
        QFETCH(QString, name);
        QFETCH(bool, folder);
        testsupport::AppSession session;
        testsupport::launchApp();
        TolunBasic::Langage = 0;
        TolunBasic::SetLangage();
        QTemporaryDir documents;
        const QString path = documents.filePath(name);
        if (folder)
            QVERIFY(QDir().mkpath(path));
        else
            testsupport::writeFile(path, "x");

        App::instance()->OpenFiles({ path });
        QCOMPARE(session.boxes().calls().size(), 1);
        QVERIFY2(session.boxes().calls().at(0).text.endsWith(QStringLiteral("\nInvalid name or file already exist.")),
            qPrintable(session.boxes().calls().at(0).text));
        QCOMPARE(ModMenuRecents05112012::NbrRecents, 0);
    }
};

ZUMBLO_TEST_MAIN_WITH(TestOneCopy, App)
#include "test_onecopy.moc"
