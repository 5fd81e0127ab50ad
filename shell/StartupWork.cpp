#include "shell/StartupWork.h"

#include "game/Media.h"
#include "platform/Application.h"
#include "platform/NetworkProbe.h"
#include "platform/SessionBus.h"
#include "platform/StartupWarmUp.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace StartupWork {
namespace {

    // Runs the work once the watched widget's first paint is done.
    class AfterPaint : public QObject {
    public:
        explicit AfterPaint(QWidget& widget)
            : QObject(&widget)
        {
            widget.installEventFilter(this);
        }

        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint && !m_queued) {
                m_queued = true;
                // Queued: the paint under way finishes (and reaches the screen) first.
                QTimer::singleShot(0, this, [this] {
                    afterFirstPaint();
                    deleteLater();
                });
            }
            return false;
        }

    private:
        static void afterFirstPaint()
        {
            platform::holdNetworkBackend(false);
        }

        bool m_queued = false;
    };

} // namespace

void beforeApplication()
{
    platform::keepSessionBusFromAutolaunch();
}

void withApplication()
{
    // With no bus, connecting only fails: nothing to warm up.
    if (platform::sessionBusThere())
        platform::warmUpSessionBus();
    if (auto* app = platform::Application::instance()) {
        app->addCleanup([] {
            platform::holdNetworkBackend(false);
            platform::joinWarmUps();
        });
    }
}

void beforeWindows()
{
    Media::prefetchPictures();
    platform::holdNetworkBackend(true);
}

void afterFirstPaint(QWidget& canvas)
{
    new AfterPaint(canvas);
}

} // namespace StartupWork
