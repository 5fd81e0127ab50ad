#pragma once

#include "platform/TextRows.h"

#include <QString>

#include <cstdint>
#include <span>

// The game windows' own texts in one language: texts that no module global holds.
struct GameTexts {
    QString labelSpeed;
    QString helpTitle;
    QString hideCaption;
    QString bilanTitle;
};

namespace game {

// The texts for a language code (0 English, 1 French, 2 German), or nothing.
const GameTexts* gameTextsFor(std::int32_t langage);

// TolunBug's text entries, one row each.
std::span<const platform::GlobalText> tolunBugTexts();

} // namespace game
