/*
 * Installs at most one translator for Qt's own qtbase texts. It is kept in a function-local static
 * with the application and language it was made for, so a repeated call with the same pair does
 * nothing.
 */
#include "platform/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QLoggingCategory>
#include <QPointer>
#include <QTranslator>

#include <memory>

Q_LOGGING_CATEGORY(lcQtTranslations, "zumblo.translations")

namespace platform {
namespace {

    struct Installed {
        QPointer<QCoreApplication> application;
        QString language;
        std::unique_ptr<QTranslator> translator;
    };

    Installed& installed()
    {
        static Installed current;
        return current;
    }

} // namespace

void useQtTranslations(const QString& language)
{
    Installed& current = installed();
    QCoreApplication* application = QCoreApplication::instance();
    // The QPointer turns null if that application is destroyed, so a new instance gets a fresh
    // install even for the same language.
    if (!application || (current.application == application && current.language == language))
        return;
    // The old translator goes first, so an empty language or a failed load leaves Qt in English.
    current.translator.reset();
    current.application = application;
    current.language = language;
    if (language.isEmpty())
        return;
    auto translator = std::make_unique<QTranslator>();
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load(QLocale(language), QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
        // Qt's dialogs then stay English; the game's own texts still switch.
        qCWarning(lcQtTranslations).noquote() << "no Qt translations for" << language << "in" << folder;
        return;
    }
    QCoreApplication::installTranslator(translator.get());
    current.translator = std::move(translator);
}

} // namespace platform
