// The about box: its texts in the three languages, its layout, its links.
#include "about/AboutDlg.h"
#include "about/AppTitle.h"
#include "about/LabelFit.h"
#include "about/LinkLabel.h"
#include "game/MainMenuBar.h"
#include "localization/TolunBasic.h"
#include "platform/MessageBox.h"
#include "platform/ModalShow.h"
#include "platform/UrlOpener.h"
#include "shell/App.h"
#include "tests/support/AppSession.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestSupport.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSysInfo>
#include <QTextEdit>
#include <QtTest>

// Each case gets a fresh AppSession in init and drops it in cleanup. Link opening is replaced by a
// recorder that appends each address to m_opened.
class TestAbout : public QObject {
    Q_OBJECT
private:
    App& app() { return *App::instance(); }
    // Rebuilt per case; its boxes() yields the message boxes recorded during the case.
    std::unique_ptr<testsupport::AppSession> m_session;
    QStringList m_opened;

    // The order matters: the language global is set and applied before Init, so Init reads the
    // texts of that language.
    AboutDlg& aboutIn(int langage)
    {
        TolunBasic::Langage = langage;
        TolunBasic::SetLangage();
        AboutDlg& about = AboutDlg::instance();
        about.Init();
        return about;
    }

    // The nine text labels checked for fit. The Ok button and the description are left out, and
    // the button is checked on its own.
    static QList<QLabel*> labels(AboutDlg& about)
    {
        return { &about.STLocalIP(), &about.STVersion(), &about.STCopyright(), &about.STUpdate(), &about.STURL(),
            &about.STemailTo(), &about.STmailName(), &about.STSystem(), &about.STSystemName() };
    }

private Q_SLOTS:
    // The handler returns true, so every link counts as opened and no warning box follows. The
    // placeholder address is the one the English, French and German ip rows expect after their
    // prefixes.
    void init()
    {
        m_session = std::make_unique<testsupport::AppSession>();
        m_opened.clear();
        platform::setUrlHandler([this](const QString& address) {
            m_opened.append(address);
            return true;
        });
        app().IPAdress = QStringLiteral("???.???.???.???");
    }
    // Handlers are cleared before the session goes, since some cases install their own modal or
    // URL handler.
    void cleanup()
    {
        platform::setUrlHandler(nullptr);
        platform::setModalHandler(nullptr);
        m_session.reset();
    }

    // The expected numbers are the English layout. The Ok button is centred: (342 - 80) / 2 = 131.
    // The 128-pixel picture is centred too: (342 - 128) / 2 = 107.
    void initLaysTheBoxOut()
    {
        AboutDlg& about = aboutIn(0);
        QCOMPARE(about.STemailTo().y(), 377);
        QCOMPARE(about.STmailName().y(), 395);
        QCOMPARE(about.STSystem().y(), 420);
        QCOMPARE(about.STSystemName().y(), 445);
        QCOMPARE(about.PBOk().geometry(), QRect(131, 477, 80, 20));
        QCOMPARE(about.size(), QSize(342, 517));
        // Not resizable.
        QCOMPARE(about.minimumSize(), about.maximumSize());
        QCOMPARE(about.ImageWell1().geometry(), QRect(107, 15, 128, 128));
        QVERIFY(!about.ImageWell1().pixmap().isNull());
    }

