// The preferences file: what a first start writes, how every layout and
// damaged file reads, and that a failed write never loses the previous file.
#include "game/MW.h"
#include "game/TolunBug.h"
#include "localization/AutoLangModule.h"
#include "localization/TolunBasic.h"
#include "platform/FileItem.h"
#include "preferences/PrefsDlg.h"
#include "recents/ModMenuRecents05112012.h"
#include "shell/App.h"
#include "tests/support/AppSession.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestSupport.h"
#include "updates/ui/SparkleModule.h"

#include <QComboBox>
#include <QTreeWidget>
#include <QtTest>

#include <csignal>
#include <random>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// Expected values that depend on the machine.
constexpr int kSystemLanguage = -100; // the code of the system's language
// Both expected values are sentinels that reading() swaps for the live value. The substituted
// values are the system language code and the window's own top. Neither can be a real result: a
// language read back lies in 0 to 2, and a top is at least 100 or equals the window's.
constexpr int kWindowTop = -1;        // where start-up placed the window

} // namespace

// Every test gets a fresh AppSession in init() and releases it in cleanup(). Each test then
// launches the app itself, so a preferences file can be put in place first. The document folder is
// made once in initTestCase() and shared by all tests.
class TestPrefs : public QObject {
    Q_OBJECT
private:
    // This dereferences App::instance() unchecked, so it may only be called after launchApp() in
    // the current test.
    App& app() { return *App::instance(); }
    // Made anew in init() and dropped in cleanup(). Its boxes() keeps the message boxes shown
    // since then, which the tests compare against.
    std::unique_ptr<testsupport::AppSession> m_session;
    // Holds the documents that recent-file paths point to. Each row builds absolute paths inside
    // it, so the paths differ from run to run.
    QTemporaryDir m_documents;

    // This is only a path: the file may not exist, as with Gone/c.bef, which no test ever creates.
    QString document(const QString& name) const { return m_documents.filePath(name); }

    // Start-up with the file as given already in place.
    void startWith(const QByteArray& content)
    {
        // The file must be written before launch, because start-up is where the file is read.
        testsupport::writeFile(testsupport::preferencesFilePath(), content);
        testsupport::launchApp();
    }

    QByteArray defaultFile(int top, int left) const
    {
        // Every value, the last one too, ends in '\n'. That gives 20 line breaks, and splitting on
        // '\n' gives 21 pieces, the last one empty.
        return QByteArrayLiteral("PrefsVersion\n5\nRef Length\n135.00000\nUnits\n0\nLangage\n")
            + QByteArray::number(AutoLangModule::systemLangage())
            + QByteArrayLiteral("\nOrientation\n1\nOld MW position\n") + QByteArray::number(top) + '\n'
            + QByteArray::number(left) + QByteArrayLiteral("\nNbrRecents\n0\n-1\nCheckAtStart\nfalse\n1\n5\n");
    }

private Q_SLOTS:
    // Two document names hold a line feed and a carriage return. The rows about broken recent
    // paths then point at files that really exist, so a path is dropped for its line break, not
    // for being missing.
    void initTestCase()
    {
        // If the temporary folder could not be made, no document path below would be usable.
        QVERIFY(m_documents.isValid());
        testsupport::writeFile(document(QStringLiteral("Alpha/a.bef")), "a");
        testsupport::writeFile(document(QStringLiteral("Beta/b.ref")), "b");
        testsupport::writeFile(document(QStringLiteral("Alpha/two\nlines.bef")), "c");
        testsupport::writeFile(document(QStringLiteral("Alpha/carriage\rreturn.bef")), "d");
    }
    void init()
    {
        // No launch here: each test decides whether a file exists before start-up.
        m_session = std::make_unique<testsupport::AppSession>();
    }
    void cleanup()
    {
        // Releasing the session here means the next init() always starts a new one.
        m_session.reset();
    }

