/*
 * Finds the interface language code for a locale in a text table of the resources, reopened at
 * each lookup, and fills the preferences' language pop-up. A locale is reduced to its language
 * code, the first table line with that key wins, and otherwise the last "default" line serves.
 */
#include "localization/AutoLangModule.h"

#include "localization/TolunBasic.h"
#include "platform/ResourcesFolder.h"
#include "platform/TextNumber.h"

#include <QComboBox>
#include <QFile>
#include <QLocale>
#include <QTextStream>

namespace AutoLangModule {
namespace {

    const QString kTableFile = QStringLiteral("AutoLangage.txt");
    const QString kDefaultKey = QStringLiteral("default");

    // Lines "language=text"; blank lines and lines starting with # are skipped.
    QString lookUp(const QString& language)
    {
        QFile file(platform::resourcePath(kTableFile));
        // An unreadable table gives an empty text, with no default.
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return {};
        QString fallback;
        QTextStream in(&file);
        while (!in.atEnd()) {
            const QString line = in.readLine();
            if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
                continue;
            const qsizetype equals = line.indexOf(QLatin1Char('='));
            if (equals < 0)
                continue;
            const QString key = line.left(equals).trimmed();
            // Only the key is trimmed: "fr = 1" gives key "fr" and text " 1".
            const QString text = line.mid(equals + 1);
            if (key == language)
                return text;
            // A later default line replaces an earlier one, while a matching line returns at once.
            if (key == kDefaultKey)
                fallback = text;
        }
        return fallback;
    }

} // namespace

QString kAutoLangage(const QString& languageIdentifier)
{
    const QLocale locale = languageIdentifier.isEmpty() ? QLocale::system() : QLocale(languageIdentifier);
    // "fr_CH" and "fr" both speak French: look up the language alone.
    const QString language = QLocale::languageToCode(locale.language());
    return lookUp(language);
}

std::int32_t systemLangage()
{
    return platform::leadingInteger(kAutoLangage());
}

std::int32_t GetAutomaticLangage()
{
    Automatic = true;
    return systemLangage();
}

void SetPrefsLangage(QComboBox& popup)
{
    popup.clear();
    popup.addItems({ TolunBasic::AutomaticLangage, TolunBasic::EnglishLangage, TolunBasic::FrenchLangage, TolunBasic::GermanLangage });
    // Row 0 is automatic and wins whenever Automatic is set; otherwise codes 0 to 2 select rows 1
    // to 3.
    if (Automatic)
        popup.setCurrentIndex(0);
    else if (TolunBasic::Langage >= 0 && TolunBasic::Langage < popup.count() - 1)
        popup.setCurrentIndex(TolunBasic::Langage + 1);
    else
        popup.setCurrentIndex(-1); // a code no row stands for
}

} // namespace AutoLangModule
