#pragma once

#include "bench/EventLoop.h"

// For the benchmarks that time the game's own window: silent, with its
// pictures, placed and shown as start-up places it.
#include "game/MW.h"
#include "platform/ResourcesFolder.h"
#include "platform/Sound.h"
#include "shell/WindowPlacement.h"

#include <QDir>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <memory>

namespace bench {

// No sound card needed and nothing heard.
class SilentSounds : public platform::SoundBackend {
    class Silent : public platform::Sound {
        void play() override { }
        void stop() override { }
    };

public:
    std::unique_ptr<platform::Sound> load(const QString&, double) override { return std::make_unique<Silent>(); }
};

enum class Sounds {
    Silent, // a stub: nothing loaded or mixed
    Game, // the game's own back end (with SDL_AUDIODRIVER=dummy, no card needed)
};

// The bench's target defines ZUMBLO_SOURCE_RESOURCES: the pictures of the
// source tree serve when the build tree has none.
inline MW& showGameWindow(Sounds sounds = Sounds::Silent)
{
    if (!QDir(platform::resourcesFolder()).exists())
        platform::setResourcesFolder(QStringLiteral(ZUMBLO_SOURCE_RESOURCES));
    if (sounds == Sounds::Silent)
        platform::setSoundBackend(std::make_unique<SilentSounds>());
    MW& mw = MW::instance();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        mw.setWindowRect(shell::mainWindowRectFor(mw, screen->availableGeometry(), kWindowBarHeight));
    mw.show();
    return mw;
}

} // namespace bench
