// The recent-files list and its submenu, the Open command, opening a listed
// file, and the file-error messages.
#include "game/MW.h"
#include "game/MainMenuBar.h"
#include "localization/TolunBasic.h"
#include "platform/FileItem.h"
#include "platform/OpenFileDialog.h"
#include "recents/ModMenuRecents05112012.h"
#include "recents/SubMenu.h"
#include "shell/App.h"
#include "tests/support/AppSession.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestSupport.h"

#include <QMenu>
#include <QtTest>

namespace Recents = ModMenuRecents05112012;

class TestRecents : public QObject {
    Q_OBJECT
private:
    App& app() { return *App::instance(); }
    std::unique_ptr<testsupport::AppSession> m_session;
    QTemporaryDir m_documents;
    // Filters passed to each Open dialog, cleared in init().
    QStringList m_filters;

    QString document(const QString& name) const { return m_documents.filePath(name); }

    // Picks each path in turn with the Open command.
    void open(const QStringList& paths)
    {
        // A new handler is installed for each path, returning that path as if picked. Each trigger
        // then opens exactly one file.
        for (const QString& path : paths) {
            platform::setOpenFileHandler([this, path](const QString& filter) -> std::optional<QString> {
                m_filters.append(filter);
                return path;
            });
            MainMenuBar::existing()->MenuOpen->trigger();
        }
        // Cleared so a later Open does not pick the last path again.
        platform::setOpenFileHandler(nullptr);
    }

    // The File menu's items as a player reads them, the recent-files item
    // with its entries in brackets.
    QStringList fileMenu() const
    {
        // Only one level deep: top-level texts, then the recent entries in brackets, with "[-]"
        // for a separator. Each entry's own commands are not listed.
        QStringList items;
        for (QAction* action : MainMenuBar::existing()->FichierMenu->actions()) {
            items.append(action->text());
            if (action->menu()) {
                for (QAction* entry : action->menu()->actions())
                    items.append(QStringLiteral("[") + (entry->isSeparator() ? QStringLiteral("-") : entry->text()) + QStringLiteral("]"));
            }
        }
        return items;
    }

    // EraseFileList sits in the recent-files submenu itself, where entry is ignored; the other
    // commands sit in entry's own submenu. Returns nullptr when none matches, and callers call
    // through it unchecked.
    SubMenu* command(int entry, SubMenu::Command which) const
    {
        const QList<QAction*> entries = Recents::MenuRecents->actions();
        // at(entry) needs entry within the list, for any command other than erase.
        const QList<QAction*> items = which == SubMenu::Command::EraseFileList ? entries : entries.at(entry)->menu()->actions();
        for (QAction* action : items) {
            if (auto* item = qobject_cast<SubMenu*>(action); item && item->command() == which)
                return item;
        }
        return nullptr;
    }

