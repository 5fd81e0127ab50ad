/*
 * A modal preferences dialog whose child widgets sit at fixed design rectangles set in the
 * constructor. Init runs on every show and every window activation: it refreshes the language
 * pop-up and labels, loads the slider from PrefsMaxVx, and recomputes the buttons' row and the
 * dialog's height. A language picked in the pop-up takes effect at once through FixeLangage, and
 * the slider writes PrefsMaxVx as it moves; OK and Cancel only record Ok and close. setTexts runs
 * again on each language switch.
 */
#include "preferences/PrefsDlg.h"

#include "game/GameTexts.h"
#include "game/Media.h"
#include "game/TolunBug.h"
#include "localization/AutoLangModule.h"
#include "localization/TolunBasic.h"
#include "platform/Application.h"
#include "platform/DesignFont.h"
#include "platform/GuardedConnect.h"
#include "platform/PlaceWidget.h"
#include "platform/Trunc.h"
#include "preferences/PrefsRanges.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSlider>

namespace {

constexpr int kWidth = 539;
// Page Up, Page Down or a click on the track moves the speed by 5 m/s.
constexpr int kSpeedPageStep = 5;
constexpr int kPrefsButtonWidth = 80;
// The language choice and the buttons use a smaller text, the speed a smaller one still.
constexpr int kChoicePixels = 11;
constexpr int kSpeedPixels = 9;
// The tick marks under the slider's two ends.
constexpr int kTickTop = 128;
constexpr int kTickBottom = 144;
constexpr int kTickLeftX = 50;
constexpr int kTickRightX = 332;

// For example 12 gives "12 m/s".
QString speedText(int speed)
{
    return QString::number(speed) + QStringLiteral(" m/s");
}

using platform::place;

} // namespace

// Each widget has the dialog as its Qt parent, so it is deleted with the dialog.
PrefsDlg::PrefsDlg()
    : m_cbUpdAtStart(place(new QCheckBox(QStringLiteral("Check for updates at start"), this), { 0, 14, 306, 20 }))
    , m_stLangage(place(new QLabel(this), { 132, 46, 143, 20 }))
    , m_ppLangage(place(new QComboBox(this), { 120, 68, 155, 20 }))
    , m_labelVitesse(place(new QLabel(this), { 165, 90, 57, 15 }))
    , m_slider1(place(new QSlider(Qt::Horizontal, this), { 41, 106, 301, 23 }))
    , m_labelSpeed(place(new QLabel(this), { 127, 132, 152, 20 }))
    , m_labelMin(place(new QLabel(this), { 20, 141, 57, 20 }))
    , m_labelMax(place(new QLabel(this), { 308, 141, 57, 20 }))
    , m_imageWell1(place(new QLabel(this), { 376, 14, 128, 128 }))
    , m_pbOk(place(new QPushButton(this), { 132, 171, kPrefsButtonWidth, 20 }))
    , m_pbCancel(place(new QPushButton(this), { 308, 171, kPrefsButtonWidth, 20 }))
{
    // Movable, modal, not resizable, no close box: OK or Cancel ends it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    // A starting height only: Init replaces it with one derived from the buttons' position.
    setFixedSize(kWidth, 211);

    platform::setDesignFont(*this, platform::kSystemFontPixels);
    platform::setDesignFont(*m_stLangage, kChoicePixels);
    platform::setDesignFont(*m_ppLangage, kChoicePixels);
    platform::setDesignFont(*m_labelVitesse, kSpeedPixels);
    platform::setDesignFont(*m_pbOk, kChoicePixels);
    platform::setDesignFont(*m_pbCancel, kChoicePixels);
    m_stLangage->setAlignment(Qt::AlignCenter);
    m_labelVitesse->setAlignment(Qt::AlignCenter);
    m_labelSpeed->setAlignment(Qt::AlignCenter);

    m_slider1->setRange(PrefsRanges::kMinSpeed, PrefsRanges::kMaxSpeed);
    m_slider1->setSingleStep(1);
    m_slider1->setPageStep(kSpeedPageStep);
    // With tracking on, valueChanged fires during a drag, so the label and PrefsMaxVx follow the
    // thumb.
    m_slider1->setTracking(true);

    if (const QPixmap* icon = Media::Icon128())
        m_imageWell1->setPixmap(*icon);
    m_imageWell1->setScaledContents(true);

    m_pbOk->setDefault(true);
    m_pbOk->setAutoDefault(true);
    // Cancel never takes over the default role on focus, so Enter keeps meaning OK.
    m_pbCancel->setAutoDefault(false);

    platform::bind(m_pbOk, &QPushButton::clicked, this, [this] { PBOk_Action(); });
    platform::bind(m_pbCancel, &QPushButton::clicked, this, [this] { PBCancel_Action(); });
    platform::bind(m_slider1, &QSlider::valueChanged, this, [this](int value) { Slider1_ValueChanged(value); });
    // Only a user's pick: filling and selecting the rows from code is no choice.
    platform::bind(m_ppLangage, &QComboBox::activated, this, [this](int row) { PPLangage_Change(row); });

    setTexts();
    // The dialog is the connection's context, so the connection ends when the dialog is destroyed.
    connect(&TolunBasic::languageSwitch(), &TolunBasic::LanguageSwitch::switched, this, [this] { setTexts(); });
}