    void firstStartWritesTheDefaultFile()
    {
        // No preferences file is put in place first, so start-up finds none and writes the
        // default.
        testsupport::launchApp();
        // A missing file is the normal first start, so no warning box may appear.
        QVERIFY(m_session->boxes().calls().isEmpty());
        // Where the window stood when the file was written.
        const QByteArray written = testsupport::readFile(testsupport::preferencesFilePath());
        // The expected position is the one start-up stored, so the comparison holds wherever the
        // window lands.
        QCOMPARE(written, defaultFile(TolunBasic::MWTop, TolunBasic::MWLeft));
        // This counts the 20 line breaks on top of the byte comparison, so a value that lost its
        // break would also show up here.
        QCOMPARE(written.count('\n'), 20);
        // PrefFile must name the same path the test support writes to and reads from.
        QCOMPARE(app().PrefFile, testsupport::preferencesFilePath());
    }

    // Each row gives raw file bytes and the state expected after start-up reads them. A language
    // of kSystemLanguage or a top of kWindowTop stands for the live value. Recent entries appear
    // as parent folder, ':' and file name, in the list's shown order.
    void reading_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("langage");
        QTest::addColumn<bool>("automatic");
        QTest::addColumn<int>("maxVx");
        QTest::addColumn<int>("top");
        QTest::addColumn<bool>("checkAtStart");
        QTest::addColumn<QStringList>("recents");
        QTest::addColumn<int>("indexDefault");
        QTest::addColumn<double>("longueur");

