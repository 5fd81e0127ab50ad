/*
 * Implements the application object that catches exceptions escaping Qt's event dispatch or
 * guarded handlers, hands them to a replaceable handler and keeps repeats of one message quiet.
 * notify shows every event to the key and main-window trackers before dispatching it, and
 * runGuarded wraps one handler call. Both end in reportUnhandledException. Clean-ups run in the
 * destructor, newest first, while the QApplication base still exists.
 */
#include "platform/Application.h"

#include "platform/MessageBox.h"
#include "platform/TestHook.h"

#include <QLoggingCategory>

#include <stdexcept>

namespace platform {

Q_LOGGING_CATEGORY(lcApplication, "zumblo.application")

namespace {
    constexpr qint64 kRepeatQuietMs = 2000;

    void showInMessageBox(const std::exception& error)
    {
        msgBox(QString::fromUtf8(error.what()), CautionIcon, QCoreApplication::applicationName());
    }

    void quitLoop()
    {
        QCoreApplication::quit();
    }
}

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv)
    , m_exceptionHandler(showInMessageBox)
    , m_quitHandler(quitLoop)
{
}

Application::~Application()
{
    // Each clean-up is moved out and popped before it runs. A clean-up that adds another while
    // running still has the new one run by this loop.
    while (!m_cleanups.empty()) {
        auto cleanup = std::move(m_cleanups.back());
        m_cleanups.pop_back();
        cleanup();
    }
}

void Application::requestQuit()
{
    m_quitHandler();
}

void Application::setQuitHandler(std::function<void()> handler)
{
    replaceHook(m_quitHandler, std::move(handler), std::function<void()>(quitLoop));
}

void Application::addCleanup(std::function<void()> cleanup)
{
    m_cleanups.push_back(std::move(cleanup));
}

Application* Application::instance()
{
    return dynamic_cast<Application*>(QCoreApplication::instance());
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    // The trackers see each event before dispatch, so they stay current even when its handler
    // throws.
    m_heldKeys.see(*event);
    m_mainWindowTies.see(receiver, *event);
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        reportUnhandledException(error);
    } catch (...) {
        reportUnhandledException(std::runtime_error("unknown error"));
    }
    // Reached only after a caught exception: the event counts as not handled.
    return false;
}

void runGuarded(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::exception& error) {
        if (auto* app = Application::instance())
            app->reportUnhandledException(error);
        else
            qCWarning(lcApplication) << "unhandled exception:" << error.what();
    } catch (...) {
        if (auto* app = Application::instance())
            app->reportUnhandledException(std::runtime_error("unknown error"));
    }
}

void Application::setUnhandledExceptionHandler(ExceptionHandler handler)
{
    replaceHook(m_exceptionHandler, std::move(handler), ExceptionHandler(showInMessageBox));
}

void Application::reportUnhandledException(const std::exception& error)
{
    // One message at a time, and the same error again at once (a failing
    // timer or paint) is neither shown nor logged again: it would stack modal
    // messages, show one again as soon as it is closed, and flood the log.
    const QString message = QString::fromUtf8(error.what());
    // For example, an error that is shown, closed and thrown again 1500 ms later is skipped
    // without a log line. At 2500 ms it is shown again. The timer starts only when the handler
    // returns, so the quiet time counts from the message's closing.
    const bool repeated = message == m_lastMessage
        && (m_reportingException || (m_sinceLastMessage.isValid() && m_sinceLastMessage.elapsed() < kRepeatQuietMs));
    if (repeated)
        return;
    qCWarning(lcApplication) << "unhandled exception:" << error.what();
    // A different error while a message is up is logged but not shown.
    if (m_reportingException)
        return;
    m_lastMessage = message;
    m_reportingException = true;
    try {
        m_exceptionHandler(error);
    } catch (const std::exception& nested) {
        qCWarning(lcApplication) << "the exception handler failed:" << nested.what();
    }
    m_reportingException = false;
    m_sinceLastMessage.start();
}

} // namespace platform
