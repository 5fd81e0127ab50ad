#include "tests/support/TestFiles.h"
#include "tests/support/UpdateFixtures.h"
#include "tests/support/UpdateSigning.h"
#include "updates/core/AppcastParser.h"
#include "updates/core/ArchiveInstaller.h"
#include "updates/core/FolderSwap.h"
#include "updates/core/SignatureVerifier.h"
#include "updates/core/VersionCompare.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using testsupport::feedXml;
using testsupport::folderListing;
using testsupport::itemXml;
using testsupport::nestedFeed;
using testsupport::portableEntries;
using testsupport::TarEntry;

// The updater's core alone, with no window and nothing of the application:
// versions, feeds, signatures, unpacking and the folder swap.
class TestUpdatesCore : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<testsupport::SigningKey> m_key;

    QString installFolder() const { return m_dir->filePath(QStringLiteral("zumblo-1.0.0")); }
    updates::InstallResult installNow(const QString& archive) { return testsupport::installNow(archive, installFolder()); }

private Q_SLOTS:
    void initTestCase() { m_key = std::make_unique<testsupport::SigningKey>(); }
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        testsupport::makeRunningFolder(installFolder());
    }
    void cleanup()
    {
        updates::setExchangeRefusedForTests(false);
        m_dir.reset();
    }

    void versionOrder_data()
    {
        QTest::addColumn<QString>("older");
        QTest::addColumn<QString>("newer");
        QTest::newRow("fix added") << "1.0" << "1.0.1";
        QTest::newRow("fix before minor") << "1.0.1" << "1.1";
        QTest::newRow("numbers, not text") << "1.9" << "1.10";
        QTest::newRow("pre-release before release") << "1.0b1" << "1.0";
        QTest::newRow("beta before next fix") << "1.0b1" << "1.0.1";
        QTest::newRow("beta 2 after beta 1") << "1.0b1" << "1.0b2";
        QTest::newRow("alpha before beta") << "2.0a3" << "2.0b1";
        QTest::newRow("major") << "1.99.99" << "2.0.0";
        QTest::newRow("huge numbers") << "1.99999999999999999999" << "1.100000000000000000000";
        QTest::newRow("leading zeros") << "1.09" << "1.10";
        // Pre-releases, however written, come before their release.
        QTest::newRow("space beta") << "1.0.0 beta" << "1.0.0";
        QTest::newRow("dash beta") << "1.0.0-beta" << "1.0.0";
        QTest::newRow("dash rc") << "1.0.0-rc1" << "1.0.0";
        QTest::newRow("tilde rc") << "1.0.0~rc1" << "1.0.0";
        QTest::newRow("glued beta") << "1.0.0beta" << "1.0.0";
        QTest::newRow("release before the next beta") << "1.0.0" << "1.0.1-beta";
        QTest::newRow("beta before its release") << "1.0.1-beta" << "1.0.1";
        QTest::newRow("beta before rc") << "1.0.0-beta" << "1.0.0-rc1";
        // Only ASCII digits are numbers: a full-width digit is no newer fix.
        QTest::newRow("full-width digit") << "2.0.\uFF19" << "2.0.0";
        QTest::newRow("Arabic-Indic digit") << "2.\u0661" << "2.0";
    }
    void versionOrder()
    {
        QFETCH(QString, older);
        QFETCH(QString, newer);
        QVERIFY(updates::compareVersions(older, newer) < 0);
        QVERIFY(updates::compareVersions(newer, older) > 0);
        QCOMPARE(updates::compareVersions(older, older), 0);
    }

    void appcastReading_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<bool>("isFeed");
        QTest::addColumn<QStringList>("versions");
        const QUrl file(QStringLiteral("https://example.org/z.tar.xz"));
        QTest::newRow("elements") << feedXml(itemXml("1.1.0", file, 10, "c2ln") + itemXml("1.2.0", file, 10, "c2ln")) << true
                                  << QStringList { "1.1.0", "1.2.0" };
        QTest::newRow("version on the enclosure")
            << feedXml("<item><title>t</title><enclosure url=\"https://e.org/z\" length=\"3\" sparkle:version=\"3.0\" sparkle:shortVersionString=\"3\"/></item>")
            << true << QStringList { "3.0" };
        QTest::newRow("other system skipped")
            << feedXml(itemXml("1.1.0", file, 10, "c2ln", "<sparkle:os>windows</sparkle:os>") + itemXml("1.2.0", file, 10, "c2ln", "<sparkle:os>linux</sparkle:os>"))
            << true << QStringList { "1.2.0" };
        QTest::newRow("no items") << feedXml({}) << true << QStringList {};
        QTest::newRow("malformed") << QByteArray("<rss><channel><item><title>x</item></channel></rss>") << false << QStringList {};
        QTest::newRow("cut short") << feedXml(itemXml("1.1.0", file, 10, "c2ln")).chopped(20) << false << QStringList {};
        QTest::newRow("html page") << QByteArray("<!DOCTYPE html><html><body><h1>Welcome</h1></body></html>") << false << QStringList {};
        QTest::newRow("empty") << QByteArray() << false << QStringList {};
        QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\0\0", 10) << false << QStringList {};
        QTest::newRow("nested 64 deep") << nestedFeed(60, file) << true << QStringList { "1.1.0" };
        QTest::newRow("nested 65 deep") << nestedFeed(61, file) << false << QStringList {};
        QTest::newRow("nested 80,000 deep") << nestedFeed(80000, file) << false << QStringList {};
    }
    void appcastReading()
    {
        QFETCH(QByteArray, xml);
        QFETCH(bool, isFeed);
        QFETCH(QStringList, versions);
        const updates::AppcastResult result = updates::parseAppcast(xml);
        QCOMPARE(result.appcast.has_value(), isFeed);
        if (!isFeed)
            return;
        QStringList read;
        for (const SUAppcastItemMBS& item : result.appcast->items)
            read.append(item.version);
        QCOMPARE(read, versions);
    }

    // The unpacking refuses whatever could write outside the new folder.
    void unpackRefuses_data()
    {
        QTest::addColumn<QList<TarEntry>>("entries");
        QTest::addColumn<int>("error");
        const auto good = portableEntries("top", "new");
        const int unsafe = int(updates::InstallError::UnsafeEntry);
        QTest::newRow("parent entry") << (good + QList<TarEntry> { { "top/../../evil", TarEntry::File, "x", 0644 } }) << unsafe;
        QTest::newRow("starts with ..") << (QList<TarEntry> { { "../evil", TarEntry::File, "x", 0644 } } + good) << unsafe;
        QTest::newRow("absolute path") << (good + QList<TarEntry> { { "/tmp/evil", TarEntry::File, "x", 0644 } }) << unsafe;
        QTest::newRow("link leaving the folder") << (good + QList<TarEntry> { { "top/out", TarEntry::Symlink, "../..", 0777 } }) << unsafe;
        QTest::newRow("absolute link") << (good + QList<TarEntry> { { "top/etc", TarEntry::Symlink, "/etc", 0777 } }) << unsafe;
        QTest::newRow("write through a link") << (good + QList<TarEntry> { { "top/up", TarEntry::Symlink, "..", 0777 }, { "top/up/evil", TarEntry::File, "x", 0644 } }) << unsafe;
        QTest::newRow("hard link outside") << (good + QList<TarEntry> { { "top/passwd", TarEntry::Hardlink, "/etc/passwd", 0644 } }) << unsafe;
        QTest::newRow("device") << (good + QList<TarEntry> { { "top/null", TarEntry::CharDevice, {}, 0666 } }) << unsafe;
        // Each link read as text stays inside; followed one after the other they leave.
        QTest::newRow("link chain leaving the folder")
            << (good + QList<TarEntry> { { "top/a/b/c/u", TarEntry::Symlink, "../../..", 0777 }, { "top/esc", TarEntry::Symlink, "a/b/c/u/../../x", 0777 } })
            << unsafe;
        QTest::newRow("link through a link leaving the folder")
            << (good + QList<TarEntry> { { "top/a/b/up", TarEntry::Symlink, "..", 0777 }, { "top/a/far", TarEntry::Symlink, "b/up/../..", 0777 } })
            << unsafe;
        QTest::newRow("write through a link inside") << (good + QList<TarEntry> { { "top/in", TarEntry::Symlink, "resources", 0777 }, { "top/in/x", TarEntry::File, "x", 0644 } }) << unsafe;
        // Judged before the link it passes: as text "d/../x" stays inside; with "d -> ." it leaves.
        QTest::newRow("link through a later link to the folder itself")
            << (good + QList<TarEntry> { { "top/a", TarEntry::Symlink, "d/../x", 0777 }, { "top/d", TarEntry::Symlink, ".", 0777 } }) << unsafe;
        QTest::newRow("longer chain through a later link")
            << (good + QList<TarEntry> { { "top/a/b/esc", TarEntry::Symlink, "d/d/d/../../../../x", 0777 }, { "top/a/b/d", TarEntry::Symlink, ".", 0777 } })
            << unsafe;
        QTest::newRow("link with .. that stays inside") << (good + QList<TarEntry> { { "top/a/res", TarEntry::Symlink, "../resources", 0777 } }) << unsafe;
        QTest::newRow("the top folder a link") << QList<TarEntry> { { "top", TarEntry::Symlink, "elsewhere", 0777 } } << unsafe;
        QTest::newRow("hard link to a link") << (good + QList<TarEntry> { { "top/a/b/l", TarEntry::Symlink, "../x", 0777 }, { "top/h", TarEntry::Hardlink, "top/a/b/l", 0777 } }) << unsafe;
        QTest::newRow("two top folders") << (good + QList<TarEntry> { { "other/file", TarEntry::File, "x", 0644 } }) << int(updates::InstallError::NotOneFolder);
        QTest::newRow("no executable") << QList<TarEntry> { { "top/resources/a", TarEntry::File, "x", 0644 } } << int(updates::InstallError::NoExecutable);
    }
    void unpackRefuses()
    {
        QFETCH(QList<TarEntry>, entries);
        QFETCH(int, error);
        const QString archive = m_dir->filePath("update.tar.gz");
        testsupport::writeFile(archive, testsupport::makeTarball(entries));
        const QStringList before = folderListing(m_dir->path());
        const updates::InstallResult result = installNow(archive);
        QCOMPARE(int(result.error), error);
        // The running folder as it was; nothing written beside it or above it.
        QCOMPARE(folderListing(m_dir->path()), before);
        QVERIFY(!QFile::exists(m_dir->filePath("evil")));
        QVERIFY(!QFile::exists(QFileInfo(m_dir->path()).absolutePath() + "/evil"));
    }

    // After unpacking, every link is resolved by the system from the top folder:
    // one that lands outside is named, one that leads nowhere yet is not.
    void linksResolvedFromTheTop_data()
    {
        QTest::addColumn<QStringList>("links"); // name, target, name, target...
        QTest::addColumn<QString>("leaving");
        QTest::newRow("inside") << QStringList { "lib", "resources", "res/deeper", "../resources" } << "";
        QTest::newRow("to a file not there yet") << QStringList { "later", "resources/none/here" } << "";
        QTest::newRow("through a link to the folder itself") << QStringList { "d", ".", "a", "d/../x" } << "a";
        QTest::newRow("absolute") << QStringList { "etc", "/etc" } << "etc";
        QTest::newRow("to the folder above") << QStringList { "res/up", "../.." } << "res/up";
    }
    void linksResolvedFromTheTop()
    {
        QFETCH(QStringList, links);
        QFETCH(QString, leaving);
        const QString top = m_dir->filePath("top");
        testsupport::writeFile(top + "/resources/Ciel.jpg", "sky");
        QVERIFY(QDir().mkpath(top + "/res"));
        for (qsizetype i = 0; i + 1 < links.size(); i += 2)
            QVERIFY(QFile::link(links[i + 1], top + "/" + links[i]));
        QCOMPARE(updates::firstLinkLeaving(top), leaving);
    }

    void verifierNeedsASignature()
    {
        const QString path = m_dir->filePath("file");
        testsupport::writeFile(path, "content");
        QCOMPARE(updates::verifyUpdateFile(path, 7, QString(), m_key->publicKey()), updates::Verdict::NoSignature);
        QCOMPARE(updates::verifyUpdateFile(path, 7, "not base64 at all!", m_key->publicKey()), updates::Verdict::BadSignature);
        QCOMPARE(updates::verifyUpdateFile(path, 7, m_key->signBase64("content"), m_key->publicKey()), updates::Verdict::Good);
        QCOMPARE(updates::verifyUpdateFile(path, 7, m_key->signBase64("content"), QByteArray(31, 'x')), updates::Verdict::BadSignature);
    }

    // The two folders change places in one step, or in two renames where the file system refuses that.
    void folderExchange_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::newRow("exchange") << false;
        QTest::newRow("file system without exchange") << true;
    }
    void folderExchange()
    {
        QFETCH(bool, refused);
        updates::setExchangeRefusedForTests(refused);
        const QString archive = m_dir->filePath("update.tar.gz");
        testsupport::writeFile(archive, testsupport::makeTarball(portableEntries("zumblo-1.1.0", "new")));
        const updates::InstallResult result = installNow(archive);
        QCOMPARE(int(result.error), int(updates::InstallError::None));
        QVERIFY(testsupport::readFile(installFolder() + "/zumblo").contains("echo new"));
        QVERIFY(testsupport::readFile(result.previousFolder + "/zumblo").contains("echo old"));
        QVERIFY(result.previousFolder.startsWith(result.leftovers + "/"));
        QCOMPARE(QDir(result.leftovers).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList { "zumblo-1.1.0" });
        // And back again, as when the new program does not start.
        QVERIFY(updates::rollBackInstall(installFolder(), result.previousFolder));
        QVERIFY(testsupport::readFile(installFolder() + "/zumblo").contains("echo old"));
        QVERIFY(!QFile::exists(result.previousFolder));
    }
};

QTEST_GUILESS_MAIN(TestUpdatesCore)
#include "test_updates_core.moc"
