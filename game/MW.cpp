#include "game/MW.h"

#include "game/Flight.h"
#include "game/Gun.h"
#include "game/MainMenuBar.h"
#include "game/Media.h"
#include "game/SceneRegion.h"
#include "game/SceneReset.h"
#include "game/ShotOutcome.h"
#include "game/SkyBackdrop.h"
#include "game/TolunBug.h"
#include "game/WHelp.h"
#include "platform/Application.h"
#include "platform/ApplicationPresence.h"
#include "platform/DesignFont.h"
#include "platform/GuardedConnect.h"
#include "platform/KeyPosition.h"
#include "platform/LionFullScreen.h"
#include "platform/Trunc.h"
#include "platform/Utilites.h"
#include "platform/Waits.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLayout>
#include <QPainter>
#include <QPushButton>
#include <QTreeWidget>

#include <algorithm>
#include <chrono>

using namespace std::chrono_literals;

namespace {

constexpr QColor kLayoutBackground { 0x58, 0x30, 0x00 };
// The canvas keeps 20 pixels left and right of it, 14 above and 20 below.
constexpr int kCanvasLeft = 20;
constexpr int kCanvasTop = 14;
constexpr int kCanvasSideMargins = 40;
constexpr int kCanvasBottomMargin = 20;
constexpr int kShotPenWidth = 3;

void requireShape(const platform::PictureShape& shape, const char* name)
{
    if (shape.picture.isNull())
        throw platform::NilObjectError(std::string("NilObjectException: the picture shape ") + name + " does not exist");
}

} // namespace

MW::MW()
    : m_content(new QWidget(this))
    , m_timerFrelon(1ms, platform::Timer::Mode::Multiple, [this] { TimerFrelon_Action(); })
    , m_timerBee(2000ms, platform::Timer::Mode::Multiple, [this] { TimerBee_Action(); })
    , m_timerHelp(platform::waits().helpDelay, platform::Timer::Mode::Single, [this] { TimerHelp_Action(); })
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowCloseButtonHint);
    setFocusPolicy(Qt::StrongFocus);
    setMenuBar(new MainMenuBar);
    setCentralWidget(m_content);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    m_content->setAutoFillBackground(true);
    QPalette palette = m_content->palette();
    palette.setColor(QPalette::Window, kLayoutBackground);
    m_content->setPalette(palette);
    m_content->installEventFilter(this);
    // The controls' font; the menu bar keeps the desktop's.
    platform::setDesignFont(*m_content, platform::kSystemFontPixels);

    m_lbRecents = new QTreeWidget(m_content);
    m_lbRecents->setGeometry(60, 113, 240, 307);
    m_lbRecents->setColumnCount(2);
    m_lbRecents->setHeaderHidden(true);
    m_lbRecents->setRootIsDecorated(false);
    m_lbRecents->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_lbRecents->hide();

    m_cnvs = new platform::Canvas(m_content);
    m_cnvs->setGeometry(kCanvasLeft, kCanvasTop, 458, 439);
    m_cnvs->setPaintHandler([this](QPainter& g) { Cnvs_Paint(g); });
    m_cnvs->setBackdropMaker([this](QSize canvas, qreal ratio) {
        return QPixmap::fromImage(skyBackdrop(Media::require(Media::Ciel(), "Ciel").toImage(), canvas, ratio));
    });

    m_pbGo = new QPushButton(QStringLiteral("Go"), m_content);
    m_pbGo->setGeometry(44, 14, 80, 20);
    m_pbGo->hide();
    platform::bind(m_pbGo, &QPushButton::clicked, this, [this] { PBGo_Action(); });

    // Created running, as the game's timers are; Open's scene reset stops the
    // flight and the bee before either can fire. The help's three seconds
    // count from the end of start-up, which switches its timer on.
    m_timerFrelon.setOn(true);
    m_timerBee.setOn(true);

    setContentSize(kInitialSize);

    platform::bind(&platform::ApplicationPresence::instance(), &platform::ApplicationPresence::changed, this, [this] { UpdateRest(); });
}

MW::~MW() = default;

QSize MW::contentSize() const
{
    return m_content->size();
}

void MW::setContentSize(QSize size)
{
    m_content->setFixedSize(size.expandedTo(QSize(0, 0)));
    layout()->activate();
}

QRect MW::windowRect() const
{
    return geometry();
}

void MW::setWindowRect(const QRect& rect)
{
    const int menuHeight = menuWidget() ? menuWidget()->sizeHint().height() : 0;
    setContentSize({ rect.width(), rect.height() - menuHeight });
    setGeometry(QRect(rect.topLeft(), size()));
}

QSize MW::hornetSize(const QPixmap* hornet)
{
    // Logical pixels, whichever file the picture came from.
    return Media::require(hornet, "Frelon_64x86").deviceIndependentSize().toSize();
}

