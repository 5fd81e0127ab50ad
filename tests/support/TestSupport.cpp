#include "tests/support/TestSupport.h"

#include "about/AboutDlg.h"
#include "game/MW.h"
#include "game/Media.h"
#include "game/TolunBug.h"
#include "game/WBilan.h"
#include "game/WHelp.h"
#include "localization/AutoLangModule.h"
#include "localization/TolunBasic.h"
#include "shell/App.h"

#include <QTest>
#include "platform/Application.h"
#include "platform/LionFullScreen.h"
#include "platform/MessageBox.h"
#include "platform/OpenFileDialog.h"
#include "platform/QtTranslations.h"
#include "platform/ResourcesFolder.h"
#include "preferences/PrefsDlg.h"
#include "recents/ModMenuRecents05112012.h"
#include "shell/OneCopy.h"
#include "shell/SplashScreen.h"
#include "updates/core/UpdateSettings.h"
#include "updates/ui/SparkleModule.h"
#include "updates/ui/UpdateTexts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <memory>

namespace testsupport {
namespace {

    // Kept in a function-local static, so replacing it deletes the previous case's folder;
    // configHome dereferences it, so resetGlobals must run first.
    std::unique_ptr<QTemporaryDir>& configHomeDir()
    {
        static std::unique_ptr<QTemporaryDir> dir;
        return dir;
    }

} // namespace

QString configHome()
{
    return configHomeDir()->path();
}

QString preferencesFilePath()
{
    return configHome() + QStringLiteral("/Orlentis/MacPrefsZumblo.txt");
}

void resetGlobals()
{
    // Each case starts as a new user, with a configuration folder of its own.
    configHomeDir() = std::make_unique<QTemporaryDir>();
    // Points configuration lookups into this case's folder; preferencesFilePath is built under it.
    qputenv("XDG_CONFIG_HOME", configHome().toUtf8());
    platform::setOpenFileHandler(nullptr);
    // A case that failed half-way may have left a key down.
    if (auto* application = platform::Application::instance())
        application->heldKeys().clear();
    PrefsDlg::destroyInstance();
    MW::destroyInstance();
    WHelp::destroyInstance();
    WBilan::destroyInstance();
    SplashScreen::destroyInstance();
    AboutDlg::destroyInstance();
    // Every module puts its own globals back; none is restated here.
    LionFullScreen::reset();
    if (App* app = App::instance())
        app->PtrSp.reset();
    TolunBasic::reset();
    platform::useQtTranslations(QString());
    OneCopy::reset();
    ModMenuRecents05112012::reset();
    SparkleModule::reset();
    SUUpdaterMBS::unloadFramework();
    // The build's own updater settings: loading works, nothing is fetched
    // unless a case asks.
    updates::setFrameworkFolder(QStringLiteral(ZUMBLO_TEST_FRAMEWORK));
    updates::setUpdaterLanguage(0);
    AutoLangModule::reset();
    TolunBug::reset();
    platform::setResourcesFolder(QStringLiteral(ZUMBLO_TEST_RESOURCES));
    Media::clear();
}

void launchApp()
{
    App* app = App::instance();
    QVERIFY2(app, "the test program runs without the game's application object");
    app->Launch();
    // The splash screen appears through the event loop, so QTRY_VERIFY polls until it is visible
    // or the default timeout passes.
    QTRY_VERIFY(SplashScreen::exists() && SplashScreen::instance().isVisible());
}

MessageBoxRecorder::MessageBoxRecorder()
{
    platform::setMessageBoxHandler([this](const QString& text, int code, const QString& title) {
        m_calls.append({ text, code, title });
        // Answers queued in m_answers are used first in, first out; once they run out, every box
        // answers OkPressed. Each call is recorded either way.
        if (m_answers.empty())
            return platform::OkPressed;
        const int answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    });
}

MessageBoxRecorder::~MessageBoxRecorder()
{
    platform::setMessageBoxHandler(nullptr);
}

ResourcesWithout::ResourcesWithout(const QStringList& missing)
{
    const QDir source(QStringLiteral(ZUMBLO_TEST_RESOURCES));
    // Copies only top-level files, skipping the listed names, and ignores copy failures; the
    // destructor returns to the build's resources folder, not to any folder set before.
    for (const QString& name : source.entryList(QDir::Files)) {
        if (!missing.contains(name))
            QFile::copy(source.filePath(name), QDir(m_dir.path()).filePath(name));
    }
    platform::setResourcesFolder(m_dir.path());
}

ResourcesWithout::~ResourcesWithout()
{
    platform::setResourcesFolder(QStringLiteral(ZUMBLO_TEST_RESOURCES));
}

void ResourcesWithout::restore(const QString& fileName)
{
    // QFile::copy does not overwrite, so restoring a file that is still there fails the test.
    QVERIFY(QFile::copy(QDir(QStringLiteral(ZUMBLO_TEST_RESOURCES)).filePath(fileName), QDir(m_dir.path()).filePath(fileName)));
}

LogLines::LogLines()
{
    s_lines.clear();
    s_previous = qInstallMessageHandler(&LogLines::record);
}

LogLines::~LogLines()
{
    qInstallMessageHandler(s_previous);
}

void LogLines::record(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // Only categories starting with zumblo are kept, prefixed with the category; every message,
    // kept or not, still reaches the handler installed before.
    if (context.category && QByteArray(context.category).startsWith("zumblo"))
        s_lines.append(QString::fromLatin1(context.category) + QStringLiteral(": ") + message);
    s_previous(type, context, message);
}

void addLanguageRows()
{
    // Each test using these rows reads the language index 0, 1 or 2 from the langage column.
    QTest::addColumn<int>("langage");
    QTest::newRow("English") << 0;
    QTest::newRow("French") << 1;
    QTest::newRow("German") << 2;
}

} // namespace testsupport
