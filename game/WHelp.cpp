/*
 * Builds the fixed-size help dialog: a read-only text area with its vertical scroll bar always
 * shown and a button that hides the dialog, centred on the primary screen when built. Each
 * activation sets the button's height, and each showing ties the dialog's window to the main
 * window's.
 */
#include "game/WHelp.h"

#include "game/MW.h"
#include "localization/TolunBasic.h"
#include "platform/Application.h"
#include "platform/DesignFont.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QWindow>

namespace {
constexpr QSize kHelpSize { 600, 231 };
constexpr int kHelpTextPixelSize = 14;
}

WHelp::WHelp()
    : m_taHelp(new QTextEdit(this))
    , m_pbHide(new QPushButton(this))
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(kHelpSize);

    m_taHelp->setGeometry(20, 14, 560, 165);
    m_taHelp->setReadOnly(true);
    m_taHelp->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    platform::setDesignFont(*this, platform::kSystemFontPixels);
    // Set after the dialog's own font, so the text area keeps its 14-pixel size rather than the
    // dialog's system size.
    platform::setDesignFont(*m_taHelp, kHelpTextPixelSize, true, true);
    QPalette palette = m_taHelp->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    m_taHelp->setPalette(palette);

    m_pbHide->setGeometry(213, 191, 174, 20);
    m_pbHide->setDefault(true);
    connect(m_pbHide, &QPushButton::clicked, this, &QWidget::hide);

    // Without a primary screen the dialog keeps the position the window system gives it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void WHelp::Event_Activate()
{
    m_pbHide->resize(m_pbHide->width(), TolunBasic::PBHeight);
}

void WHelp::showEvent(QShowEvent* event)
{
    // Stay in front of the main window, as a palette does, when it is raised.
    if (MW::exists() && windowHandle() && MW::instance().windowHandle())
        windowHandle()->setTransientParent(MW::instance().windowHandle());
    QDialog::showEvent(event);
}

bool WHelp::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        platform::runGuarded([this] { Event_Activate(); });
    return QDialog::event(event);
}