void MW::Event_Open()
{
    QPalette palette = m_content->palette();
    palette.setColor(QPalette::Window, Utilites::RandomColor());
    m_content->setPalette(palette);
    LionFullScreen::FullScreenAllowed(*this, true);

    m_scene.Px = { Media::require(Media::Frelon_64x86(), "Frelon_64x86"), 0.0 };
    m_scene.Phi = game::heading(m_scene.Vx, m_scene.Vy, m_scene.DegreToRadian);
    m_scene.Px.rotation = game::headingRotation(m_scene.Vx, m_scene.Vy, m_scene.DegreToRadian);
    m_scene.alpha = 0;
    m_scene.Canon = { Media::require(Media::Gun(), "Gun"), m_scene.alpha };
    m_scene.PictExplosion = { Media::require(Media::Explosion(), "Explosion"), 0.0 };
    ResetExplosion();
}

void MW::ResetExplosion()
{
    auto random = platform::Random::seededWithCurrentTime();
    m_timerFrelon.setOn(false);
    BeeOff();
    m_pausedWithG = false;
    if (m_resting)
        UpdateRest();
    ShowRest();
    game::resetScene(m_scene, m_cnvs->size(), hornetSize(Media::Frelon_64x86()), TolunBug::MaxVx, random);
    m_pbGo->setText(QStringLiteral("Go"));
    // With the game stopped nothing else would show the new hornet and the
    // gun: after a hit the window would keep the bare sky until the next key.
    requestSceneRepaint();
}

void MW::DoResize()
{
    const QSize window = contentSize();
    m_cnvs->resize(std::max(0, window.width() - kCanvasSideMargins), m_cnvs->height());
    const QSize canvas = m_cnvs->size();
    m_scene.FrelonX = platform::trunc(canvas.width() / 2.0);
    m_scene.FrelonY = platform::trunc(canvas.height() / 2.0);
}

bool MW::CancelClose()
{
    Q_EMIT closeAsked();
    return false;
}

bool MW::Event_KeyDown(const QString& key)
{
    const auto is = [&key](char letter) {
        return key == QChar::fromLatin1(letter) || key == QChar::fromLatin1(letter).toUpper();
    };
    // The arrows turn the gun at every key event, whatever its key.
    const auto& held = platform::Application::instance()->heldKeys();
    if (held.isHeld(Qt::Key_Down)) {
        game::aimDown(m_scene);
        requestSceneRepaint(true);
    }
    if (held.isHeld(Qt::Key_Up)) {
        game::aimUp(m_scene);
        requestSceneRepaint(true);
    }
    if (m_timerFrelon.isOn() && is('f')) {
        m_scene.Fire = true;
        // The shot's first paint may be one a tick has already asked for:
        // it must cover the line and the room for an explosion.
        requestSceneRepaint(true);
        ++TolunBug::NombreDeTirs;
        Media::require(Media::machine_gun_1(), "machine_gun_1").play();
    }
    if (is('g')) {
        if (!m_timerFrelon.isOn()) {
            ++TolunBug::NombreDeParties;
            Q_EMIT gameStarted();
            QApplication::beep();
        }
        DoGo();
    }
    if (is('s') && TolunBug::NombreDeTirs > 0)
        TolunBug::ShowResult();
    if (m_timerFrelon.isOn() && is('h')) {
        BeeOff();
        ResetExplosion();
    }
    return false;
}

void MW::DoGo()
{
    m_timerFrelon.setOn(!m_timerFrelon.isOn());
    m_pausedWithG = !m_timerFrelon.isOn();
    if (m_timerFrelon.isOn()) {
        m_pbGo->setText(QStringLiteral("Stop"));
        // A game started while resting (a gamepad's button) is heard when it goes on.
        if (!m_resting)
            Media::require(Media::bee(), "bee").play();
        m_timerBee.setOn(true);
    } else {
        m_pbGo->setText(QStringLiteral("Go"));
        BeeOff();
        if (m_resting)
            UpdateRest();
    }
    ShowRest();
}

void MW::BeeOff()
{
    m_timerBee.setOn(false);
    Media::stopBee();
}

void MW::UpdateRest()
{
    const bool away = !platform::ApplicationPresence::instance().isActive() || QApplication::activeWindow() != this || isMinimized();
    const bool rest = away && m_timerFrelon.isOn();
    if (rest == m_resting)
        return;
    m_resting = rest;
    m_timerFrelon.setHeld(rest);
    m_timerBee.setHeld(rest);
    if (rest)
        Media::stopSounds();
    else if (m_timerBee.isOn())
        // The buzz comes back with the flight.
        Media::require(Media::bee(), "bee").play();
    ShowRest();
}

