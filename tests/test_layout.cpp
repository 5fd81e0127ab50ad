// Every window's texts at the design's pixel sizes, and inside their controls,
// in every language.
#include "about/AppTitle.h"
#include "game/MW.h"
#include "game/TolunBug.h"
#include "game/WBilan.h"
#include "game/WHelp.h"
#include "localization/TolunBasic.h"
#include "platform/ModalShow.h"
#include "preferences/PrefsDlg.h"
#include "shell/SplashScreen.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QStyleOptionComboBox>
#include <QTextEdit>
#include <QtTest>

namespace {

// One control to check: the widget, the pixel size its font must have, and whether that font must
// be both bold and italic; that flag defaults to false and is set only for the help text and the
// splash greeting.
struct Control {
    QWidget* widget;
    int pixels;
    bool boldItalic = false;
};

// Builds the failure message from the widget's class, its window's class and the text, so a
// failing row names the dialog as well as the control.
QString describe(const QWidget& widget, const QString& text)
{
    return QStringLiteral("%1 in %2: \"%3\"").arg(widget.metaObject()->className(), widget.window()->metaObject()->className(), text);
}

// The room a pop-up menu leaves for its text, beside its arrow.
int textRoom(QComboBox& combo)
{
    // Fills a style option from the combo's own frame and editable state, so the style measures
    // the edit field as it would draw it: the width left after the frame and the arrow.
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.editable = combo.isEditable();
    option.frame = combo.hasFrame();
    return combo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo).width();
}

// Label, pop-up menu and button are each checked their own way; any other widget, such as the
// help's text edit, is only checked for its font by the caller.
void verifyFits(QWidget& widget)
{
    if (auto* label = qobject_cast<QLabel*>(&widget)) {
        const QRect room = label->contentsRect();
        // A wrapping label must hold the whole wrapped block, laid out with the label's own
        // alignment; a single-line label only needs its text's advance to fit the width.
        if (label->wordWrap()) {
            const QRect needed = label->fontMetrics().boundingRect(room, Qt::TextWordWrap | label->alignment(), label->text());
            QVERIFY2(room.contains(needed), qPrintable(describe(widget, label->text())));
        } else {
            QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= room.width(), qPrintable(describe(widget, label->text())));
        }
    } else if (auto* combo = qobject_cast<QComboBox*>(&widget)) {
        // An empty menu would pass the loop below without checking anything.
        QVERIFY(combo->count() > 0);
        for (int row = 0; row < combo->count(); ++row)
            QVERIFY2(combo->fontMetrics().horizontalAdvance(combo->itemText(row)) <= textRoom(*combo),
                qPrintable(describe(widget, combo->itemText(row))));
    } else if (auto* button = qobject_cast<QAbstractButton*>(&widget)) {
        // Text, margins and frame, as the style lays the button out.
        QVERIFY2(button->sizeHint().width() <= button->width(), qPrintable(describe(widget, button->text())));
    }
}

} // namespace

class TestLayout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { testsupport::resetGlobals(); }
    void cleanup()
    {
        // Drops the handler that the test sets for the results dialog before the globals are
        // reset.
        platform::setModalHandler(nullptr);
        testsupport::resetGlobals();
    }

    void textsFitTheirControlsAtTheDesignsPixelSizes_data()
    {
        testsupport::addLanguageRows();
    }
    void textsFitTheirControlsAtTheDesignsPixelSizes()
    {
        QFETCH(int, langage);
        MW::instance();
        // The language is set and applied before the windows are initialised and activated below,
        // so every text checked is in this row's language.
        TolunBasic::Langage = langage;
        TolunBasic::SetLangage();

        PrefsDlg& prefs = PrefsDlg::instance();
        prefs.PrefsMaxVx = 50;
        prefs.Init();

        WHelp& help = WHelp::instance();
        help.Event_Activate();

        // The widest counts a long session gives.
        TolunBug::NombreDeParties = 999;
        TolunBug::NombreDeFrelonsAbbatus = 999;
        TolunBug::NombreDeTirs = 999;
        // Answers the results dialog at once, so that showing the results does not wait for a
        // user.
        platform::setModalHandler([](QDialog&) { return 0; });
        TolunBug::ShowResult();
        WBilan& bilan = WBilan::instance();
        bilan.Event_Activate();

        SplashScreen& splash = SplashScreen::instance();
        // The greeting is given its full two-line text, as wide as the splash ever shows it.
        splash.STSplash().setText(TolunBasic::StrWelcome + QLatin1Char('\n') + about::applicationTitle(about::currentVersionText()) + QStringLiteral(" !"));
        splash.STInfos().setText(TolunBasic::StrToStart);

        const QList<Control> controls {
            { &prefs.CBUpdAtStart(), 13 },
            { &prefs.STLangage(), 11 },
            { &prefs.PPLangage(), 11 },
            { &prefs.LabelVitesse(), 9 },
            { &prefs.LabelSpeed(), 13 },
            { &prefs.LabelMin(), 13 },
            { &prefs.LabelMax(), 13 },
            { &prefs.PBOk(), 11 },
            { &prefs.PBCancel(), 11 },
            { &help.TAHelp(), 14, true },
            { &help.PBHide(), 13 },
            { &bilan.LabelNombreDeParties(), 18 },
            { &bilan.LabelNombreDeFrelonsAbattus(), 18 },
            { &bilan.LabelNombreDeTirs(), 18 },
            { &bilan.LabelScore(), 18 },
            { &bilan.PBOk(), 13 },
            { &splash.STSplash(), 18, true },
            { &splash.STInfos(), 13 },
        };
        // Each control is checked in turn, and the loop stops at the first failure.
        for (const Control& control : controls) {
            const QFont font = control.widget->font();
            const QString name = describe(*control.widget, QString());
            // In pixels, whatever the screen's dpi.
            QVERIFY2(font.pixelSize() == control.pixels, qPrintable(name));
            // The requested size is not enough: the font actually resolved must have that pixel
            // size too.
            QVERIFY2(QFontInfo(font).pixelSize() == control.pixels, qPrintable(name));
            QCOMPARE(font.bold(), control.boldItalic);
            QCOMPARE(font.italic(), control.boldItalic);
            verifyFits(*control.widget);
            // A failed check inside verifyFits returns only from that helper, so the loop has to
            // ask whether the test failed and stop there.
            if (QTest::currentTestFailed())
                return;
        }
        // The designed places: nothing was widened to make a text fit.
        QCOMPARE(prefs.STLangage().geometry(), QRect(132, 46, 143, 20));
        QCOMPARE(prefs.PBCancel().geometry(), QRect(308, 171, 80, 20));
        QCOMPARE(bilan.LabelNombreDeFrelonsAbattus().geometry(), QRect(20, 41, 265, 20));
    }
};

ZUMBLO_TEST_MAIN(TestLayout)
#include "test_layout.moc"
