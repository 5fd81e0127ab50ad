/*
 * Builds the about box's widgets at fixed design places, then fills and lays them out again each
 * time the box is shown or becomes active. The constructor sets the styles, the system texts and
 * the signal links, and sets the contact texts now and on each language switch. Init, run guarded
 * from showEvent and from WindowActivate, writes the localized texts, stacks the lower labels one
 * below another, sizes the box to end below the Ok button, and then fits each label to its text. A
 * press on either link opens its address, or shows it in a caution box when no program takes it.
 */
#include "about/AboutDlg.h"

#include "about/AppTitle.h"
#include "about/LabelFit.h"
#include "about/LinkLabel.h"
#include "about/SystemTexts.h"
#include "game/Media.h"
#include "localization/ShellTexts.h"
#include "localization/TolunBasic.h"
#include "platform/Application.h"
#include "platform/GuardedConnect.h"
#include "platform/MessageBox.h"
#include "platform/PlaceWidget.h"
#include "platform/UrlOpener.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

#include <array>

namespace {

constexpr QColor kTextColour { 0x00, 0x00, 0x00 };
constexpr QColor kAboutBackground { 0xCB, 0xFC, 0xEA };
constexpr int kAboutButtonWidth = 80;

// Where each label was designed; Init and the fitting start from here.
struct LabelPlace {
    int left;
    int width;
};
// kWide and kNarrow both centre on x 171 (20 + 302 / 2, 41 + 260 / 2), half the box's 342-pixel
// width; kSystem centres on 175, so its label can grow only to 2 * (342 - 8 - 175) = 318 pixels.
constexpr LabelPlace kWide { 20, 302 };
constexpr LabelPlace kNarrow { 41, 260 };
constexpr LabelPlace kSystem { 28, 294 };

using platform::place;

// Centred text in kTextColour, set through the palette's WindowText role.
QLabel* label(QWidget* parent, QRect geometry)
{
    auto* result = place(new QLabel(parent), geometry);
    result->setAlignment(Qt::AlignCenter);
    QPalette palette = result->palette();
    palette.setColor(QPalette::WindowText, kTextColour);
    result->setPalette(palette);
    return result;
}

// Unlike label(), the text colour is left alone so LinkLabel keeps its own link colour.
LinkLabel* link(QWidget* parent, QRect geometry)
{
    auto* result = place(new LinkLabel(parent), geometry);
    result->setAlignment(Qt::AlignCenter);
    return result;
}

} // namespace

// These rectangles are the design places: Init later moves the lower labels and the button down
// the box, and fitLabel later resets each label's left edge and width.
AboutDlg::AboutDlg()
    : m_imageWell1(place(new QLabel(this), { 107, 15, 128, 128 }))
    , m_stLocalIP(label(this, { 20, 155, 302, 20 }))
    , m_stVersion(label(this, { 20, 178, 302, 20 }))
    , m_stCopyright(label(this, { 20, 200, 302, 20 }))
    , m_efAbout(place(new QTextEdit(this), { 20, 234, 302, 89 }))
    , m_stUpdate(label(this, { 41, 335, 260, 20 }))
    , m_stURL(link(this, { 41, 357, 260, 20 }))
    , m_stEmailTo(label(this, { 20, 376, 302, 20 }))
    , m_stMailName(link(this, { 41, 395, 260, 20 }))
    , m_stSystem(label(this, { 28, 419, 294, 20 }))
    , m_stSystemName(label(this, { 20, 440, 302, 20 }))
    , m_pbOk(place(new QPushButton(QStringLiteral("Ok"), this), { 131, 487, kAboutButtonWidth, 20 }))
{
    // A close box, no resizing.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // A first size only, since Init sets the real height before each show.
    setFixedSize(kWidth, kDesignHeight);

    // With no icon the well stays empty; scaled contents stretch any icon to the 128 by 128 well.
    if (const QPixmap* icon = Media::Icon128())
        m_imageWell1->setPixmap(*icon);
    m_imageWell1->setScaledContents(true);

    m_efAbout->setFrameShape(QFrame::StyledPanel);
    m_efAbout->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_efAbout->setAcceptRichText(true);
    QPalette aboutPalette = m_efAbout->palette();
    aboutPalette.setColor(QPalette::Base, kAboutBackground);
    aboutPalette.setColor(QPalette::Text, kTextColour);
    m_efAbout->setPalette(aboutPalette);
    QFont aboutFont = m_efAbout->font();
    aboutFont.setPixelSize(kTextPixelSize);
    m_efAbout->setFont(aboutFont);

    m_stURL->setText(QStringLiteral("Orlentis"));
    // Read once: the system does not change while the game runs.
    m_stSystem->setText(SystemTexts::systemVersion());
    m_stSystemName->setText(SystemTexts::systemName());

    QFont buttonFont = m_pbOk->font();
    buttonFont.setPixelSize(kTextPixelSize);
    m_pbOk->setFont(buttonFont);
    // Both flags together make Return press Ok.
    m_pbOk->setDefault(true);
    m_pbOk->setAutoDefault(true);

    // The labels are laid out by Init, before each show: start-up, which
    // makes the box to give it its texts, measures none of them.

    platform::bind(m_pbOk, &QPushButton::clicked, this, [this] { PBOk_Action(); });
    platform::bind(m_stURL, &LinkLabel::pressed, this, [this] { STURL_MouseDown(); });
    platform::bind(m_stMailName, &LinkLabel::pressed, this, [this] { STmailName_MouseDown(); });

    // Runs once here so the texts are present before any language switch; the connection's context
    // is this box, so Qt drops it when the box is destroyed.
    setContactTexts();
    connect(&TolunBasic::languageSwitch(), &TolunBasic::LanguageSwitch::switched, this, [this] { setContactTexts(); });
}