        // This layout-5 file has every value set. It lists $B before $A, but the list is expected
        // in the order Alpha then Beta, so the shown order is not the file's.
        const QByteArray full = "PrefsVersion\n5\nRef Length\n150.50000\nUnits\n1\nLangage\n2\nOrientation\n2\n"
                                "Old MW position\n300\n7\nNbrRecents\n2\n$B\n$A\n1\nCheckAtStart\ntrue\n0\n12\n";
        const QStringList both { "Alpha:a.bef", "Beta:b.ref" };
        // Automatic 0 keeps language 2 and CheckAtStart true, speed 12 is read, and the length
        // 150.5 gives a scale of 0.301.
        QTest::newRow("layout 5") << full << 2 << false << 12 << 300 << true << both << 1 << 150.5;
        QByteArray crlf = full;
        // QByteArray::replace changes crlf in place and returns it, so the row carries the
        // converted bytes. The expected values match the LF row.
        QTest::newRow("CR LF") << crlf.replace("\n", "\r\n") << 2 << false << 12 << 300 << true << both << 1 << 150.5;
        QByteArray cr = full;
        // Bare CR as the only separator must read exactly like LF.
        QTest::newRow("CR") << cr.replace("\n", "\r") << 2 << false << 12 << 300 << true << both << 1 << 150.5;
        // Every label line is different text, yet every value reads the same, so values are found
        // by position, not by label.
        QTest::newRow("other label texts")
            << QByteArray("V\n5\nL\n150.50000\nU\n1\nLa\n2\nO\n2\nP\n300\n7\nN\n2\n$B\n$A\n1\nC\ntrue\n0\n12\n")
            << 2 << false << 12 << 300 << true << both << 1 << 150.5;
        // The file ends after the CheckAtStart value. Automatic keeps true, the speed keeps 5 and
        // the index keeps -1.
        QTest::newRow("layout 2: no index, no automatic line, no speed")
            << QByteArray("PrefsVersion\n2\nRef Length\n135.00000\nUnits\n0\nLangage\n1\nOrientation\n1\n"
                          "Old MW position\n250\n0\nNbrRecents\n1\n$A\nCheckAtStart\ntrue\n")
            << 1 << true << 5 << 250 << true << QStringList { "Alpha:a.bef" } << -1 << 135.0;
        // Layout 3 adds the automatic line after the update pair; what follows it is not the speed.
        QTest::newRow("layout 3: no index, no speed")
            << QByteArray("PrefsVersion\n3\nRef Length\n135.00000\nUnits\n0\nLangage\n2\nOrientation\n1\n"
                          "Old MW position\n250\n0\nNbrRecents\n1\n$A\nCheckAtStart\ntrue\n0\n30\n")
            << 2 << false << 5 << 250 << true << QStringList { "Alpha:a.bef" } << -1 << 135.0;
        QTest::newRow("layout 4: no speed")
            << QByteArray("PrefsVersion\n4\nRef Length\n135.00000\nUnits\n0\nLangage\n1\nOrientation\n1\n"
                          "Old MW position\n250\n0\nNbrRecents\n1\n$A\n0\nCheckAtStart\nfalse\n0\n30\n")
            << 1 << false << 5 << 250 << false << QStringList { "Alpha:a.bef" } << 0 << 135.0;
        // $GONE points at Gone/c.bef, which never exists, so that entry is dropped. The index
        // written as 0 comes back as -1.
        QTest::newRow("a deleted recent file")
            << QByteArray("PrefsVersion\n5\nRef Length\n135.00000\nUnits\n0\nLangage\n1\nOrientation\n1\n"
                          "Old MW position\n250\n0\nNbrRecents\n2\n$A\n$GONE\n0\nCheckAtStart\nfalse\n0\n5\n")
            << 1 << false << 5 << 250 << false << QStringList { "Alpha:a.bef" } << -1 << 135.0;
        // A path listed twice gives one entry and a count of 1, and the index 0 stays 0.
        QTest::newRow("the same file twice, no other")
            << QByteArray("PrefsVersion\n5\nRef Length\n135.00000\nUnits\n0\nLangage\n1\nOrientation\n1\n"
                          "Old MW position\n250\n0\nNbrRecents\n2\n$A\n$A\n0\nCheckAtStart\nfalse\n0\n5\n")
            << 1 << false << 5 << 250 << false << QStringList { "Alpha:a.bef" } << 0 << 135.0;
        QTest::newRow("speed 2 reads as 4, top 40 as 100")
            << QByteArray("PrefsVersion\n5\nRef Length\n135.00000\nUnits\n0\nLangage\n1\nOrientation\n1\n"
                          "Old MW position\n40\n0\nNbrRecents\n0\n3\nCheckAtStart\nfalse\n0\n2\n")
            << 1 << false << 4 << 100 << false << QStringList() << -1 << 135.0;
        // 70 is above the 50 maximum, so it comes back as 50, and the top 400 is kept as it is.
        QTest::newRow("speed 70 reads as 50")
            << QByteArray("PrefsVersion\n5\nRef Length\n135.00000\nUnits\n0\nLangage\n1\nOrientation\n1\n"
                          "Old MW position\n400\n0\nNbrRecents\n0\n-1\nCheckAtStart\nfalse\n0\n70\n")
            << 1 << false << 50 << 400 << false << QStringList() << -1 << 135.0;
        // Language 7 is ignored because automatic is 1: the language follows the system's and
        // automatic stays true.
        QTest::newRow("automatic 1 follows the system")
            << QByteArray("PrefsVersion\n5\nRef Length\n135.00000\nUnits\n0\nLangage\n7\nOrientation\n1\n"
                          "Old MW position\n400\n0\nNbrRecents\n0\n-1\nCheckAtStart\nfalse\n1\n5\n")
            << kSystemLanguage << true << 5 << 400 << false << QStringList() << -1 << 135.0;
        // "TRUE" still counts as true for CheckAtStart. "yes" on the automatic line does not count
        // as automatic, so language 2 stays.
        QTest::newRow("automatic as other text keeps the code")
            << QByteArray("PrefsVersion\n5\nRef Length\n135.00000\nUnits\n0\nLangage\n2\nOrientation\n1\n"
                          "Old MW position\n400\n0\nNbrRecents\n0\n-1\nCheckAtStart\nTRUE\nyes\n5\n")
            << 2 << false << 5 << 400 << true << QStringList() << -1 << 135.0;
        // The file stops at "2" with no final break. That language is still read, while automatic,
        // speed, top and recents keep their start-up values, and the length 200 gives a scale of
        // 0.4.
        QTest::newRow("shortened: the rest keeps its defaults")
            << QByteArray("PrefsVersion\n5\nRef Length\n200.00000\nUnits\n0\nLangage\n2")
            << 2 << true << 5 << kWindowTop << false << QStringList() << -1 << 200.0;
        // With no line break, the whole text is one line, so nothing is read and even the length
        // stays 135.
        QTest::newRow("no line breaks at all")
            << QByteArray("PrefsVersion 5 Ref Length 200")
            << kSystemLanguage << true << 5 << kWindowTop << false << QStringList() << -1 << 135.0;
        // Older versions wrote a path holding a line break as it stood: its
        // lines cannot be told apart, the list goes, the rest still reads.
        QTest::newRow("a recent path that held a line feed")
            << QByteArray("PrefsVersion\n5\nRef Length\n135.00000\nUnits\n0\nLangage\n2\nOrientation\n1\n"
                          "Old MW position\n250\n0\nNbrRecents\n2\n$A\n$DIR/two\nlines.bef\n1\nCheckAtStart\ntrue\n0\n17\n")
            << 2 << false << 17 << 250 << true << QStringList() << -1 << 135.0;
        QTest::newRow("a recent path that held a carriage return")
            << QByteArray("PrefsVersion\n5\nRef Length\n135.00000\nUnits\n0\nLangage\n2\nOrientation\n1\n"
                          "Old MW position\n250\n0\nNbrRecents\n1\n$DIR/carriage\rreturn.bef\n0\nCheckAtStart\ntrue\n1\n23\n")
            << kSystemLanguage << true << 23 << 250 << true << QStringList() << -1 << 135.0;
        // The count says 3 but only one path comes before the next label. The whole list is
        // dropped, while CheckAtStart true and speed 9 are still read.
        QTest::newRow("the list's lines fewer than its count")
            << QByteArray("PrefsVersion\n5\nRef Length\n135.00000\nUnits\n0\nLangage\n2\nOrientation\n1\n"
                          "Old MW position\n250\n0\nNbrRecents\n3\n$A\n0\nCheckAtStart\ntrue\n0\n9\n")
            << 2 << false << 9 << 250 << true << QStringList() << -1 << 135.0;
        // A length beyond any double reads as no number, and so as the default.
        QTest::newRow("huge numbers saturate")
            << QByteArray("PrefsVersion\n99999999999999999999\nRef Length\n1e400\nUnits\n0\nLangage\n1\nOrientation\n1\n"
                          "Old MW position\n-99999999999999\n0\nNbrRecents\n4294967297\n$A\n")
            << 1 << true << 5 << 100 << false << QStringList { "Alpha:a.bef" } << -1 << 135.0;
    }

    // Swaps the placeholders for real paths, launches with the file and checks each value. No box
    // may be shown, whatever the content.
    void reading()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, langage);
        QFETCH(bool, automatic);
        QFETCH(int, maxVx);
        QFETCH(int, top);
        QFETCH(bool, checkAtStart);
        QFETCH(QStringList, recents);
        QFETCH(int, indexDefault);
        QFETCH(double, longueur);
        // Placeholders become absolute UTF-8 paths inside the temporary folder, so these rows can
        // stay independent of where that folder lies.
        content.replace("$A", document(QStringLiteral("Alpha/a.bef")).toUtf8());
        content.replace("$B", document(QStringLiteral("Beta/b.ref")).toUtf8());
        content.replace("$GONE", document(QStringLiteral("Gone/c.bef")).toUtf8());
        // $DIR lets a row build a path holding a line break around the documents made in
        // initTestCase().
        content.replace("$DIR", document(QStringLiteral("Alpha")).toUtf8());

        startWith(content);
        QVERIFY(m_session->boxes().calls().isEmpty());
        // The sentinel row compares against whatever language the system reports on this machine.
        QCOMPARE(TolunBasic::Langage, langage == kSystemLanguage ? AutoLangModule::systemLangage() : langage);
        QCOMPARE(AutoLangModule::Automatic, automatic);
        QCOMPARE(TolunBug::MaxVx, maxVx);
        // When no top was read, MWTop must equal the top start-up gave the window.
        QCOMPARE(TolunBasic::MWTop, top == kWindowTop ? MW::instance().windowRect().top() : top);
        QCOMPARE(SparkleModule::CheckAtStart, checkAtStart);
        QStringList keys;
        // Collects column 0 of each top-level row of the recent-files list, in the order it is
        // shown.
        for (int row = 0; row < MW::instance().LBRecents().topLevelItemCount(); ++row)
            keys.append(MW::instance().LBRecents().topLevelItem(row)->text(0));
        QCOMPARE(keys, recents);
        // The stored count must match the rows actually shown, and dropped entries must not be
        // counted.
        QCOMPARE(ModMenuRecents05112012::NbrRecents, recents.size());
        QCOMPARE(ModMenuRecents05112012::IndexDefaultRecent, indexDefault);
        QCOMPARE(app().Longueur, longueur);
        // The scale is always the length over 500: 135 gives 0.27, and 150.5 gives 0.301.
        QCOMPARE(app().Scale, longueur / 500);
    }

    // Each value lands where the dialog (or the page set-up) could have put
    // it, and the next write holds only such values.
    void valuesOutOfRangeComeIntoRange_data()
    {
        // Raw strings for length, language, orientation and speed go into a layout-5 file. The
        // other columns are what start-up must make of them and what the following write holds.
        QTest::addColumn<QByteArray>("length");
        QTest::addColumn<QByteArray>("langage");
        QTest::addColumn<QByteArray>("orientation");
        QTest::addColumn<QByteArray>("speed");
        QTest::addColumn<QByteArray>("writtenLength");
        QTest::addColumn<int>("writtenLangage");
        QTest::addColumn<bool>("writtenAutomatic");
        QTest::addColumn<QByteArray>("writtenOrientation");
        QTest::addColumn<QByteArray>("writtenSpeed");

        // 150.5 is written back with five decimals as 150.50000.
        QTest::newRow("all in range") << QByteArray("150.5") << QByteArray("2") << QByteArray("2") << QByteArray("50")
                                      << QByteArray("150.50000") << 2 << false << QByteArray("2") << QByteArray("50");
        // Speed 9999 drops to 50. Language 7 is out of range, so the language follows the system
        // and automatic turns on.
        QTest::newRow("speed 9999, language 7") << QByteArray("135") << QByteArray("7") << QByteArray("1") << QByteArray("9999")
                                                << QByteArray("135.00000") << kSystemLanguage << true << QByteArray("1") << QByteArray("50");
        // 51 is one above the maximum and gives 50. Language 3 is just out of range and also falls
        // back to the system's.
        QTest::newRow("speed 51, language 3") << QByteArray("135") << QByteArray("3") << QByteArray("1") << QByteArray("51")
                                              << QByteArray("135.00000") << kSystemLanguage << true << QByteArray("1") << QByteArray("50");
        // 3 is one below the minimum and gives 4. A negative language also falls back to the
        // system's.
        QTest::newRow("speed 3, language -1") << QByteArray("135") << QByteArray("-1") << QByteArray("1") << QByteArray("3")
                                              << QByteArray("135.00000") << kSystemLanguage << true << QByteArray("1") << QByteArray("4");
        // Orientation 0 becomes 1, and a zero length takes the default 135.
        QTest::newRow("orientation 0, length 0") << QByteArray("0") << QByteArray("1") << QByteArray("0") << QByteArray("5")
                                                 << QByteArray("135.00000") << 1 << false << QByteArray("1") << QByteArray("5");
        // Orientation 3 becomes 1, and a negative length takes the default 135.
        QTest::newRow("orientation 3, length -20") << QByteArray("-20") << QByteArray("1") << QByteArray("3") << QByteArray("5")
                                                   << QByteArray("135.00000") << 1 << false << QByteArray("1") << QByteArray("5");
        // An infinite length takes the default. Language 0 is in range, so automatic stays off.
        QTest::newRow("orientation -2, length inf") << QByteArray("inf") << QByteArray("0") << QByteArray("-2") << QByteArray("5")
                                                    << QByteArray("135.00000") << 0 << false << QByteArray("1") << QByteArray("5");
        // A NaN length takes the default 135, and orientation 2 is kept.
        QTest::newRow("length nan") << QByteArray("nan") << QByteArray("0") << QByteArray("2") << QByteArray("5")
                                                    << QByteArray("135.00000") << 0 << false << QByteArray("2") << QByteArray("5");
        // A positive length under one is kept. It is written without its leading zero, as .50000.
        QTest::newRow("a small length stays") << QByteArray("0.5") << QByteArray("0") << QByteArray("2") << QByteArray("4")
                                              << QByteArray(".50000") << 0 << false << QByteArray("2") << QByteArray("4");
    }
    void valuesOutOfRangeComeIntoRange()
    {
        QFETCH(QByteArray, length);
        QFETCH(QByteArray, langage);
        QFETCH(QByteArray, orientation);
        QFETCH(QByteArray, speed);
        QFETCH(QByteArray, writtenLength);
        QFETCH(int, writtenLangage);
        QFETCH(bool, writtenAutomatic);
        QFETCH(QByteArray, writtenOrientation);
        QFETCH(QByteArray, writtenSpeed);
        // Swaps the sentinel for the system's language code before any comparison uses it.
        if (writtenLangage == kSystemLanguage)
            writtenLangage = AutoLangModule::systemLangage();

        // Recents stay empty with index -1, and the automatic line is 0. Automatic therefore
        // changes only through an out-of-range language.
        startWith("PrefsVersion\n5\nRef Length\n" + length + "\nUnits\n0\nLangage\n" + langage + "\nOrientation\n"
            + orientation + "\nOld MW position\n300\n7\nNbrRecents\n0\n-1\nCheckAtStart\nfalse\n0\n" + speed + "\n");
        QVERIFY(m_session->boxes().calls().isEmpty());
        QCOMPARE(TolunBasic::Langage, writtenLangage);
        QCOMPARE(AutoLangModule::Automatic, writtenAutomatic);
        // The pop-up shows the choice: automatic, or the language's own row.
        AutoLangModule::SetPrefsLangage(PrefsDlg::instance().PPLangage());
        QCOMPARE(PrefsDlg::instance().PPLangage().currentIndex(), writtenAutomatic ? 0 : writtenLangage + 1);
        // A length forced to be positive keeps the scale above zero.
        QVERIFY(app().Scale > 0.0);

        // WritePreferences() returns true when the file was written.
        QVERIFY(app().WritePreferences());
        const QList<QByteArray> lines = testsupport::readFile(testsupport::preferencesFilePath()).split('\n');
        // 21 pieces means exactly 20 lines, each ending in a break.
        QCOMPARE(lines.size(), 21);
        // Indices follow the layout of defaultFile(): length 3, language 7, orientation 9,
        // automatic 18 and speed 19.
        QCOMPARE(lines.at(3), writtenLength);
        QCOMPARE(lines.at(7), QByteArray::number(writtenLangage));
        QCOMPARE(lines.at(9), writtenOrientation);
        QCOMPARE(lines.at(18), QByteArray(writtenAutomatic ? "1" : "0"));
        QCOMPARE(lines.at(19), writtenSpeed);
    }

    void aFileThatCannotBeReadIsReportedAndRewritten_data()
    {
        // If folder is true, the preferences path is made a directory; otherwise it is made a
        // named pipe. messages lists the box texts expected, in order.
        QTest::addColumn<bool>("folder");
        QTest::addColumn<QStringList>("messages");
        // A pipe cannot be read as a file; the rewrite then replaces it.
        QTest::newRow("a pipe") << false << QStringList { "MacPrefsZumblo.txt. Read error." };
        // A folder cannot be replaced either: both failures are told.
        QTest::newRow("a folder") << true
                                  << QStringList { "MacPrefsZumblo.txt. Read error.",
                                         "MacPrefsZumblo.txt\nInvalid name or file already exist." };
    }
    // Both rows must warn at start-up, leave every value at its default and, for the pipe, end
    // with the default file in place.
    void aFileThatCannotBeReadIsReportedAndRewritten()
    {
        QFETCH(bool, folder);
        QFETCH(QStringList, messages);
        const QString path = testsupport::preferencesFilePath();
        // The parent folder must exist before a pipe or directory can be made at the file's path.
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        if (folder)
            QVERIFY(QDir().mkpath(path));
        else
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);

        testsupport::launchApp();
        QStringList shown;
        // Every box must have the warning title and code 48, and their texts are collected for
        // comparing in order.
        for (const auto& call : m_session->boxes().calls()) {
            shown.append(call.text);
            QCOMPARE(call.title, QStringLiteral("Warning !"));
            QCOMPARE(call.code, 48);
        }
        QCOMPARE(shown, messages);
        // A pipe is replaced by a regular file, while a directory stays a directory because the
        // rewrite fails there.
        QCOMPARE(QFileInfo(path).isFile(), !folder);
        if (!folder)
            QCOMPARE(testsupport::readFile(path), defaultFile(TolunBasic::MWTop, TolunBasic::MWLeft));
        // Nothing was read, so the speed keeps its default 5.
        QCOMPARE(TolunBug::MaxVx, 5);
    }

    void aFileWhereTheFolderShouldBeIsReportedAndNothingRead()
    {
        // A plain file named Orlentis sits in the config folder, where the preferences file's
        // folder is expected.
        testsupport::writeFile(testsupport::configHome() + QStringLiteral("/Orlentis"), "not a folder");
        testsupport::launchApp();
        // Start-up shows exactly one box: the folder could not be reached, and no read was
        // attempted.
        QCOMPARE(m_session->boxes().calls().size(), 1);
        QCOMPARE(m_session->boxes().calls().at(0).text, QStringLiteral("MacPrefsZumblo.txt\nDestination does not exist."));
        QCOMPARE(m_session->boxes().calls().at(0).title, QStringLiteral("Warning !"));
        QCOMPARE(TolunBug::MaxVx, 5);
        // The language stays the system's, so no value came from any file.
        QCOMPARE(TolunBasic::Langage, AutoLangModule::systemLangage());

        // Writing there fails the same way and says so.
        QVERIFY(!app().WritePreferences());
        // The failed write adds a second box with the same text as the first.
        QCOMPARE(m_session->boxes().calls().size(), 2);
        QCOMPARE(m_session->boxes().calls().at(1).text, m_session->boxes().calls().at(0).text);
    }

    // A write is cut off by a file-size limit. The old file must stay byte for byte, and no other
    // file may be left in its folder.
    void aWriteThatFailsHalfWayKeepsThePreviousFile()
    {
        testsupport::launchApp();
        const QString path = testsupport::preferencesFilePath();
        const QByteArray before = testsupport::readFile(path);
        // More than 40 bytes, so a 40-byte limit surely cuts the new file short.
        QVERIFY(before.size() > 40);

        // Files may grow to 40 bytes only: the new file fails part-way, even for root.
        TolunBug::MaxVx = 33;
        // The current limits are saved so they can be put back right after the write.
        rlimit saved {};
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
        // With SIGXFSZ ignored, going past the limit makes write() fail with EFBIG instead of
        // ending the process.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved;
        // Only the soft limit drops to 40, so it can be raised again at 342.
        small.rlim_cur = 40;
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
        // MaxVx was changed just above, so the new content differs from the old, and matching
        // bytes after the failure prove the old file stayed.
        const bool written = app().WritePreferences();
        // Limit and handler are restored before any check, because a failing QCOMPARE returns at
        // once and would leave them in force.
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &saved), 0);
        std::signal(SIGXFSZ, oldHandler);

        QVERIFY(!written);
        // The previous file is unchanged after the failed write.
        QCOMPARE(testsupport::readFile(path), before);
        // Hidden files are listed too, so no partial or temporary file may remain next to the real
        // one.
        QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden), QStringList { "MacPrefsZumblo.txt" });
        QCOMPARE(m_session->boxes().calls().size(), 1);
        // The generic message carries the unknown-error word from the table and the errno EFBIG.
        QCOMPARE(m_session->boxes().calls().at(0).text,
            QStringLiteral("Error Read/Write. file: MacPrefsZumblo.txt\n%1 (%2).").arg(TolunBasic::UnKnownError).arg(EFBIG));
    }

    // Random and mutated files, from a fixed seed: the reader always returns,
    // with values in their ranges and a list it could really build.
    void anyContentReadsSafely()
    {
        // Launching writes a valid default file, which most rounds below mutate.
        testsupport::launchApp();
        const QByteArray valid = testsupport::readFile(testsupport::preferencesFilePath());
        // A path to an existing document lets a mutated file name a recent that can really be
        // listed.
        const QByteArray path = document(QStringLiteral("Alpha/a.bef")).toUtf8();
        // The pieces are line separators, boundary integers, values beyond int and double, NaN,
        // "true", a NUL byte, bytes that are not valid UTF-8, and a label text.
        const QList<QByteArray> pieces { "\n", "\r", "\r\n", "5", "-1", "0", "2147483648", "99999999999999999999999",
            "4294967295", "1e308", "-1e308", "nan", "true", path, QByteArray(1, '\0'), "\xff\xfe", "NbrRecents" };
        // A fixed seed makes every round repeat identically from run to run, so a failure can be
        // found again.
        std::mt19937 random(20261211);
        // below(n) gives 0 to n-1 and needs n > 0. The loop's isEmpty() check keeps lines.size()
        // at least 1.
        const auto below = [&](int n) { return int(random() % unsigned(n)); };

        // Rounds divisible by 3 write up to 599 random bytes. The rest apply one to six edits to
        // the valid file's lines.
        for (int round = 0; round < 3000; ++round) {
            QByteArray content;
            if (round % 3 == 0) {
                const int size = below(600);
                for (int i = 0; i < size; ++i)
                    content.append(char(below(256)));
            } else {
                QList<QByteArray> lines = valid.split('\n');
                const int changes = 1 + below(6);
                for (int i = 0; i < changes && !lines.isEmpty(); ++i) {
                    const int at = below(int(lines.size()));
                    // The four edits are: replace a line with a piece, remove it, insert a piece
                    // before it, or cut the file at that line. Cutting at 0 empties it.
                    switch (below(4)) {
                    case 0: lines[at] = pieces[below(int(pieces.size()))]; break;
                    case 1: lines.removeAt(at); break;
                    case 2: lines.insert(at, pieces[below(int(pieces.size()))]); break;
                    default: lines = lines.mid(0, at); break;
                    }
                }
                // Odd rounds join with LF and even ones with CRLF. Among rounds not divisible by
                // 3, both kinds occur.
                content = lines.join(round % 2 ? "\n" : "\r\n");
            }
            testsupport::writeFile(testsupport::preferencesFilePath(), content);
            // ReadPreferences() runs on the live app with no relaunch, so values can carry over
            // from an earlier round's read.
            app().ReadPreferences();

            // On failure, the hex of the content is printed so the exact input can be rebuilt.
            QVERIFY2(TolunBug::MaxVx >= 4 && TolunBug::MaxVx <= 50, content.toHex().constData());
            QVERIFY(TolunBasic::Langage >= 0 && TolunBasic::Langage <= 2);
            QVERIFY(app().Orientation == 1 || app().Orientation == 2);
            QVERIFY(app().Longueur > 0.0);
            // The top is either raised to at least 100 or left at the window's own.
            QVERIFY(TolunBasic::MWTop >= 100 || TolunBasic::MWTop == MW::instance().windowRect().top());
            QCOMPARE(ModMenuRecents05112012::NbrRecents, MW::instance().LBRecents().topLevelItemCount());
            // At most one recent: the valid file lists none, the pieces hold a single real path,
            // and duplicates of it collapse to one entry.
            QVERIFY(ModMenuRecents05112012::NbrRecents <= 1);
            QVERIFY(std::isfinite(app().Longueur));
        }
        // No round, however damaged its file, may show a box.
        QVERIFY(m_session->boxes().calls().isEmpty());
    }
};

ZUMBLO_TEST_MAIN_WITH(TestPrefs, App)
#include "test_prefs.moc"
