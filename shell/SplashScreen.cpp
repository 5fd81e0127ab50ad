#include "shell/SplashScreen.h"

#include "game/MW.h"
#include "game/Media.h"
#include "game/WHelp.h"
#include "platform/Application.h"
#include "platform/DesignFont.h"
#include "platform/Waits.h"

#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>

#include <algorithm>

using namespace std::chrono_literals;

namespace {

constexpr int kWelcomePixelSize = 18;

// White on a photograph: a soft shadow keeps it readable.
void addShadow(QLabel& label)
{
    if (label.graphicsEffect())
        return;
    auto* shadow = new QGraphicsDropShadowEffect(&label);
    shadow->setBlurRadius(6);
    shadow->setOffset(1, 1);
    shadow->setColor(QColor(0, 0, 0, 200));
    label.setGraphicsEffect(shadow);
}

QLabel* whiteLabel(QWidget* parent, QRect geometry)
{
    auto* label = new QLabel(parent);
    label->setGeometry(geometry);
    label->setAttribute(Qt::WA_TranslucentBackground);
    addShadow(*label);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    return label;
}

} // namespace

SplashScreen::SplashScreen()
    : m_timerSplash(platform::waits().splashTime, platform::Timer::Mode::Single, [this] { TimerSplash_Action(); })
{
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    // No title bar shows it; it names the window for the desktop and its tools.
    setWindowTitle(QStringLiteral("Zumblo"));
    // No title bar or task bar shows its icon. A window is sent its icon
    // twice as it is made, every size each time; of the two, the one its
    // widget gives is the smallest of the set.
    const QList<QSize> iconSizes = QApplication::windowIcon().availableSizes();
    const auto smallest = std::min_element(iconSizes.begin(), iconSizes.end(),
        [](QSize a, QSize b) { return a.width() < b.width(); });
    if (smallest != iconSizes.end())
        setWindowIcon(QIcon(QApplication::windowIcon().pixmap(*smallest)));
    setFixedSize(kSize);
    platform::setDesignFont(*this, platform::kSystemFontPixels);

    m_stSplash = whiteLabel(this, { 160, 14, 320, 126 });
    m_stSplash->setWordWrap(true);
    m_stSplash->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    platform::setDesignFont(*m_stSplash, kWelcomePixelSize, true, true);

    m_stInfos = whiteLabel(this, { 160, 120, 320, 20 });

    m_imageWell = new QLabel(this);
    m_imageWell->setGeometry(20, 14, 128, 128);
    if (const QPixmap* icon = Media::Icon128())
        m_imageWell->setPixmap(*icon);

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void SplashScreen::CacheSplashScreen()
{
    m_timerSplash.setOn(false);
    hide();
    releasePixels();
    MW& mw = MW::instance();
    mw.show();
    mw.raise();
    mw.activateWindow();
    // The help may have opened meanwhile; it stays in front of the game.
    if (WHelp::exists() && WHelp::instance().isVisible())
        WHelp::instance().raise();
}

void SplashScreen::releasePixels()
{
    // Start-up is over: the photograph, the shadows' picture of the text and
    // the window's own pixels would stay for the whole game otherwise. A new
    // show (after a new background) makes them again.
    QPalette plain = palette();
    plain.setBrush(QPalette::Window, QApplication::palette(this).window());
    setPalette(plain);
    for (QLabel* label : { m_stSplash, m_stInfos })
        label->setGraphicsEffect(nullptr);
    destroy();
}

void SplashScreen::showEvent(QShowEvent* event)
{
    for (QLabel* label : { m_stSplash, m_stInfos })
        addShadow(*label);
    QWidget::showEvent(event);
}

void SplashScreen::TimerSplash_Action()
{
    CacheSplashScreen();
}

bool SplashScreen::Event_MouseDown()
{
    CacheSplashScreen();
    return false;
}

void SplashScreen::mousePressEvent(QMouseEvent* event)
{
    bool handled = false;
    platform::runGuarded([&] { handled = Event_MouseDown(); });
    event->setAccepted(handled);
}
