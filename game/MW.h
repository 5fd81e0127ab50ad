#pragma once

#include "game/Scene.h"
#include "game/SceneRegion.h"

#include "platform/Canvas.h"
#include "platform/SingleInstance.h"
#include "platform/Timer.h"
#include "platform/TurnedPicture.h"

#include <QMainWindow>

#include <cstdint>

class QPushButton;
class QTreeWidget;

// The main window and the stage of the game: it owns the scene, the canvas it
// is drawn on and the three timers that drive the game.
class MW : public QMainWindow, public platform::OneInstance<MW> {
    Q_OBJECT
public:
    static constexpr QSize kInitialSize { 650, 473 };

    MW();
    ~MW() override;

    // Window events.
    void Event_Open();
    bool CancelClose();
    bool Event_KeyDown(const QString& key);

    // The scene reset: a new hornet and aim, game stopped.
    void ResetExplosion();
    // Lays the canvas out for the window's size: the hornet recentred, the sky
    // restretched (by the canvas, when it next paints).
    void DoResize();
    // Starts or pauses the game.
    void DoGo();

    // A running game rests while the main window is not the active window
    // (the game's own windows take the keys too) or is minimised: its timers
    // are held, its sounds stop, "Paused" shows; nothing is counted. It goes
    // on when the main window is active again.
    void UpdateRest();
    bool IsResting() const { return m_resting; }
    // Shows the rest's text in the language in force, or nothing; a game
    // paused with G shows it too.
    void ShowRest();
    // The game and its sounds stop for good: the application is quitting.
    void StopForQuit();

    void TimerFrelon_Action();
    void TimerBee_Action();
    void TimerHelp_Action();
    void PBGo_Action();
    void Cnvs_Paint(QPainter& g);

    // The size of the area below the menu bar, where the controls live.
    QSize contentSize() const;
    void setContentSize(QSize size);
    // The window's place and size on the screen, menu bar included, frame excluded.
    QRect windowRect() const;
    void setWindowRect(const QRect& rect);

    Scene& scene() { return m_scene; }
    platform::Canvas& Cnvs() { return *m_cnvs; }
    QPushButton& PBGo() { return *m_pbGo; }
    QTreeWidget& LBRecents() { return *m_lbRecents; }
    platform::Timer& TimerFrelon() { return m_timerFrelon; }
    platform::Timer& TimerBee() { return m_timerBee; }
    platform::Timer& TimerHelp() { return m_timerHelp; }

Q_SIGNALS:
    // G started the flight: the application counts it as a game to sum up at quit.
    void gameStarted();
    // The window is asked to close: the application runs its close routine,
    // which never cancels.
    void closeAsked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The hornet's size in logical pixels; throws when its picture is missing.
    static QSize hornetSize(const QPixmap* hornet);
    // Asks for the part of the canvas that the last paint drew and the next
    // will; what a key changed is painted at once (prompt).
    void requestSceneRepaint(bool prompt = false);
    // The shot's part of a paint: draws the outcome's line and applies a hit
    // (explosion, count, sound).
    void ShotStep(QPainter& g);
    // Switches the bee timer off and silences the bee at once.
    void BeeOff();

    Scene m_scene;
    QRegion m_drawn; // what the last paint drew, the gun aside
    game::GunPlace m_gunAsked; // the gun as the repaints asked for show it
    // The hornet and the gun turn seldom and are drawn at every frame.
    platform::TurnedPicture m_hornetDrawing;
    platform::TurnedPicture m_gunDrawing;
    // The sky stretched to the canvas, as fine as the screen: started at each
    // resize, taken by the next paint.
    QWidget* m_content;
    QTreeWidget* m_lbRecents;
    platform::Canvas* m_cnvs;
    QPushButton* m_pbGo;
    platform::Timer m_timerFrelon;
    platform::Timer m_timerBee;
    platform::Timer m_timerHelp;
    bool m_resting = false;
    bool m_pausedWithG = false;
};