    QStringList writtenPaths() const
    {
        const QList<QByteArray> lines = testsupport::readFile(testsupport::preferencesFilePath()).split('\n');
        // A missing or non-numeric count line gives 0, and so no paths.
        const int count = lines.value(14).toInt();
        QStringList paths;
        for (int i = 0; i < count; ++i)
            paths.append(QString::fromUtf8(lines.value(15 + i)));
        return paths;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_documents.isValid());
        // Folders Zeta and Alpha make the alphabetical order the opposite of the opening order.
        testsupport::writeFile(document(QStringLiteral("Zeta/x.bef")), "x");
        testsupport::writeFile(document(QStringLiteral("Alpha/y.bef")), "y");
    }
    void init()
    {
        m_session = std::make_unique<testsupport::AppSession>();
        // Filters recorded by the previous test are cleared before this one opens anything.
        m_filters.clear();
        testsupport::launchApp();
    }
    void cleanup()
    {
        m_session.reset();
    }

    void openedFilesAreListedSortedOnceAndWritten()
    {
        // Start-up replaced the placeholder: no list, no item.
        QCOMPARE(fileMenu(), (QStringList { "Open", "Printer options...", "Quit" }));

        const QString x = document(QStringLiteral("Zeta/x.bef"));
        const QString y = document(QStringLiteral("Alpha/y.bef"));
        // x twice gives one entry, and y, though opened second, is listed first since Alpha sorts
        // before Zeta.
        open({ x, y, x });
        // Each of the three Opens offered the same filter.
        QCOMPARE(m_filters, QStringList(3, QStringLiteral("MyBinFiles (*.bef *.ref)")));
        QCOMPARE(fileMenu(), (QStringList { "Open", "Open a recent file", "[Alpha:y.bef]", "[Zeta:x.bef]", "[-]",
                                 "[Erase the recent files list]", "Printer options...", "Quit" }));
        QCOMPARE(Recents::NbrRecents, 2);
        // The file keeps the shown order, y then x.
        QCOMPARE(writtenPaths(), (QStringList { y, x }));

        // Each entry's commands carry its number; the last two follow the entries.
        QCOMPARE(command(0, SubMenu::Command::LoadFile)->Tag(), 1);
        // Entries are numbered from 1, so entry index 1 carries tag 2.
        QCOMPARE(command(1, SubMenu::Command::WithdrawFromList)->Tag(), 2);
        QCOMPARE(command(1, SubMenu::Command::WithdrawFromList)->text(), QStringLiteral("Remove from list"));
        // With two entries, Erase carries tag 4.
        QCOMPARE(command(0, SubMenu::Command::EraseFileList)->Tag(), 4);

        // A cancelled Open changes nothing and writes nothing.
        QFile::remove(testsupport::preferencesFilePath());
        platform::setOpenFileHandler([](const QString&) { return std::nullopt; });
        MainMenuBar::existing()->MenuOpen->trigger();
        QCOMPARE(Recents::NbrRecents, 2);
        QVERIFY(!QFile::exists(testsupport::preferencesFilePath()));
    }

    void aPathWithALineBreakIsRefusedAndNeverWritten()
    {
        const QString x = document(QStringLiteral("Zeta/x.bef"));
        open({ x });
        const QByteArray before = testsupport::readFile(testsupport::preferencesFilePath());
        // Both files really exist, so only the line break in the name can be the reason for
        // refusal.
        for (const QString& name : { QStringLiteral("two\nlines.bef"), QStringLiteral("carriage\rreturn.bef") }) {
            const QString path = document(QStringLiteral("Zeta/") + name);
            testsupport::writeFile(path, "a real file");
            open({ path });
        }
        // The invalid-name message for each, nothing listed, nothing written.
        QCOMPARE(m_session->boxes().calls().size(), 2);
        for (const auto& call : m_session->boxes().calls()) {
            QVERIFY2(call.text.endsWith(QStringLiteral("\nInvalid name or file already exist.")), qPrintable(call.text));
            QCOMPARE(call.title, QStringLiteral("Warning !"));
            QCOMPARE(call.code, 48);
        }
        QCOMPARE(Recents::NbrRecents, 1);
        // Byte-for-byte equality shows no write happened after x was listed.
        QCOMPARE(testsupport::readFile(testsupport::preferencesFilePath()), before);
        QCOMPARE(writtenPaths(), QStringList { x });
    }

    void withdrawingTheOnlyEntryRemovesTheItem()
    {
        open({ document(QStringLiteral("Zeta/x.bef")) });
        // The only entry is withdrawn through its own submenu.
        command(0, SubMenu::Command::WithdrawFromList)->trigger();
        // With the list empty, the recent-files item leaves the File menu.
        QCOMPARE(fileMenu(), (QStringList { "Open", "Printer options...", "Quit" }));
        QCOMPARE(Recents::NbrRecents, 0);
        // The written file lists no paths either.
        QCOMPARE(writtenPaths(), QStringList());
    }

    void erasingAsksFirst_data()
    {
        // answer is queued as the confirmation box's reply. left is the number of entries expected
        // after it.
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("left");
        // The row named "No" answers 7 and keeps both entries.
        QTest::newRow("No") << 7 << 2;
        // The row named "Yes" answers 6 and clears the list.
        QTest::newRow("Yes") << 6 << 0;
    }
    void erasingAsksFirst()
    {
        QFETCH(int, answer);
        QFETCH(int, left);
        open({ document(QStringLiteral("Zeta/x.bef")), document(QStringLiteral("Alpha/y.bef")) });
        // The answer must be queued before the trigger, because the box is asked while the command
        // runs.
        m_session->boxes().queueAnswer(answer);
        command(0, SubMenu::Command::EraseFileList)->trigger();
        QCOMPARE(m_session->boxes().calls().size(), 1);
        QCOMPARE(m_session->boxes().calls().at(0).text, QStringLiteral("You really want to delete the list of recent files ?"));
        QCOMPARE(m_session->boxes().calls().at(0).title, QStringLiteral("Erase the recent files list"));
        QCOMPARE(m_session->boxes().calls().at(0).code, 52);
        QCOMPARE(Recents::NbrRecents, left);
        QCOMPARE(writtenPaths().size(), left);
        // Once the list is empty, MenuRecents is null.
        QCOMPARE(bool(Recents::MenuRecents), left > 0);
    }

    void openingAListedFile()
    {
        testsupport::writeFile(document(QStringLiteral("Gone/z.ref")), "z");
        // Sorted, Gone:z.ref comes first and Zeta:x.bef second, so entry 1 is x.
        open({ document(QStringLiteral("Zeta/x.bef")), document(QStringLiteral("Gone/z.ref")) });
        // The interface in German: the confirmation stays French.
        TolunBasic::Langage = 2;
        TolunBasic::SetLangage();

        // German is active, yet the confirmation reads "Ouverture de x.bef".
        command(1, SubMenu::Command::LoadFile)->trigger();
        QCOMPARE(m_session->boxes().calls().size(), 1);
        QCOMPARE(m_session->boxes().calls().at(0).text, QStringLiteral("Ouverture de x.bef"));

        // A file that has gone since is dropped, the list written, the user told.
        QVERIFY(QFile::remove(document(QStringLiteral("Gone/z.ref"))));
        // IndexDefaultRecent is set so that dropping the file can be seen to reset it to -1.
        Recents::IndexDefaultRecent = 0;
        // Entry 0 is z.ref, whose file was just removed.
        command(0, SubMenu::Command::LoadFile)->trigger();
        QCOMPARE(m_session->boxes().calls().size(), 2);
        // The not-found message, unlike the confirmation, is in German.
        QCOMPARE(m_session->boxes().calls().at(1).text, QStringLiteral("Datei nicht gefunden. (z.ref)."));
        QCOMPARE(Recents::NbrRecents, 1);
        QCOMPARE(Recents::IndexDefaultRecent, -1);
        // The file is rewritten with only x.
        QCOMPARE(writtenPaths(), QStringList { document(QStringLiteral("Zeta/x.bef")) });
    }

    // The commands are told apart by what they do: after a change of
    // language they read, and still work, in the new one.
    void theSubmenuFollowsTheLanguage()
    {
        open({ document(QStringLiteral("Zeta/x.bef")) });
        TolunBasic::Langage = 1;
        TolunBasic::SetLangage();
        QCOMPARE(fileMenu(), (QStringList { "Ouvrir", "Liste des fichiers récents", "[Zeta:x.bef]", "[-]",
                                 "[Efface la liste des fichiers récents]", "Mise en page...", "Quitter" }));
        // The command is found by what it does, so the lookup still works after the texts are
        // translated.
        SubMenu* withdraw = command(0, SubMenu::Command::WithdrawFromList);
        QCOMPARE(withdraw->text(), QStringLiteral("Retirer de la liste"));
        // Withdrawing still works after the change of language.
        withdraw->trigger();
        QCOMPARE(Recents::NbrRecents, 0);
    }

    void fileErrorMessages_data()
    {
        QTest::addColumn<int>("langage");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        // The English title shared by most rows.
        const QString en = QStringLiteral("Warning !");
        QTest::newRow("100") << 0 << 100 << "Prefs.txt\nDestination does not exist." << en;
        QTest::newRow("101") << 0 << 101 << "Prefs.txt\nFile not found." << en;
        QTest::newRow("102") << 0 << 102 << "Prefs.txt\nAccess denied." << en;
        QTest::newRow("103") << 0 << 103 << "Prefs.txt\nOut of memory." << en;
        QTest::newRow("104") << 0 << 104 << "Prefs.txt\nFile in use." << en;
        QTest::newRow("105") << 0 << 105 << "Prefs.txt\nInvalid name or file already exist." << en;
        // Codes outside 100 to 105 get the generic message, which names the file and the code.
        QTest::newRow("other") << 0 << 36 << "Error Read/Write. file: Prefs.txt\nUnknown error (36)." << en;
        // A negative code also gets the generic message, with its sign kept.
        QTest::newRow("negative") << 0 << -43 << "Error Read/Write. file: Prefs.txt\nUnknown error (-43)." << en;
        // Language 1 gives the French text and title.
        QTest::newRow("French") << 1 << 102 << "Prefs.txt\nAccès non autorisé." << "Attention !";
        // Language 2 gives the German text and title.
        QTest::newRow("German") << 2 << 104 << "Prefs.txt\nDatei wird verwendet." << "Warnung !";
    }
    void fileErrorMessages()
    {
        QFETCH(int, langage);
        QFETCH(int, code);
        QFETCH(QString, text);
        QFETCH(QString, title);
        TolunBasic::Langage = langage;
        // The language is set before the expected text is built, so the table's word for an
        // unknown error is the current one.
        TolunBasic::SetLangage();
        // The generic message carries the table's own word for an unknown error.
        text.replace(QStringLiteral("Unknown error"), TolunBasic::UnKnownError);
        // Prefs.txt need not exist: the box shown depends only on the code passed.
        app().TrouveFileErreur(platform::FileItem::lookup(document(QStringLiteral("Prefs.txt"))), code);
        QCOMPARE(m_session->boxes().calls().size(), 1);
        QCOMPARE(m_session->boxes().calls().at(0).text, text);
        QCOMPARE(m_session->boxes().calls().at(0).title, title);
        QCOMPARE(m_session->boxes().calls().at(0).code, 48);
    }

    void lookupsReportTheShellsCodes()
    {
        // A plain file named plain, so a path through it ends at a non-folder.
        testsupport::writeFile(document(QStringLiteral("plain")), "a file, not a folder");
        // Each path is paired with the code a lookup must report. 0 is an existing file, 101 a
        // missing file in an existing folder, 100 a missing folder or a file used as a folder. 105
        // is an empty path, an embedded NUL, or a 300-character name.
        const struct {
            QString path;
            int code;
        } cases[] = {
            { document(QStringLiteral("Zeta/x.bef")), 0 },
            { document(QStringLiteral("Zeta/missing.bef")), 101 },
            { document(QStringLiteral("NoSuchFolder/x.bef")), 100 },
            { document(QStringLiteral("plain/x.bef")), 100 },
            { QString(), 105 },
            { document(QStringLiteral("Zeta/x")) + QChar(0) + QStringLiteral(".bef"), 105 },
            { document(QString(300, QLatin1Char('n'))), 105 },
        };
        for (const auto& c : cases) {
            const platform::FileItem item = platform::FileItem::lookup(c.path);
            QCOMPARE(item.lastErrorCode(), c.code);
            // AfficheFileError() returns true only when the code is 0, and shows a box for any
            // other.
            QCOMPARE(app().AfficheFileError(item), c.code == 0);
        }
        // Every code but 0 was shown, once.
        QCOMPARE(m_session->boxes().calls().size(), int(std::size(cases)) - 1);
    }
};

ZUMBLO_TEST_MAIN_WITH(TestRecents, App)
#include "test_recents.moc"
