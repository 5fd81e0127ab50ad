/*
 * Runs the updater's core functions directly under Qt Test: version ordering, feed parsing,
 * release-notes filtering, archive unpacking and installing, signature checks and the folder
 * exchange. Each test slot builds its input, calls one core function, then checks the result code
 * and that nothing outside the expected folders changed. Input is feed XML from helpers, tarballs
 * from TarEntry lists, or raw ustar headers. Before each test a fresh temporary directory with a
 * running install folder is made, and it is dropped after the test. The signing key and the
 * redirected config home last for the whole run. Each data-driven slot has a matching _data slot
 * whose rows QTest runs one by one.
 */
#include "tests/support/TestFiles.h"
#include "tests/support/UpdateFixtures.h"
#include "tests/support/UpdateSigning.h"
#include "updates/core/AppcastParser.h"
#include "updates/core/ArchiveInstaller.h"
#include "updates/core/FolderSwap.h"
#include "updates/core/LeftoverRecord.h"
#include "updates/core/NotesAllowList.h"
#include "updates/core/PortableInstall.h"
#include "updates/core/SignatureVerifier.h"
#include "updates/core/VersionCompare.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QDirIterator>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <sys/mount.h>
#include <sys/stat.h>

using testsupport::feedXml;
using testsupport::folderListing;
using testsupport::itemXml;
using testsupport::nestedFeed;
using testsupport::portableEntries;
using testsupport::TarEntry;

namespace {

// One ustar header, as 512 bytes: the size announced, no data after it.
QByteArray tarHeader(const QByteArray& name, qint64 size, char type)
{
    // The header starts as 512 zero bytes, so any field left unset reads as NUL. The name is
    // copied in at offset 0, where ustar keeps a 100-byte name field.
    QByteArray header(512, '\0');
    header.replace(0, name.size(), name);
    // Writes value as zero-padded octal in width minus one bytes, leaving the field's last byte as
    // the NUL already there; for example, octal(100, 8, 0644) writes "0000644" at offsets 100 to
    // 106.
    const auto octal = [&header](int at, int width, qint64 value) {
        const QByteArray digits = QByteArray::number(value, 8).rightJustified(width - 1, '0');
        header.replace(at, digits.size(), digits);
    };
    // Folders (type '5') get mode 0755 and everything else 0644; the uid and gid fields at 108 and
    // 116 are zero.
    octal(100, 8, type == '5' ? 0755 : 0644);
    octal(108, 8, 0);
    octal(116, 8, 0);
    // The size field takes 11 octal digits. Since 1 GiB is 8^10, 1 GiB + 1 is "10000000001", which
    // fills it exactly.
    octal(124, 12, size);
    octal(136, 12, 0);
    header[156] = type;
    // Magic "ustar" with its NUL, then version "00", across offsets 257 to 264.
    header.replace(257, 8, QByteArray("ustar\0" "00", 8));
    // The checksum is summed with its own field read as eight spaces, so the field is blanked
    // first.
    header.replace(148, 8, QByteArray(8, ' '));
    // Each byte counts as unsigned. The largest possible sum, 512 × 255 = 130560, is octal 377000,
    // so it always fits the six digits written at 148; the field's last two bytes stay spaces.
    int sum = 0;
    for (const char c : header)
        sum += static_cast<unsigned char>(c);
    octal(148, 7, sum);
    return header;
}

} // namespace

// The updater's core alone, with no window and nothing of the application:
// versions, feeds, signatures, unpacking and the folder swap.
class TestUpdatesCore : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // Signs the test content and supplies the public key for verifierNeedsASignature.
    std::unique_ptr<testsupport::SigningKey> m_key;
    // The updater's own settings (its record of staging folders) live here.
    QTemporaryDir m_config;

    // The running install for the current test, inside that test's own temporary directory;
    // staging folders are later found beside it by the pattern ".zumblo-1.0.0-update-*".
    QString installFolder() const { return m_dir->filePath(QStringLiteral("zumblo-1.0.0")); }
    // Installs the archive over this test's running folder.
    updates::InstallResult installNow(const QString& archive) { return testsupport::installNow(archive, installFolder()); }

