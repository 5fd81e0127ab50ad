/*
 * Keeps one running copy. handOver either passes the files over a socket to a copy already
 * running, or makes this copy the listener and keeps the socket in shared state. Received files
 * and the start's own wait in that state until openWhenStarted's queued call marks start-up ended.
 * From then on, each batch opens through App::OpenFiles in a later event-loop turn. reset drops
 * the socket and the waiting list.
 */
#include "shell/OneCopy.h"

#include "game/MW.h"
#include "platform/Application.h"
#include "platform/InstanceSocket.h"
#include "shell/App.h"

#include <QTimer>

#include <memory>

namespace OneCopy {
namespace {

    struct State {
        std::unique_ptr<platform::InstanceSocket> socket;
        bool started = false;
        QStringList waiting;
    };

    State& state()
    {
        // Built on first use and shared by every function here.
        static State current;
        return current;
    }

    void open(const QStringList& files)
    {
        App* app = App::instance();
        // Nothing is queued without an App or when there are no files.
        if (!app || files.isEmpty())
            return;
        // Queued: the request's handler must not wait on the message boxes.
        QTimer::singleShot(0, app, [files] {
            // The App is looked up again when the timer fires, since it may be gone by then.
            if (App* app = App::instance())
                platform::runGuarded([&] { app->OpenFiles(files); });
        });
    }

    void bringToFront()
    {
        if (!MW::exists())
            return;
        MW& mw = MW::instance();
        // Only the minimized bit is cleared, so a maximized window stays maximized.
        mw.setWindowState(mw.windowState() & ~Qt::WindowMinimized);
        mw.show();
        mw.raise();
        mw.activateWindow();
    }

} // namespace

bool handOver(const QStringList& files)
{
    auto socket = std::make_unique<platform::InstanceSocket>(platform::instanceSocketPath(QStringLiteral("zumblo")));
    if (socket->handOverOrAnswer(files) == platform::InstanceSocket::Role::HandedOver)
        return true;
    socket->setFilesHandler([](const QStringList& handed) { platform::runGuarded([&] { receive(handed); }); });
    if (auto* app = platform::Application::instance()) {
        // A copy that is quitting (an update starting its successor) no longer answers.
        QObject::connect(app, &QCoreApplication::aboutToQuit, socket.get(), &platform::InstanceSocket::close);
        // Registered so that the socket and waiting files go with the application object.
        app->addCleanup(reset);
    }
    // Kept only in the answering role; a copy that handed over drops its socket on return.
    state().socket = std::move(socket);
    return false;
}

void openWhenStarted(const QStringList& files)
{
    state().waiting += files;
    // Queued after the open event that Launch queued: start-up has then ended.
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        State& current = state();
        current.started = true;
        // exchange empties the waiting list, so each file is opened only once.
        open(std::exchange(current.waiting, {}));
    });
}

void receive(const QStringList& files)
{
    bringToFront();
    State& current = state();
    // Until start-up ends, files join the waiting list that openWhenStarted will open.
    if (!current.started) {
        current.waiting += files;
        return;
    }
    open(files);
}

void reset()
{
    state() = State {};
}

} // namespace OneCopy
