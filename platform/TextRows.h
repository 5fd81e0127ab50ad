#pragma once

#include <QString>

#include <cstdint>
#include <span>

namespace platform {

// The languages every text is written in, by language code.
inline constexpr std::int32_t kEnglish = 0;
inline constexpr std::int32_t kFrench = 1;
inline constexpr std::int32_t kGerman = 2;

inline bool isLanguageCode(std::int32_t langage)
{
    return langage >= kEnglish && langage <= kGerman;
}

// One text in the three languages.
struct Wording {
    const char16_t* english;
    const char16_t* french;
    const char16_t* german;

    // The text for a language code, which must be one of the three.
    QString in(std::int32_t langage) const
    {
        const char16_t* const words[] = { english, french, german };
        return QString::fromUtf16(words[langage]);
    }
};

// A text that a module global holds: one row of that module's table.
struct GlobalText {
    QString* global;
    Wording wording;
};

// A text that a field of a texts structure holds.
template <class Texts>
struct FieldText {
    QString Texts::*field;
    Wording wording;
};

// Gives each global its text in the language; a code outside the three
// leaves the texts as they were.
inline void assignTexts(std::span<const GlobalText> rows, std::int32_t langage)
{
    if (!isLanguageCode(langage))
        return;
    for (const GlobalText& row : rows)
        *row.global = row.wording.in(langage);
}

// Empties each global, as a new process has it.
inline void clearTexts(std::span<const GlobalText> rows)
{
    for (const GlobalText& row : rows)
        row.global->clear();
}

// A texts structure filled in the language, which must be one of the three.
template <class Texts>
Texts textsIn(std::span<const FieldText<Texts>> rows, std::int32_t langage)
{
    Texts texts {};
    for (const FieldText<Texts>& row : rows)
        texts.*row.field = row.wording.in(langage);
    return texts;
}

// A table's texts in the language, made once for the three languages; null
// for a code outside them. One table per texts structure.
template <class Texts>
const Texts* textsFor(std::span<const FieldText<Texts>> rows, std::int32_t langage)
{
    static const Texts texts[] = {
        textsIn<Texts>(rows, kEnglish),
        textsIn<Texts>(rows, kFrench),
        textsIn<Texts>(rows, kGerman),
    };
    return isLanguageCode(langage) ? &texts[langage] : nullptr;
}

} // namespace platform