void AboutDlg::setContactTexts()
{
    m_stMailName->setText(TolunBasic::STmailName);
    // When no shell texts exist for the language, the label keeps its previous text.
    if (const ShellTexts* texts = localization::shellTextsFor(TolunBasic::Langage))
        m_stEmailTo->setText(texts->STemailTo);
}

void AboutDlg::Init()
{
    m_stCopyright->setText(TolunBasic::STCopyrightText);
    setWindowTitle(TolunBasic::AboutDlgTitle + QStringLiteral("Zumblo") + QStringLiteral("..."));
    m_stVersion->setText(TolunBasic::STVersionText + about::longVersionText());
    // LocalAddress may be unset, and then the label ends with the colon.
    m_stLocalIP->setText(TolunBasic::STLocalIPText + QStringLiteral(":") + (LocalAddress ? LocalAddress() : QString()));
    m_stUpdate->setText(TolunBasic::STUpdateText);
    m_efAbout->setPlainText(TolunBasic::AboutStr);
    m_pbOk->resize(m_pbOk->width(), TolunBasic::PBHeight);
    m_stEmailTo->setVisible(true);
    m_stEmailTo->setEnabled(true);
    m_stMailName->setVisible(true);
    m_stMailName->setEnabled(true);

    // Each y comes from the one above, so the order matters: with the URL at 357, the address
    // label goes to 377, the mail name to 395, the system label to 420, the system name to 445 and
    // Ok to 477; with a 20-pixel button the box becomes 517 high.
    m_stEmailTo->move(m_stEmailTo->x(), m_stURL->y() + 20);
    m_stMailName->move(m_stMailName->x(), m_stEmailTo->y() + 18);
    m_stSystem->move(m_stSystem->x(), m_stMailName->y() + m_stMailName->height() + 5);
    m_stSystemName->move(m_stSystemName->x(), m_stSystem->y() + m_stSystem->height() + 5);
    m_pbOk->move(m_pbOk->x(), m_stSystemName->y() + 32);
    setFixedSize(width(), m_pbOk->y() + m_pbOk->height() + 20);

    // Runs after the texts are set, since fitting measures them; fitLabel keeps each label's y.
    fitLabels();
}

void AboutDlg::fitLabels()
{
    // Each design place must match the constructor's rectangle for that label.
    const std::array<std::pair<QLabel*, LabelPlace>, 9> labels { {
        { m_stLocalIP, kWide },
        { m_stVersion, kWide },
        { m_stCopyright, kWide },
        { m_stUpdate, kNarrow },
        { m_stURL, kNarrow },
        { m_stEmailTo, kWide },
        { m_stMailName, kNarrow },
        { m_stSystem, kSystem },
        { m_stSystemName, kWide },
    } };
    // Each fit starts again from kTextPixelSize, so a font shrunk on an earlier show can grow back
    // for a shorter text.
    for (const auto& [label, designed] : labels)
        about::fitLabel(*label, designed.left, designed.width, kTextPixelSize);
}

void AboutDlg::PBOk_Action()
{
    // Closes the box with the Accepted result.
    accept();
}

void AboutDlg::STURL_MouseDown()
{
    openLink(TolunBasic::VardoSiteURL);
}

void AboutDlg::STmailName_MouseDown()
{
    openLink(TolunBasic::VardoSiteMail);
}

void AboutDlg::openLink(const QString& address)
{
    // With no browser or mail program the click would seem to do nothing:
    // the user gets the address, to copy.
    if (!platform::openUrl(address))
        platform::msgBox(TolunBasic::StrNoProgramForLink + QLatin1Char('\n') + address, platform::CautionIcon, TolunBasic::WarningTitle());
}

bool AboutDlg::event(QEvent* event)
{
    // Activation redoes the texts and layout, so the box shows the current language when it comes
    // to the front again.
    if (event->type() == QEvent::WindowActivate)
        platform::runGuarded([this] { Init(); });
    return QDialog::event(event);
}

void AboutDlg::showEvent(QShowEvent* event)
{
    // Runs before the base show, so the box is laid out before it appears.
    platform::runGuarded([this] { Init(); });
    // Return belongs to the Ok button, not to the editable description.
    m_pbOk->setFocus(Qt::OtherFocusReason);
    QDialog::showEvent(event);
}
