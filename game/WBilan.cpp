/*
 * Builds the fixed-size modal score dialog with four centred labels and an OK button. Each
 * activation sets the button's height and text, re-centres it and clears IsOk; the button sets
 * IsOk and hides the dialog.
 */
#include "game/WBilan.h"

#include "localization/TolunBasic.h"
#include "platform/Application.h"
#include "platform/DesignFont.h"
#include "platform/GuardedConnect.h"
#include "platform/Trunc.h"

#include <QLabel>
#include <QPushButton>

namespace {

constexpr QSize kBilanSize { 322, 182 };
constexpr int kBilanTextPixelSize = 18;

QLabel* makeLabel(QWidget* parent, QRect geometry, QColor colour, const QString& text = {})
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignCenter);
    platform::setDesignFont(*label, kBilanTextPixelSize);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

} // namespace

WBilan::WBilan()
    : m_pbOk(new QPushButton(this))
{
    // Title bar only: the customize hint drops the window system's other title-bar buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(kBilanSize);
    setModal(true);
    platform::setDesignFont(*this, platform::kSystemFontPixels);

    m_pbOk->setGeometry(110, 142, 120, 20);
    // Default, so Return presses OK.
    m_pbOk->setDefault(true);
    platform::bind(m_pbOk, &QPushButton::clicked, this, [this] { PBOk_Action(); });

    m_labelParties = makeLabel(this, { 70, 14, 215, 20 }, Qt::black);
    m_labelAbattus = makeLabel(this, { 20, 41, 265, 20 }, Qt::black);
    m_labelTirs = makeLabel(this, { 70, 69, 215, 20 }, Qt::black);
    // A sample line, shown until a score is first computed.
    m_labelScore = makeLabel(this, { 70, 97, 215, 20 }, QColor(0xFF, 0x00, 0x00), QStringLiteral("Votre score: 100"));
}

void WBilan::Event_Activate()
{
    m_pbOk->resize(m_pbOk->width(), TolunBasic::PBHeight);
    m_pbOk->setText(TolunBasic::StrOk);
    // Centred horizontally: a 120-pixel button in the 322-pixel dialog goes to x 101.
    m_pbOk->move(platform::trunc((width() - m_pbOk->width()) / 2.0), m_pbOk->y());
    // Cleared at each activation, so IsOk afterwards tells whether this showing ended by the OK
    // button.
    IsOk = false;
}

void WBilan::PBOk_Action()
{
    IsOk = true;
    // Hiding ends the modal showing.
    hide();
}

bool WBilan::event(QEvent* event)
{
    // The activation step runs before the dialog's own handling of the event.
    if (event->type() == QEvent::WindowActivate)
        platform::runGuarded([this] { Event_Activate(); });
    return QDialog::event(event);
}