void PrefsDlg::setTexts()
{
    m_pbOk->setText(TolunBasic::StrOk);
    m_pbCancel->setText(TolunBasic::StrCancel);
    // When no texts are found for the code, the speed label keeps its previous text.
    if (const GameTexts* texts = game::gameTextsFor(TolunBasic::Langage))
        m_labelSpeed->setText(texts->labelSpeed);
}

void PrefsDlg::Init()
{
    // Only the heights change, to the shared button height; the design widths stay.
    m_ppLangage->resize(m_ppLangage->width(), TolunBasic::PBHeight);
    m_pbOk->resize(m_pbOk->width(), TolunBasic::PBHeight);
    m_pbCancel->resize(m_pbCancel->width(), TolunBasic::PBHeight);
    AutoLangModule::SetPrefsLangage(*m_ppLangage);
    setWindowTitle(TolunBasic::PrefsDlgTitle);
    setLangageLabel();

    // Centres the check box in the space left of the icon: an icon at x 376 and a box 306 wide
    // give x 35.
    m_cbUpdAtStart->move(platform::trunc((m_imageWell1->x() - m_cbUpdAtStart->width()) / 2.0), 14);
    m_cbUpdAtStart->setVisible(true);
    m_labelMin->setText(speedText(PrefsRanges::kMinSpeed));
    m_labelMax->setText(speedText(PrefsRanges::kMaxSpeed));
    // The speed the player has set but not confirmed yet: Init runs again
    // whenever the dialog becomes active.
    m_slider1->setValue(PrefsMaxVx);
    // QSlider::setValue clamps to its range and, if the value changed, calls Slider1_ValueChanged,
    // which writes the clamped speed back to PrefsMaxVx.
    m_labelVitesse->setText(speedText(m_slider1->value()));

    // With the design values, 141 + 20 + 10 = 171, and a 20-pixel button row gives a height of
    // 211.
    const int buttonsTop = m_labelMin->y() + m_labelMin->height() + 10;
    m_pbOk->move(m_pbOk->x(), buttonsTop);
    m_pbCancel->move(m_pbCancel->x(), buttonsTop);
    setFixedSize(width(), buttonsTop + m_pbOk->height() + 20);
}

void PrefsDlg::FixeLangage()
{
    TolunBasic::SetLangage();
    setWindowTitle(TolunBasic::PrefsDlgTitle);
    AutoLangModule::SetPrefsLangage(*m_ppLangage);
    // Read from the table when the dialog opens; the switch does not set it.
    setLangageLabel();
}

void PrefsDlg::setLangageLabel()
{
    m_stLangage->setText(TolunBasic::STLangageText);
}

void PrefsDlg::SelectUnit()
{
}

void PrefsDlg::PBOk_Action()
{
    Ok = true;
    QDialog::accept();
}

void PrefsDlg::PBCancel_Action()
{
    Ok = false;
    // The qualified call skips this class's reject override, which calls back here and would
    // otherwise recurse without end.
    QDialog::reject();
}

void PrefsDlg::reject()
{
    // Escape acts as the Cancel button.
    PBCancel_Action();
}

void PrefsDlg::PPLangage_Change(int row)
{
    // A negative row means no entry, so nothing changes.
    if (row < 0)
        return;
    // Row 0 is the automatic choice; any other row r selects code r - 1, so row 2 gives code 1.
    if (row == 0) {
        AutoLangModule::Automatic = true;
        TolunBasic::Langage = AutoLangModule::systemLangage();
    } else {
        AutoLangModule::Automatic = false;
        TolunBasic::Langage = row - 1;
    }
    FixeLangage();
}

void PrefsDlg::Slider1_ValueChanged(int value)
{
    // Stored at once rather than on OK, so that Init, which runs again on every activation,
    // restores the slider to this value instead of an older one.
    PrefsMaxVx = value;
    m_labelVitesse->setText(speedText(value));
}

bool PrefsDlg::event(QEvent* event)
{
    // Runs Init each time the dialog becomes the active window, after which the event still goes
    // to QDialog.
    if (event->type() == QEvent::WindowActivate)
        platform::runGuarded([this] { Init(); });
    return QDialog::event(event);
}

void PrefsDlg::showEvent(QShowEvent* event)
{
    // Init runs before the base class's showEvent, so the layout and the height are set as the
    // dialog appears.
    platform::runGuarded([this] { Init(); });
    QDialog::showEvent(event);
}

void PrefsDlg::paintEvent(QPaintEvent* event)
{
    // The ticks are drawn after the base paint so that they lie over the background: one-pixel
    // black lines at x 50 and 332, from y 128 to 144.
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawLine(kTickLeftX, kTickTop, kTickLeftX, kTickBottom);
    painter.drawLine(kTickRightX, kTickTop, kTickRightX, kTickBottom);
}