    // The German version row expects "Version" followed directly by the version text, with no
    // space. The German description has 5 lines against 4 for the others.
    void texts_data()
    {
        QTest::addColumn<int>("langage");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("ip");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("update");
        QTest::addColumn<QString>("emailTo");
        QTest::addColumn<int>("aboutLines");

        const QString version = about::longVersionText();
        QTest::newRow("English") << 0 << QStringLiteral("About Zumblo...") << QStringLiteral("Local IP adress:???.???.???.???")
                                 << QStringLiteral("Version ") + version << QStringLiteral("For updates, visit the site:")
                                 << QStringLiteral("Suggestions and comments, write to:") << 4;
        QTest::newRow("French") << 1 << QStringLiteral("À propos de Zumblo...") << QStringLiteral("Adresse IP locale:???.???.???.???")
                                << QStringLiteral("Version ") + version << QStringLiteral("Pour les mises à jour visiter le site:")
                                << QStringLiteral("Suggestions et remarques, écrivez à:") << 4;
        QTest::newRow("German") << 2 << QStringLiteral("Über Zumblo...") << QStringLiteral("lokale IP-Adresse:???.???.???.???")
                                << QStringLiteral("Version") + version << QStringLiteral("Für die Aktualisierung besuchen der Website:")
                                << QStringLiteral("Anregungen und Anmerkungen schreiben Sie bitte an:") << 5;
    }
    void texts()
    {
        QFETCH(int, langage);
        QFETCH(QString, title);
        QFETCH(QString, ip);
        QFETCH(QString, version);
        QFETCH(QString, update);
        QFETCH(QString, emailTo);
        QFETCH(int, aboutLines);

        AboutDlg& about = aboutIn(langage);
        QCOMPARE(about.windowTitle(), title);
        QCOMPARE(about.STLocalIP().text(), ip);
        QCOMPARE(about.STVersion().text(), version);
        QCOMPARE(about.STUpdate().text(), update);
        QCOMPARE(about.STemailTo().text(), emailTo);
        QCOMPARE(about.STmailName().text(), TolunBasic::STmailName);
        QCOMPARE(about.STCopyright().text(), TolunBasic::STCopyrightText);
        QCOMPARE(about.STURL().text(), QStringLiteral("Orlentis"));
        QCOMPARE(about.EFAbout().toPlainText(), TolunBasic::AboutStr);
        // Splitting on newlines gives one more part than there are line breaks, so 4 lines means 3
        // breaks.
        const QStringList lines = about.EFAbout().toPlainText().split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), aboutLines);
        // In German the third line, at index 2, is the blank one.
        if (langage == 2)
            QVERIFY(lines.at(2).isEmpty());
        QCOMPARE(about.STSystem().text(), QSysInfo::prettyProductName());
        // Only containment is checked, since the label shows more than the kernel version.
        QVERIFY(about.STSystemName().text().contains(QSysInfo::kernelVersion()));
        QCOMPARE(about.PBOk().text(), QStringLiteral("Ok"));
    }

    // Init runs once in English, then French is applied without a second Init.
    void theLanguageSwitchSetsTheMailLabelsAtOnce()
    {
        AboutDlg& about = aboutIn(0);
        TolunBasic::Langage = 1;
        TolunBasic::SetLangage();
        // No Init in between: the switch itself set them.
        QCOMPARE(about.STemailTo().text(), QStringLiteral("Suggestions et remarques, écrivez à:"));
        QVERIFY(!about.STmailName().text().isEmpty());
        // The window title waits for the next opening.
        QCOMPARE(about.windowTitle(), QStringLiteral("About Zumblo..."));
    }

    void everyLabelFitsItsText_data()
    {
        testsupport::addLanguageRows();
    }
    // Each label's failure message carries its text and pixel size, so a failing language shows
    // which label overflowed.
    void everyLabelFitsItsText()
    {
        QFETCH(int, langage);
        // The longest address the box may show.
        app().IPAdress = QStringLiteral("255.255.255.255");
        AboutDlg& about = aboutIn(langage);
        // A 4-pixel margin on each side: for the 342-wide box, labels must lie between x 4 and
        // 337.
        const QRect inside = about.rect().adjusted(4, 0, -4, 0);
        for (QLabel* label : labels(about)) {
            const QString what = label->text() + QStringLiteral(" (") + QString::number(label->font().pixelSize()) + QStringLiteral(" px)");
            QVERIFY2(about::labelFits(*label), qPrintable(what));
            QVERIFY2(inside.contains(label->geometry()), qPrintable(what));
            // Readable: never shrunk below 10 pixels.
            QVERIFY2(label->font().pixelSize() >= 10, qPrintable(what));
        }
        // The Ok button's text must be narrower than the button itself.
        QVERIFY(about.PBOk().fontMetrics().horizontalAdvance(about.PBOk().text()) < about.PBOk().width());
    }

    void aTextTooLongForTheBoxShrinksButStaysInside()
    {
        AboutDlg& about = aboutIn(0);
        QLabel& label = about.STSystemName();
        label.setText(QStringLiteral("Linux 6.1.0-28-cloud-amd64-with-a-very-long-local-version-suffix"));
        // Left 20 and width 302 leave 20 pixels on each side of the 342-wide box. The label
        // shrinks its font instead of moving down from y 445.
        about::fitLabel(label, 20, 302, AboutDlg::kTextPixelSize);
        QVERIFY(label.font().pixelSize() < AboutDlg::kTextPixelSize);
        QVERIFY(about.rect().contains(label.geometry()));
        QCOMPARE(label.y(), 445);
        // A short text goes back to its design place and size.
        label.setText(QStringLiteral("Linux 6.1"));
        about::fitLabel(label, 20, 302, AboutDlg::kTextPixelSize);
        QCOMPARE(label.geometry(), QRect(20, 445, 302, 20));
        QCOMPARE(label.font().pixelSize(), AboutDlg::kTextPixelSize);
    }

    // After show, so the cursors and palette of the link labels are in effect.
    void theLinksOpenTheSiteAndTheMail()
    {
        AboutDlg& about = aboutIn(0);
        about.show();
        QCOMPARE(about.STURL().cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(about.STmailName().cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(about.STURL().palette().color(QPalette::WindowText), QColor(0, 0, 255));
        QVERIFY(about.STmailName().font().underline());

        QTest::mouseClick(&about.STURL(), Qt::LeftButton);
        QTest::mouseClick(&about.STmailName(), Qt::LeftButton);
        // The header above the address is not a link: clicking it adds nothing, so only two
        // addresses are recorded.
        QTest::mouseClick(&about.STemailTo(), Qt::LeftButton);
        QCOMPARE(m_opened, (QStringList { TolunBasic::VardoSiteURL, TolunBasic::VardoSiteMail }));
        QVERIFY(TolunBasic::VardoSiteMail.startsWith(QStringLiteral("mailto:")));
        QVERIFY(TolunBasic::VardoSiteURL.endsWith(QStringLiteral("/index.html")));
    }

    // With no program for a link, a box holds its address, in the language in force.
    void aLinkNoProgramOpensShowsItsAddress_data()
    {
        testsupport::addLanguageRows();
    }
    // Each of the three language rows repeats the same two clicks.
    void aLinkNoProgramOpensShowsItsAddress()
    {
        QFETCH(int, langage);
        const QStringList headers { "No program could open this address:", "Aucun programme n'a pu ouvrir cette adresse :",
            "Kein Programm konnte diese Adresse öffnen:" };
        const QStringList titles { "Warning !", "Attention !", "Warnung !" };
        // Returning false takes the path where no program opened the link.
        platform::setUrlHandler([this](const QString& address) {
            m_opened.append(address);
            return false;
        });
        AboutDlg& about = aboutIn(langage);
        about.show();
        QTest::mouseClick(&about.STURL(), Qt::LeftButton);
        QTest::mouseClick(&about.STmailName(), Qt::LeftButton);
        QCOMPARE(m_opened, (QStringList { TolunBasic::VardoSiteURL, TolunBasic::VardoSiteMail }));

        const auto& calls = m_session->boxes().calls();
        QCOMPARE(calls.size(), 2);
        // The box text is the language's header, a newline, then the address.
        QCOMPARE(calls.at(0).text, headers.at(langage) + "\n" + TolunBasic::VardoSiteURL);
        QCOMPARE(calls.at(1).text, headers.at(langage) + "\n" + TolunBasic::VardoSiteMail);
        for (const auto& call : calls) {
            // Every box carries code 48 and the title of the language in force.
            QCOMPARE(call.code, 48);
            QCOMPARE(call.title, titles.at(langage));
        }
    }

    // The real box lets the address be selected, so that it can be copied.
    void theAddressInTheBoxCanBeSelected()
    {
        // With the recording box handler removed, the real QMessageBox is built and reaches the
        // modal handler instead.
        platform::setUrlHandler([](const QString&) { return false; });
        platform::setMessageBoxHandler(nullptr);
        QString shown;
        Qt::TextInteractionFlags flags;
        platform::setModalHandler([&](QDialog& dialog) {
            if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
                shown = box->text();
                // qt_msgbox_label is the object name Qt gives the box's text label.
                if (const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
                    flags = label->textInteractionFlags();
            }
            // Answering Ok lets the click return without a real modal loop.
            return int(QMessageBox::Ok);
        });
        AboutDlg& about = aboutIn(0);
        about.show();
        QTest::mouseClick(&about.STURL(), Qt::LeftButton);
        QVERIFY(shown.endsWith(TolunBasic::VardoSiteURL));
        QVERIFY(flags.testFlag(Qt::TextSelectableByMouse));
    }

    // The box must be exposed before focus and key events can reach it.
    void returnClosesTheBox()
    {
        AboutDlg& about = aboutIn(0);
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        // Return goes to the Ok button, not into the editable description.
        QCOMPARE(QApplication::focusWidget(), &about.PBOk());
        // The description is kept so it can be compared after Return, to show the key did not edit
        // it.
        const QString description = about.EFAbout().toPlainText();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(!about.isVisible());
        QCOMPARE(about.EFAbout().toPlainText(), description);
    }

    // The full start-up runs first, so the menu bar and its About command exist.
    void theAboutCommandShowsTheBoxModally()
    {
        testsupport::launchApp();
        QStringList shown;
        // Shows the dialog before reading its title, then hides it and returns 0 in place of a
        // modal loop.
        platform::setModalHandler([&](QDialog& dialog) {
            shown.append(dialog.metaObject()->className());
            dialog.show();
            const QString title = dialog.windowTitle();
            shown.append(title);
            dialog.hide();
            return 0;
        });
        // German is applied after start-up, so the German title shows that the command re-inits
        // the box in the language in force.
        TolunBasic::Langage = 2;
        TolunBasic::SetLangage();
        QAction* about = MainMenuBar::existing()->AideApropos;
        QCOMPARE(about->shortcut(), QKeySequence(QStringLiteral("Ctrl+:")));
        about->trigger();
        QCOMPARE(shown, (QStringList { QStringLiteral("AboutDlg"), QStringLiteral("Über Zumblo...") }));
        // The action handler reports true once it has shown the box.
        QVERIFY(app()._AideApropos_Action());
    }
};

ZUMBLO_TEST_MAIN_WITH(TestAbout, App)
#include "test_about.moc"
