// The preferences file's value without a window: what a write gives back when
// read, what a damaged file reads as, and what clamping makes of odd values.
#include "preferences/Preferences.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using Read = Preferences::Read;

// A complete file of the current layout with the given language, speed and length.
QByteArray fileWith(const char* langage, const char* speed, const char* length = "135.00000")
{
    return QByteArray("PrefsVersion\n5\nRef Length\n") + length + "\nUnits\n0\nLangage\n" + langage
        + "\nOrientation\n1\nOld MW position\n250\n7\nNbrRecents\n0\n-1\nCheckAtStart\nfalse\n0\n" + speed + "\n";
}

} // namespace

Q_DECLARE_METATYPE(Read)

class TestPreferences : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aWrittenValueReadsBackWhole()
    {
        QTemporaryDir dir;
        const QString a = dir.filePath(QStringLiteral("a.bef"));
        const QString b = dir.filePath(QStringLiteral("b.ref"));
        for (const QString& path : { a, b }) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        Preferences prefs;
        prefs.Longueur = 0.5;
        prefs.Unit = 3;
        prefs.Langage = 2;
        prefs.Orientation = 2;
        prefs.WindowTop = 120;
        prefs.WindowLeft = -4;
        prefs.Recents = { a, b };
        prefs.IndexDefaultRecent = 1;
        prefs.CheckAtStart = true;
        prefs.Automatic = false;
        prefs.MaxVx = 17;

        const QByteArray bytes = prefs.write();
        // The length keeps five decimals and no zero before the point.
        QVERIFY2(bytes.contains("\nRef Length\n.50000\n"), bytes.constData());
        const Read expected { 0.5, 3, 2, 2, 120, -4, { a, b }, 1, true, false, 17 };
        QCOMPARE(Preferences::read(bytes), expected);
        QCOMPARE(Preferences::clamped(Preferences::read(bytes)), expected);
    }

    // A file cut short, or not a preferences file at all, reads what it has
    // and leaves the rest unset; none of it fails.
    void aDamagedFileReadsWhatItHas_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<Read>("expected");
        QTest::newRow("empty") << QByteArray() << Read {};
        QTest::newRow("binary") << QByteArray("\0\xff\xfe\x01\r\r\n", 7) << Read {};
        QTest::newRow("cut after the language")
            << QByteArray("PrefsVersion\n5\nRef Length\n200.00000\nUnits\n0\nLangage\n2")
            << Read { 200.0, 0, 2, {}, {}, {}, {}, Preferences::kNoDefaultRecent };
        // A list whose lines do not match its count is dropped, and the
        // default index with it; what follows still reads.
        QTest::newRow("a list longer than its count")
            << QByteArray("PrefsVersion\n5\nRef Length\n135\nUnits\n0\nLangage\n1\nOrientation\n1\nOld MW position\n250\n0\n"
                          "NbrRecents\n1\n/a\n/b\n0\nCheckAtStart\ntrue\n0\n9\n")
            << Read { 135.0, 0, 1, 1, 250, 0, {}, Preferences::kNoDefaultRecent, true, false, 9 };
        // Layout 2 has no index, no automatic line and no speed.
        QTest::newRow("layout 2")
            << QByteArray("PrefsVersion\n2\nRef Length\n135\nUnits\n0\nLangage\n1\nOrientation\n2\nOld MW position\n250\n0\n"
                          "NbrRecents\n0\nCheckAtStart\nfalse\n1\n30\n")
            << Read { 135.0, 0, 1, 2, 250, 0, {}, std::nullopt, false };
    }
    void aDamagedFileReadsWhatItHas()
    {
        QFETCH(QByteArray, content);
        QFETCH(Read, expected);
        QCOMPARE(Preferences::read(content), expected);
    }

    // Values the dialog and the page set-up could never produce come into
    // their range; a missing value stays missing.
    void clampingBringsEveryValueIntoItsRange_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<double>("longueur");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<int>("top");
        QTest::addColumn<bool>("automatic");
        QTest::addColumn<int>("speed");
        QTest::newRow("in range") << fileWith("1", "17") << 135.0 << 1 << 250 << false << 17;
        QTest::newRow("speed 2") << fileWith("1", "2") << 135.0 << 1 << 250 << false << 4;
        QTest::newRow("speed 9999") << fileWith("1", "9999") << 135.0 << 1 << 250 << false << 50;
        QTest::newRow("language 7 follows the system") << fileWith("7", "5") << 135.0 << 1 << 250 << true << 5;
        QTest::newRow("negative length") << fileWith("0", "5", "-3") << 135.0 << 1 << 250 << false << 5;
        QTest::newRow("length beyond a double") << fileWith("0", "5", "1e400") << 135.0 << 1 << 250 << false << 5;
        QTest::newRow("orientation 9, top 40")
            << QByteArray("PrefsVersion\n5\nRef Length\n90\nUnits\n0\nLangage\n0\nOrientation\n9\nOld MW position\n40\n0\n")
            << 90.0 << 1 << 100 << false << -1;
    }
    void clampingBringsEveryValueIntoItsRange()
    {
        QFETCH(QByteArray, content);
        QFETCH(double, longueur);
        QFETCH(int, orientation);
        QFETCH(int, top);
        QFETCH(bool, automatic);
        QFETCH(int, speed);
        const Read read = Preferences::clamped(Preferences::read(content));
        QCOMPARE(read.Longueur, longueur);
        QCOMPARE(read.Orientation, orientation);
        QCOMPARE(read.WindowTop, top);
        QCOMPARE(read.Automatic.value_or(false), automatic);
        QCOMPARE(read.MaxVx, speed < 0 ? std::nullopt : std::optional<std::int32_t>(speed));
    }
};

QTEST_APPLESS_MAIN(TestPreferences)
#include "test_preferences.moc"