private Q_SLOTS:
    // Points XDG_CONFIG_HOME at m_config before any test runs, so the updater's settings named
    // above are kept in a temporary directory for the whole run.
    void initTestCase()
    {
        m_key = std::make_unique<testsupport::SigningKey>();
        qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
    }
    // A new directory for each test keeps one test's archives, staging folders and leftovers out
    // of the next; makeRunningFolder puts the old install in it.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        testsupport::makeRunningFolder(installFolder());
    }
    // A failing check returns early from its test, so the exchange refusal set by folderExchange
    // is cleared here, where it always runs. Resetting m_dir deletes the test's directory.
    void cleanup()
    {
        updates::setExchangeRefusedForTests(false);
        m_dir.reset();
    }

    // Each row holds a version strictly older than its partner.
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
        // Both last components overflow 64-bit integers, so this row holds only if they are
        // compared without overflowing: 99999999999999999999 must come below
        // 100000000000000000000.
        QTest::newRow("huge numbers") << "1.99999999999999999999" << "1.100000000000000000000";
        // 09 counts as 9, so it sorts below 10.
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
        // A tilde marks a pre-release wherever it stands.
        QTest::newRow("tilde after a separator's place") << "1.0~1" << "1.0.0";
        QTest::newRow("tilde before a dash") << "1.0~1" << "1.0-1";
        QTest::newRow("tilde before letters") << "1.0~1" << "1.0b1";
        // Each tilde lowers the version, so two tildes come before one.
        QTest::newRow("two tildes before one") << "1.0~~" << "1.0~";
    }
    // Checks both directions and that a version equals itself.
    void versionOrder()
    {
        QFETCH(QString, older);
        QFETCH(QString, newer);
        QVERIFY(updates::compareVersions(older, newer) < 0);
        QVERIFY(updates::compareVersions(newer, older) > 0);
        QCOMPARE(updates::compareVersions(older, older), 0);
    }

    // Over a table of versions the order is antisymmetric and transitive, and
    // the item offered does not depend on the items' order in the feed.
    void versionOrderIsTotal()
    {
        // 35 spellings mixing separators, tildes, letters, trailing dots and non-ASCII digits.
        const QStringList versions { "1.0", "1.0.0", "1.0~1", "1.0-1", "1.0.1", "1.0~", "1.0~~", "1.0b1", "1.0-rc1", "1.0.", "1.0.0-beta",
            "1.0~rc1", "1.0a", "1.0.a", "1.0..1", "1.01", "1", "1~", "1.0 beta", "2", "1.0.0.0", "1.0-", "1.0~1~", "1.0.1~b", "1.0.1b", "0.9",
            "1.0.0~", "1.0b", "1.0beta", "1.0.x1", "1.0_1", "1.0.\uFF19", "~1", "1.0.1-1", "1.0.1.~" };
        // Collapses the result to -1, 0 or 1, since compareVersions may return any negative or
        // positive number.
        const auto order = [](const QString& a, const QString& b) {
            const int c = updates::compareVersions(a, b);
            return (c > 0) - (c < 0);
        };
        for (const QString& a : versions) {
            for (const QString& b : versions) {
                // Antisymmetry: swapping the two arguments flips the sign.
                QVERIFY2(order(a, b) == -order(b, a), qPrintable(a + " against " + b));
                for (const QString& c : versions) {
                    // Transitivity over all 42,875 triples: if a ≤ b ≤ c, then a ≤ c, and a equals
                    // c only when both steps were equal.
                    if (order(a, b) <= 0 && order(b, c) <= 0)
                        QVERIFY2(order(a, c) <= 0 && (order(a, c) < 0 || (order(a, b) == 0 && order(b, c) == 0)), qPrintable(a + " " + b + " " + c));
                }
            }
        }
        // A feed with one item per version, each with its own URL.
        SUAppcastMBS appcast;
        for (const QString& version : versions) {
            SUAppcastItemMBS item;
            item.version = version;
            item.fileURL = QUrl("https://e.org/" + version);
            appcast.items.append(item);
        }
        // The running version is "1.0.0"; "2" is in the table, so some item must be offered.
        const std::optional<SUAppcastItemMBS> best = updates::bestUpdate(appcast, "1.0.0", {});
        QVERIFY(best);
        // Turns 1 to 69. Below 35 the feed is rotated forwards by turn. From 35 on, each index is
        // mirrored, giving reversed orders. For example, turn 1 puts item 1 first, while turn 36
        // puts item 33 first.
        for (int turn = 1; turn < versions.size() * 2; ++turn) {
            // Every rotation, forwards and backwards.
            SUAppcastMBS moved;
            for (qsizetype i = 0; i < appcast.items.size(); ++i) {
                const qsizetype at = (i + turn) % appcast.items.size();
                moved.items.append(appcast.items[turn < versions.size() ? at : appcast.items.size() - 1 - at]);
            }
            const std::optional<SUAppcastItemMBS> chosen = updates::bestUpdate(moved, "1.0.0", {});
            QVERIFY(chosen);
            // Only the version is compared; the chosen item must be the same whatever the order.
            QCOMPARE(chosen->version, best->version);
        }
        // Never a pre-release of what runs, wherever it stands in the feed.
        SUAppcastMBS preRelease;
        // Two spellings of a pre-release of the running 1.0.0 and one older version, so nothing
        // should be offered.
        for (const QString& version : QStringList { "1.0~1", "1.0.0~rc1", "0.9" }) {
            SUAppcastItemMBS item;
            item.version = version;
            item.fileURL = QUrl("https://e.org/z");
            preRelease.items.append(item);
        }
        QVERIFY(!updates::bestUpdate(preRelease, "1.0.0", {}));
    }

    // isFeed false means parseAppcast returns no appcast at all, not an empty one.
    void appcastReading_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<bool>("isFeed");
        QTest::addColumn<QStringList>("versions");
        const QUrl file(QStringLiteral("https://example.org/z.tar.xz"));
        QTest::newRow("elements") << feedXml(itemXml("1.1.0", file, 10, "c2ln") + itemXml("1.2.0", file, 10, "c2ln")) << true
                                  << QStringList { "1.1.0", "1.2.0" };
        // The version comes from the enclosure's sparkle:version attribute, not from
        // shortVersionString.
        QTest::newRow("version on the enclosure")
            << feedXml("<item><title>t</title><enclosure url=\"https://e.org/z\" length=\"3\" sparkle:version=\"3.0\" sparkle:shortVersionString=\"3\"/></item>")
            << true << QStringList { "3.0" };
        // An item for another system is dropped while the rest of the feed stays.
        QTest::newRow("other system skipped")
            << feedXml(itemXml("1.1.0", file, 10, "c2ln", "<sparkle:os>windows</sparkle:os>") + itemXml("1.2.0", file, 10, "c2ln", "<sparkle:os>linux</sparkle:os>"))
            << true << QStringList { "1.2.0" };
        QTest::newRow("no items") << feedXml({}) << true << QStringList {};
        // A closing tag that does not match rejects the whole document.
        QTest::newRow("malformed") << QByteArray("<rss><channel><item><title>x</item></channel></rss>") << false << QStringList {};
        // Cutting 20 bytes off the end leaves closing tags missing.
        QTest::newRow("cut short") << feedXml(itemXml("1.1.0", file, 10, "c2ln")).chopped(20) << false << QStringList {};
        QTest::newRow("html page") << QByteArray("<!DOCTYPE html><html><body><h1>Welcome</h1></body></html>") << false << QStringList {};
        QTest::newRow("empty") << QByteArray() << false << QStringList {};
        QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\0\0", 10) << false << QStringList {};
        // The rows name these depths 64 and 65; the nesting limit lies between them, and a far
        // deeper feed is refused the same way.
        QTest::newRow("nested 64 deep") << nestedFeed(60, file) << true << QStringList { "1.1.0" };
        QTest::newRow("nested 65 deep") << nestedFeed(61, file) << false << QStringList {};
        QTest::newRow("nested 80,000 deep") << nestedFeed(80000, file) << false << QStringList {};
    }
    // Versions are compared in feed order, so dropping or reordering an item fails the row.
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

    // Every RFC 822 and RFC 2822 form of lastBuildDate reads, without a
    // weekday check; a date without a zone, or with one beyond 14 hours, does not.
    void feedDates_data()
    {
        QTest::addColumn<QString>("written");
        // An empty utc means the date must read as invalid while the feed is still accepted.
        QTest::addColumn<QString>("utc"); // empty: unreadable
        const QString nine = QStringLiteral("2026-12-13T09:00:00Z");
        QTest::newRow("numeric zone") << "Sun, 13 Dec 2026 09:00:00 +0000" << nine;
        QTest::newRow("GMT") << "Sun, 13 Dec 2026 09:00:00 GMT" << nine;
        QTest::newRow("UT") << "Sun, 13 Dec 2026 09:00:00 UT" << nine;
        QTest::newRow("Z") << "Sun, 13 Dec 2026 09:00:00 Z" << nine;
        QTest::newRow("EST") << "Sun, 13 Dec 2026 04:00:00 EST" << nine;
        QTest::newRow("PDT") << "Sun, 13 Dec 2026 02:00:00 PDT" << nine;
        // The row name reads a military letter as -0000, which this row expects to equal UTC.
        QTest::newRow("military letter, as -0000") << "Sun, 13 Dec 2026 09:00:00 A" << nine;
        QTest::newRow("an hour east") << "Sun, 13 Dec 2026 10:00:00 +0100" << nine;
        // 23:00 at +1400 is 09:00 UTC, the farthest eastern offset accepted.
        QTest::newRow("fourteen hours east") << "Sun, 13 Dec 2026 23:00:00 +1400" << nine;
        QTest::newRow("no weekday, no seconds") << "13 Dec 2026 09:00 +0000" << nine;
        // 13 Dec 2026 is a Sunday, and the wrong weekday is ignored.
        QTest::newRow("weekday not the date's") << "Fri, 13 Dec 2026 09:00:00 +0000" << nine;
        QTest::newRow("one-digit day") << "Tue, 1 Dec 2026 09:00:00 GMT" << "2026-12-01T09:00:00Z";
        // Two-digit years: 26 becomes 2026 and 99 becomes 1999.
        QTest::newRow("two-digit year 26") << "Sun, 13 Dec 26 09:00:00 GMT" << nine;
        QTest::newRow("two-digit year 99") << "Mon, 13 Dec 99 09:00:00 GMT" << "1999-12-13T09:00:00Z";
        // A three-digit year gets 1900 added: 126 becomes 2026.
        QTest::newRow("three-digit year") << "13 Dec 126 09:00:00 GMT" << "2026-12-13T09:00:00Z";
        QTest::newRow("month in capitals, a comment") << "13 DEC 2026 09:00:00 +0000 (UTC)" << nine;
        QTest::newRow("no zone") << "Sun, 13 Dec 2026 09:00:00" << "";
        // One hour past the 14-hour limit.
        QTest::newRow("fifteen hours east") << "Sun, 13 Dec 2026 09:00:00 +1500" << "";
        QTest::newRow("99:59 west") << "Sun, 13 Dec 2026 09:00:00 -9959" << "";
        QTest::newRow("unknown zone") << "Sun, 13 Dec 2026 09:00:00 XYZ" << "";
        // Dates that cannot exist are refused as well.
        QTest::newRow("30 February") << "30 Feb 2026 09:00:00 GMT" << "";
        QTest::newRow("25 o'clock") << "13 Dec 2026 25:00:00 GMT" << "";
        QTest::newRow("words") << "yesterday" << "";
    }
    // The text is kept exactly as written whether or not it reads, and an unreadable date never
    // rejects the feed.
    void feedDates()
    {
        QFETCH(QString, written);
        QFETCH(QString, utc);
        const updates::AppcastResult result = updates::parseAppcast(feedXml({}, written));
        QVERIFY(result.appcast);
        QCOMPARE(result.appcast->lastBuildDateText, written);
        const QDateTime read = result.appcast->lastBuildDate;
        QCOMPARE(read.isValid(), !utc.isEmpty());
        if (read.isValid())
            QCOMPARE(read.toUTC().toString(Qt::ISODate), utc);
    }

    // What a feed shows the user is bounded: a version over 64 characters or
    // a title over 256 is no feed; a notes link over 2 KiB is left out.
    void feedTextLimits_data()
    {
        // Each row is one item; every row but the last carries the same valid enclosure.
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("isFeed");
        const QString enclosure = QStringLiteral("<enclosure url=\"https://e.org/z\" length=\"3\" sparkle:edSignature=\"c2ln\"/>");
        const auto item = [&enclosure](const QString& inside) { return "<item>" + inside + enclosure + "</item>"; };
        QTest::newRow("version of 64") << item("<sparkle:version>" + QString(64, '1') + "</sparkle:version>") << true;
        QTest::newRow("version of 65") << item("<sparkle:version>" + QString(65, '1') + "</sparkle:version>") << false;
        QTest::newRow("version of 300,000") << item("<sparkle:version>" + QString(300000, '1') + "</sparkle:version>") << false;
        // The short version string is capped at 64 as well.
        QTest::newRow("short version of 65")
            << item("<sparkle:version>1.1.0</sparkle:version><sparkle:shortVersionString>" + QString(65, 'x') + "</sparkle:shortVersionString>") << false;
        QTest::newRow("title of 256") << item("<title>" + QString(256, 't') + "</title><sparkle:version>1.1.0</sparkle:version>") << true;
        QTest::newRow("title of 257") << item("<title>" + QString(257, 't') + "</title><sparkle:version>1.1.0</sparkle:version>") << false;
        // The cap applies to the channel's own title, outside any item.
        QTest::newRow("channel title of 257") << "<title>" + QString(257, 't') + "</title>" << false;
    }
    void feedTextLimits()
    {
        QFETCH(QString, item);
        QFETCH(bool, isFeed);
        QCOMPARE(updates::parseAppcast(feedXml(item)).appcast.has_value(), isFeed);
    }

    // A 3,020-character link (20 before the 3,000 letters) is over 2 KiB, so it is dropped while
    // the item stays.
    void notesLinkLimit()
    {
        const QString link = "https://e.org/notes?" + QString(3000, 'n');
        const QByteArray feed = feedXml(QStringLiteral("<item><sparkle:version>1.1.0</sparkle:version><sparkle:releaseNotesLink>%1</sparkle:releaseNotesLink>"
                                                       "<enclosure url=\"https://e.org/z\" length=\"3\" sparkle:edSignature=\"c2ln\"/></item>")
                                            .arg(link));
        const updates::AppcastResult result = updates::parseAppcast(feed);
        QVERIFY(result.appcast);
        QCOMPARE(result.appcast->items.size(), 1);
        QVERIFY(result.appcast->items.first().releaseNotesLink.isEmpty());
        // The same feed with a short link keeps it, so the emptiness above comes from the length
        // alone.
        QCOMPARE(updates::parseAppcast(QByteArray(feed).replace(link.toUtf8(), "https://e.org/notes")).appcast->items.first().releaseNotesLink,
            QUrl("https://e.org/notes"));
    }

    // Release notes keep paragraphs, breaks, bold, italic, underline, headings,
    // lists and links' text; tables become paragraphs; attributes and every
    // other element go; past 8 levels the markup goes and the text stays.
    void notesAllowList_data()
    {
        // Each row gives raw notes and the exact filtered HTML expected.
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("allowed");
        QTest::newRow("kept") << "<h2>New</h2><p>Faster <b>hornets</b>, <i>quieter</i> <u>bees</u>.<br>More.</p><ul><li>one</li><li>two</li></ul><ol><li>x</li></ol>"
                              << "<h2>New</h2><p>Faster <b>hornets</b>, <i>quieter</i> <u>bees</u>.<br>More.</p><ul><li>one</li><li>two</li></ul><ol><li>x</li></ol>";
        // strong and em are renamed to b and i rather than dropped.
        QTest::newRow("strong and em") << "<strong>s</strong><em>e</em>" << "<b>s</b><i>e</i>";
        QTest::newRow("attributes") << "<p style=\"background:url(x)\" class=a>t</p><a href=\"https://e.org/\" name=n>link</a>" << "<p>t</p><a>link</a>";
        // Each cell, whether td or th, becomes its own paragraph, and the table's attributes go
        // with it.
        QTest::newRow("table") << "<table cellpadding=30000000><tr><td colspan=1000>a</td><th>b</th></tr></table>" << "<p>a</p><p>b</p>";
        // With three tables nested, the two outer cells open before any text arrives, so each
        // leaves an empty paragraph.
        QTest::newRow("tables nested") << QString("<table><tr><td>").repeated(3) + "deep" + QString("</td></tr></table>").repeated(3) << "<p></p><p></p><p>deep</p>";
        QTest::newRow("images, styles, scripts") << "<img src=\"file:///etc/passwd\"><style>p{}</style><script>alert(1)</script><title>T</title>text"
                                                 << "text";
        QTest::newRow("unknown elements keep their text") << "<div><span>a</span><font color=red>b</font></div>" << "<p>ab</p>";
        QTest::newRow("comments and declarations") << "<!DOCTYPE html><!-- <b>no</b> --><?php x ?>t" << "t";
        // A > inside a quoted attribute does not end the tag.
        QTest::newRow("quoted > in an attribute") << "<a title=\"a>b\">t</a>" << "<a>t</a>";
        // A < or > that starts no tag is escaped, not dropped.
        QTest::newRow("a lone < and >") << "1 < 2 > 0 <3" << "1 &lt; 2 &gt; 0 &lt;3";
        // An open paragraph is closed before the next one opens.
        QTest::newRow("paragraph in paragraph") << "<p>a<p>b" << "<p>a</p><p>b</p>";
        QTest::newRow("item outside a list") << "<li>a</li>" << "<p>a</p>";
        // Closing tags with nothing open are dropped, and the text stays.
        QTest::newRow("closing what is not open") << "</b></ul>t</p>" << "t";
        // Of ten nested bold levels, eight are kept and closed properly.
        QTest::newRow("ten levels, eight kept") << QString("<b>").repeated(10) + "x" + QString("</b>").repeated(10)
                                                << QString("<b>").repeated(8) + "x" + QString("</b>").repeated(8);
        // Five ul/li pairs make ten levels; four pairs, eight levels, are kept and closed at the
        // end.
        QTest::newRow("lists nested ten deep") << QString("<ul><li>").repeated(5) + "x" << QString("<ul><li>").repeated(4) + "x" + QString("</li></ul>").repeated(4);
        // An unterminated tag drops everything after it.
        QTest::newRow("unterminated tag") << "a<b title=\"x>" << "a";
        QTest::newRow("unterminated script") << "a<script>b" << "a";
        // Bounded for Qt's layout: long words get a place to break, lines and elements a count.
        QTest::newRow("word of 70 characters") << QString(70, 'w') << QString(64, 'w') + QChar(0x200B) + QString(6, 'w');
        // The 64th character falls inside "&amp;", so the break goes after the whole entity.
        QTest::newRow("an entity is never cut") << QString(62, 'w') + "&amp;x" << QString(62, 'w') + "&amp;" + QChar(0x200B) + "x";
        // Past 500 breaks, the 501st becomes a space.
        QTest::newRow("500 lines, then spaces") << QString("<br>").repeated(501) + "x" << QString("<br>").repeated(500) + " x";
        // Past 1,000 elements, the 1,001st keeps only its text.
        QTest::newRow("1,000 elements, then text") << QString("<b>x</b>").repeated(1001) << QString("<b>x</b>").repeated(1000) + "x";
    }
    void notesAllowList()
    {
        QFETCH(QString, html);
        QFETCH(QString, allowed);
        QCOMPARE(updates::allowedHtml(html), allowed);
    }

    // The unpacking refuses whatever could write outside the new folder.
    void unpackRefuses_data()
    {
        // Each row names the InstallError expected from installing the listed entries.
        QTest::addColumn<QList<TarEntry>>("entries");
        QTest::addColumn<int>("error");
        // A valid portable set under "top"; most rows add one bad entry before or after it.
        const auto good = portableEntries("top", "new");
        const int unsafe = int(updates::InstallError::UnsafeEntry);
        QTest::newRow("parent entry") << (good + QList<TarEntry> { { "top/../../evil", TarEntry::File, "x", 0644 } }) << unsafe;
        QTest::newRow("starts with ..") << (QList<TarEntry> { { "../evil", TarEntry::File, "x", 0644 } } + good) << unsafe;
        QTest::newRow("absolute path") << (good + QList<TarEntry> { { "/tmp/evil", TarEntry::File, "x", 0644 } }) << unsafe;
        QTest::newRow("link leaving the folder") << (good + QList<TarEntry> { { "top/out", TarEntry::Symlink, "../..", 0777 } }) << unsafe;
        QTest::newRow("absolute link") << (good + QList<TarEntry> { { "top/etc", TarEntry::Symlink, "/etc", 0777 } }) << unsafe;
        // The link alone points to "..", and the file after it would be written through the link.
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
        // Writing through a link is refused even when the link stays inside.
        QTest::newRow("write through a link inside") << (good + QList<TarEntry> { { "top/in", TarEntry::Symlink, "resources", 0777 }, { "top/in/x", TarEntry::File, "x", 0644 } }) << unsafe;
        // Judged before the link it passes: as text "d/../x" stays inside; with "d -> ." it leaves.
        QTest::newRow("link through a later link to the folder itself")
            << (good + QList<TarEntry> { { "top/a", TarEntry::Symlink, "d/../x", 0777 }, { "top/d", TarEntry::Symlink, ".", 0777 } }) << unsafe;
        // Each "d" links to ".", so from top/a/b the path "d/d/d" stays at top/a/b. Its four ".."
        // then climb past top. Read as text, the same target lands at top/a/x, inside.
        QTest::newRow("longer chain through a later link")
            << (good + QList<TarEntry> { { "top/a/b/esc", TarEntry::Symlink, "d/d/d/../../../../x", 0777 }, { "top/a/b/d", TarEntry::Symlink, ".", 0777 } })
            << unsafe;
        // A link whose ".." resolves inside is still expected to be refused.
        QTest::newRow("link with .. that stays inside") << (good + QList<TarEntry> { { "top/a/res", TarEntry::Symlink, "../resources", 0777 } }) << unsafe;
        QTest::newRow("the top folder a link") << QList<TarEntry> { { "top", TarEntry::Symlink, "elsewhere", 0777 } } << unsafe;
        // A hard link to an entry that is itself a symlink.
        QTest::newRow("hard link to a link") << (good + QList<TarEntry> { { "top/a/b/l", TarEntry::Symlink, "../x", 0777 }, { "top/h", TarEntry::Hardlink, "top/a/b/l", 0777 } }) << unsafe;
        // A second top-level folder gives NotOneFolder, not UnsafeEntry.
        QTest::newRow("two top folders") << (good + QList<TarEntry> { { "other/file", TarEntry::File, "x", 0644 } }) << int(updates::InstallError::NotOneFolder);
        // Either cap refuses the archive as too large.
        QList<TarEntry> many = good;
        // The row name counts 10,004 entries, so the good set holds four; this count trips the
        // entry cap.
        for (int i = 0; i < 10'000; ++i)
            many.append({ QStringLiteral("top/resources/%1").arg(i), TarEntry::File, {}, 0644 });
        QTest::newRow("10,004 entries") << many << int(updates::InstallError::TooLarge);
        // A set with no program gives NoExecutable.
        QTest::newRow("no executable") << QList<TarEntry> { { "top/resources/a", TarEntry::File, "x", 0644 } } << int(updates::InstallError::NoExecutable);
    }
    // Every refusal leaves the test directory exactly as it was, and no "evil" file appears in it
    // or in the directory above.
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

    // An entry that says it holds more than 1 GiB is refused from its header,
    // before a byte of it is written.
    void unpackRefusesMoreThanAGigabyte()
    {
        // Raw headers with no data behind them, so the refusal must come from the announced size:
        // 1 GiB + 1 byte, just over the limit.
        const QString archive = m_dir->filePath("update.tar");
        testsupport::writeFile(archive, tarHeader("zumblo-1.1.0/", 0, '5') + tarHeader("zumblo-1.1.0/big", 1024LL * 1024 * 1024 + 1, '0'));
        const QString staging = m_dir->filePath("staging");
        QVERIFY(QDir().mkpath(staging));
        // Unpacks straight into an empty staging folder, without the rest of the install.
        const updates::UnpackResult result = updates::unpackArchive(archive, staging);
        QCOMPARE(int(result.error), int(updates::InstallError::TooLarge));
        QVERIFY(!QFile::exists(staging + "/zumblo-1.1.0/big"));
    }

    // What is installed is writable by its owner alone, whatever the archive
    // and the umask say: the folder at 0755 or stricter.
    void installedModes()
    {
        // A umask of 0 lets the archive's own modes through uncorrected; the guard restores the
        // old umask even when a check fails.
        const mode_t umask = ::umask(0);
        const auto restore = qScopeGuard([umask] { ::umask(umask); });
        // Modes are world-writable, and 06777 also sets setuid and setgid, so the installer itself
        // must tighten them.
        const QList<TarEntry> entries { { "zumblo-1.1.0", TarEntry::Folder, {}, 0777 },
            { "zumblo-1.1.0/zumblo", TarEntry::File, testsupport::releaseProgram("new", "1.1.0"), 0777 },
            { "zumblo-1.1.0/resources/Ciel.jpg", TarEntry::File, "sky", 0666 },
            { "zumblo-1.1.0/resources/made/on/the/way", TarEntry::File, "x", 0664 },
            { "zumblo-1.1.0/setid", TarEntry::File, "x", 06777 } };
        const QString archive = m_dir->filePath("update.tar.gz");
        testsupport::writeFile(archive, testsupport::makeTarball(entries));
        const updates::InstallResult result = installNow(archive);
        QCOMPARE(int(result.error), int(updates::InstallError::None));
        QDirIterator it(installFolder(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
        QStringList checked;
        // Starts with the install folder itself, then takes each entry below it, stopping once the
        // iterator returns an empty path.
        for (QString path = installFolder(); !path.isEmpty(); path = it.hasNext() ? it.next() : QString()) {
            struct stat info {};
            QCOMPARE(::lstat(QFile::encodeName(path).constData(), &info), 0);
            // No setuid, setgid or sticky bit, and no write for group or others.
            QVERIFY2((info.st_mode & 07022) == 0, qPrintable(QStringLiteral("%1 %2").arg(path).arg(info.st_mode & 07777, 0, 8)));
            checked.append(QDir(installFolder()).relativeFilePath(path));
        }
        // Nine paths: the folder, zumblo, resources, Ciel.jpg, made, on, the, way and setid. The
        // intermediate folders count although the archive lists none of them.
        QCOMPARE(checked.size(), 9);
        // Clears the Qt flags for the current user and expects exactly rwxr-xr-x for the owner,
        // group and others.
        QCOMPARE(QFileInfo(installFolder()).permissions() & ~QFile::ReadUser & ~QFile::WriteUser & ~QFile::ExeUser,
            QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    }

    // An install that fails names its cause: what the archive asked for that
    // cannot be made (with the entry), or a full disk; never "cannot be written".
    void installFailureCauses_data()
    {
        QTest::addColumn<QList<TarEntry>>("entries");
        QTest::addColumn<int>("error");
        // The entry that failed, as the installer reports it.
        QTest::addColumn<QString>("detail");
        const auto good = portableEntries("top", "new");
        const int damaged = int(updates::InstallError::Damaged);
        // A hard link to a folder cannot be made, and the error names the link entry.
        QTest::newRow("hard link to a folder") << (good + QList<TarEntry> { { "top/res", TarEntry::Hardlink, "top/resources", 0644 } }) << damaged << "top/res";
        QTest::newRow("hard link to nothing") << (good + QList<TarEntry> { { "top/h", TarEntry::Hardlink, "top/missing", 0644 } }) << damaged << "top/h";
        const QString longName = "top/" + QString(300, QLatin1Char('n'));
        // 300 characters is longer than a single file name may be on common Linux file systems.
        QTest::newRow("300-character name") << (good + QList<TarEntry> { { longName, TarEntry::File, "x", 0644 } }) << damaged << longName;
        // top/d already exists as a folder when the link of the same name arrives.
        QTest::newRow("folder replaced by a link")
            << (good + QList<TarEntry> { { "top/d/f", TarEntry::File, "x", 0644 }, { "top/d", TarEntry::Symlink, "resources", 0777 } }) << damaged << "top/d";
    }
    void installFailureCauses()
    {
        QFETCH(QList<TarEntry>, entries);
        QFETCH(int, error);
        QFETCH(QString, detail);
        const QString archive = m_dir->filePath("update.tar.gz");
        testsupport::writeFile(archive, testsupport::makeTarball(entries));
        const QStringList before = folderListing(m_dir->path());
        const updates::InstallResult result = installNow(archive);
        QCOMPARE(int(result.error), error);
        QCOMPARE(result.detail, detail);
        QCOMPARE(folderListing(m_dir->path()), before);
    }

    // A full disk says so (a small file system of its own: root only).
    void diskFull()
    {
        // A 1 MiB tmpfs holds the running folder, and the archive carries a 2 MiB file, so it
        // cannot fit.
        const QString disk = m_dir->filePath("disk");
        QVERIFY(QDir().mkpath(disk));
        // Mounting needs root; elsewhere the test is skipped.
        if (::mount("tmpfs", QFile::encodeName(disk).constData(), "tmpfs", 0, "size=1m,mode=0700") != 0)
            QSKIP("no file system can be mounted here (not root)");
        // A lazy unmount, run even when a check fails.
        const auto unmount = qScopeGuard([&disk] { ::umount2(QFile::encodeName(disk).constData(), MNT_DETACH); });
        const QString folder = disk + "/zumblo-1.0.0";
        testsupport::makeRunningFolder(folder);
        const QString archive = m_dir->filePath("update.tar.gz");
        testsupport::writeFile(archive, testsupport::makeTarball(portableEntries("zumblo-1.1.0", "new")
            + QList<TarEntry> { { "zumblo-1.1.0/resources/big", TarEntry::File, QByteArray(2 * 1024 * 1024, 'z'), 0644 } }));
        const updates::InstallResult result = testsupport::installNow(archive, folder);
        QCOMPARE(int(result.error), int(updates::InstallError::DiskFull));
        // Nothing but the running folder is left on the small disk: no staging and no partial
        // copy.
        QCOMPARE(QDir(disk).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList { "zumblo-1.0.0" });
    }

    // Unpacking runs beside the event loop, and a cancel stops it and removes
    // what it wrote.
    void unpackingLeavesTheLoopFree()
    {
        const QString archive = m_dir->filePath("update.tar.gz");
        // The big file first: the program, last, is there only once all is unpacked.
        testsupport::writeFile(archive, testsupport::makeTarball(QList<TarEntry> { { "zumblo-1.1.0/resources/big", TarEntry::File, QByteArray(96 * 1024 * 1024, 'z'), 0644 } }
            + portableEntries("zumblo-1.1.0", "new")));
        // Taken before the install starts, so the record after discard can be compared with it.
        const QStringList recorded = updates::recordedLeftovers();
        updates::PortableInstall install(archive, installFolder(), "zumblo", "1.1.0");
        bool finished = false;
        connect(&install, &updates::PortableInstall::finished, this, [&finished] { finished = true; });
        install.start();
        // The loop goes on while it unpacks: it sees the big file half written.
        const qint64 total = 96 * 1024 * 1024;
        QStringList staging;
        // Finds exactly one hidden staging folder beside the install, and returns the current size
        // of its big file, or 0 if there is none yet.
        const auto bigFile = [&] {
            staging = QDir(m_dir->path()).entryList({ ".zumblo-1.0.0-update-*" }, QDir::Dirs | QDir::Hidden);
            return staging.size() == 1 ? QFileInfo(m_dir->filePath(staging.first() + "/zumblo-1.1.0/resources/big")).size() : 0;
        };
        // QTRY_VERIFY_WITH_TIMEOUT processes events while it retries for up to 20 s. A size
        // strictly between 0 and 96 MiB shows the loop ran during the unpacking.
        QTRY_VERIFY_WITH_TIMEOUT(bigFile() > 0 && bigFile() < total, 20000);
        // The program comes after the big file in the archive, so it cannot exist yet.
        QVERIFY(!QFile::exists(m_dir->filePath(staging.first() + "/zumblo-1.1.0/zumblo")));
        // Discarding removes the staging folder at once, leaves the leftover record as it was, and
        // keeps the old program in place.
        install.discard();
        QVERIFY(!QFile::exists(m_dir->filePath(staging.first())));
        QCOMPARE(updates::recordedLeftovers(), recorded);
        QVERIFY(testsupport::readFile(installFolder() + "/zumblo").contains("echo old"));
        // Gives queued signals a chance to arrive; finished must never fire after a discard.
        QTest::qWait(50);
        QVERIFY(!finished);
    }

    // After unpacking, every link is resolved by the system from the top folder:
    // one that lands outside is named, one that leads nowhere yet is not.
    void linksResolvedFromTheTop_data()
    {
        // Pairs of link name and target, relative to top.
        QTest::addColumn<QStringList>("links"); // name, target, name, target...
        QTest::addColumn<QString>("leaving");
        // An empty leaving means no link is expected to be named.
        QTest::newRow("inside") << QStringList { "lib", "resources", "res/deeper", "../resources" } << "";
        QTest::newRow("to a file not there yet") << QStringList { "later", "resources/none/here" } << "";
        QTest::newRow("through a link to the folder itself") << QStringList { "d", ".", "a", "d/../x" } << "a";
        QTest::newRow("absolute") << QStringList { "etc", "/etc" } << "etc";
        QTest::newRow("to the folder above") << QStringList { "res/up", "../.." } << "res/up";
    }
    // A real folder with real links. QFile::link takes the target first, then the link's path.
    void linksResolvedFromTheTop()
    {
        QFETCH(QStringList, links);
        QFETCH(QString, leaving);
        const QString top = m_dir->filePath("top");
        testsupport::writeFile(top + "/resources/Ciel.jpg", "sky");
        QVERIFY(QDir().mkpath(top + "/res"));
        // Steps through pairs; the bound skips a final name that has no target.
        for (qsizetype i = 0; i + 1 < links.size(); i += 2)
            QVERIFY(QFile::link(links[i + 1], top + "/" + links[i]));
        // firstLinkLeaving returns the first escaping link's path relative to top, or an empty
        // string.
        QCOMPARE(updates::firstLinkLeaving(top), leaving);
    }

    // 7 is the length of "content".
    void verifierNeedsASignature()
    {
        const QString path = m_dir->filePath("file");
        testsupport::writeFile(path, "content");
        // An empty signature gives NoSignature, while text that is not base64 gives BadSignature.
        QCOMPARE(updates::verifyUpdateFile(path, 7, QString(), m_key->publicKey()), updates::Verdict::NoSignature);
        QCOMPARE(updates::verifyUpdateFile(path, 7, "not base64 at all!", m_key->publicKey()), updates::Verdict::BadSignature);
        QCOMPARE(updates::verifyUpdateFile(path, 7, m_key->signBase64("content"), m_key->publicKey()), updates::Verdict::Good);
        // A valid signature checked against a 31-byte key is still BadSignature.
        QCOMPARE(updates::verifyUpdateFile(path, 7, m_key->signBase64("content"), QByteArray(31, 'x')), updates::Verdict::BadSignature);
    }

    // The two folders change places in one step, or in two renames where the file system refuses that.
    void folderExchange_data()
    {
        // refused makes the core act as if the file system cannot exchange, so the two-rename path
        // runs.
        QTest::addColumn<bool>("refused");
        QTest::newRow("exchange") << false;
        QTest::newRow("file system without exchange") << true;
    }
    void folderExchange()
    {
        QFETCH(bool, refused);
        // Cleared again in cleanup.
        updates::setExchangeRefusedForTests(refused);
        const QString archive = m_dir->filePath("update.tar.gz");
        testsupport::writeFile(archive, testsupport::makeTarball(portableEntries("zumblo-1.1.0", "new")));
        const updates::InstallResult result = installNow(archive);
        QCOMPARE(int(result.error), int(updates::InstallError::None));
        QVERIFY(testsupport::readFile(installFolder() + "/zumblo").contains("echo new"));
        // The old program survives in previousFolder, which sits inside the leftovers folder.
        QVERIFY(testsupport::readFile(result.previousFolder + "/zumblo").contains("echo old"));
        QVERIFY(result.previousFolder.startsWith(result.leftovers + "/"));
        // The leftovers folder holds exactly one entry, zumblo-1.1.0.
        QCOMPARE(QDir(result.leftovers).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList { "zumblo-1.1.0" });
        // And back again, as when the new program does not start.
        QVERIFY(updates::rollBackInstall(installFolder(), result.previousFolder));
        QVERIFY(testsupport::readFile(installFolder() + "/zumblo").contains("echo old"));
        QVERIFY(!QFile::exists(result.previousFolder));
    }
};

// A test main with no GUI application, so the tests need no display.
QTEST_GUILESS_MAIN(TestUpdatesCore)
#include "test_updates_core.moc"
