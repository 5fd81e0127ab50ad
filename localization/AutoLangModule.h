#pragma once

#include <QString>

#include <cstdint>

class QComboBox;

// The language that follows the system's.
namespace AutoLangModule {

// True while the language follows the system.
inline bool Automatic {};

// Puts every global above back to its start value, as a new process has them.
inline void reset()
{
    Automatic = {};
}

// The text of kAutoLangage for a language ("fr", "de", "fr_CH", ...; empty
// for the system's), from the table in the resources: the decimal code of the
// interface language to use. The table's default text for a language it does
// not list, nothing when the table cannot be read.
QString kAutoLangage(const QString& languageIdentifier = {});

// The code for the system's language, read from kAutoLangage; changes nothing.
std::int32_t systemLangage();

// The code for the system's language, as a number read from kAutoLangage
// (0 when the text is not a number); sets Automatic.
std::int32_t GetAutomaticLangage();

// Refills the preferences' language pop-up (automatic, English, French,
// German, in the language in force) and selects the choice in force.
void SetPrefsLangage(QComboBox& popup);

} // namespace AutoLangModule