void MW::ShowRest()
{
    m_cnvs->setOverlayText(m_resting || m_pausedWithG ? TolunBug::StrPaused : QString());
}

void MW::StopForQuit()
{
    m_timerFrelon.setOn(false);
    m_timerHelp.setOn(false);
    BeeOff();
    m_pausedWithG = false;
    UpdateRest();
    Media::stopSounds();
    ShowRest();
}

void MW::PBGo_Action()
{
    DoGo();
}

void MW::TimerFrelon_Action()
{
    // Looked up once a tick: the library may have let it go.
    const QPixmap* hornet = Media::Frelon_64x86();
    if (!hornet) {
        // Every tick would fail the same way: stop the flight, report once.
        m_timerFrelon.setOn(false);
        BeeOff();
    }
    game::flightStep(m_scene, m_cnvs->size(), hornetSize(hornet));
    requestSceneRepaint();
}

void MW::TimerBee_Action()
{
    Media::require(Media::bee(), "bee").play();
}

void MW::TimerHelp_Action()
{
    WHelp::instance().show();
    m_timerHelp.setOn(false);
}

void MW::requestSceneRepaint(bool prompt)
{
    const QSize canvas = m_cnvs->size();
    const QRegion region = m_drawn + game::sceneRegion(m_scene, canvas, m_gunAsked);
    m_gunAsked = game::gunPlace(m_scene, canvas);
    if (prompt)
        m_cnvs->requestPromptRepaint(region);
    else
        m_cnvs->requestRepaint(region);
}

void MW::Cnvs_Paint(QPainter& g)
{
    m_drawn = QRegion();
    if (!m_scene.NoExplosion) {
        // This paint may cover the gun and draws none: the reset's request
        // must bring it back even at the angle it had.
        m_gunAsked = {};
        ResetExplosion();
        return;
    }
    if (m_scene.Px.picture.isNull() || m_scene.Canon.picture.isNull()) {
        // Every paint of a running game would fail the same way: stop the
        // game and let the error be reported once.
        m_timerFrelon.setOn(false);
        BeeOff();
    }
    requireShape(m_scene.Px, "Px");
    requireShape(m_scene.Canon, "Canon");
    const QPointF hornet(m_scene.FrelonX, m_scene.FrelonY);
    const QPointF pivot = game::gunPivot(m_cnvs->size());
    m_hornetDrawing.draw(g, m_scene.Px, hornet);
    m_drawn += m_scene.Px.boundsAt(hornet);
    // Left out of what this paint drew: the gun is asked for again only when it changes.
    m_gunDrawing.draw(g, m_scene.Canon, pivot);
    if (m_scene.Fire)
        ShotStep(g);
}

void MW::ShotStep(QPainter& g)
{
    const game::ShotOutcome outcome = game::shotOutcome(m_scene, m_cnvs->size());
    g.save();
    g.setRenderHint(QPainter::Antialiasing);
    static const QPen shotPen(QColor(0xFF, 0x00, 0x00), kShotPenWidth, Qt::SolidLine, Qt::SquareCap);
    g.setPen(shotPen);
    g.drawLine(outcome.line);
    g.restore();
    m_drawn += game::lineBounds(outcome.line);
    if (outcome.hit) {
        const QPointF at(*outcome.hit);
        m_scene.NoExplosion = false;
        m_scene.PictExplosion.drawCentredAt(g, at);
        m_drawn += m_scene.PictExplosion.boundsAt(at);
        BeeOff();
        ++TolunBug::NombreDeFrelonsAbbatus;
        Media::require(Media::explosion1(), "explosion1").play();
    }
    game::advanceShotLife(m_scene);
}

bool MW::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_content && event->type() == QEvent::Resize) {
        // The canvas is fixed to the window's edges: its height follows the window's.
        m_cnvs->resize(m_cnvs->width(), std::max(0, m_content->height() - kCanvasTop - kCanvasBottomMargin));
        // Full screen or not, the scene is laid out the same way.
        platform::runGuarded([this] { DoResize(); });
    }
    return QMainWindow::eventFilter(watched, event);
}

void MW::keyPressEvent(QKeyEvent* event)
{
    bool handled = false;
    // G, F, H and S by their place where the layout types none of them there.
    platform::runGuarded([&] { handled = Event_KeyDown(platform::letterOrPlace(*event, u"gfhs")); });
    if (!handled)
        event->ignore();
}

void MW::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange || event->type() == QEvent::ActivationChange)
        platform::runGuarded([this] { UpdateRest(); });
}

void MW::closeEvent(QCloseEvent* event)
{
    bool cancel = false;
    platform::runGuarded([&] { cancel = CancelClose(); });
    event->setAccepted(!cancel);
}
