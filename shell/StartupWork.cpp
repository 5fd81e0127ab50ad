#include "shell/StartupWork.h"

#include "game/Media.h"
#include "shell/DesktopIdentity.h"
#include "platform/Application.h"
#include "platform/NetworkProbe.h"
#include "platform/SessionBus.h"
#include "platform/StartupWarmUp.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#ifdef __GLIBC__
#include <malloc.h>
#endif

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
#ifdef __GLIBC__
            // The picture threads' heaps hold nothing any more.
            malloc_trim(0);
#endif
        }

        bool m_queued = false;
    };

} // namespace

void beforeApplication()
{
    // It may set the environment: before any thread starts.
    platform::keepSessionBusFromAutolaunch();
    // Nothing that touches Qt may run on another thread before the
    // application object exists: reading a picture asks for the library
    // paths that its constructor is still setting up.
    platform::warmUpFontConfig();
}

void withApplication()
{
    // With no bus, connecting only fails: nothing to warm up.
    if (platform::sessionBusThere())
        platform::warmUpSessionBus();
    DesktopIdentity::startReadingWindowIcon();
    if (auto* app = platform::Application::instance()) {
        app->addCleanup([] {
            platform::holdNetworkBackend(false);
            DesktopIdentity::dropWindowIconRead();
            platform::joinWarmUps();
        });
    }
}

void beforeWindows()
{
    Media::prefetchPictures();
    platform::holdNetworkBackend(true);
    // The first window measures text at once.
    platform::joinFontConfig();
}

void afterFirstPaint(QWidget& canvas)
{
    new AfterPaint(canvas);
}

} // namespace StartupWork
