#pragma once

#include "platform/TextRows.h"

#include <QString>

#include <cstdint>
#include <span>

// The menu bar's texts and the about box's contact label in one language:
// texts that no module global holds.
struct ShellTexts {
    QString FichierMenu;
    QString MenuOpen;
    QString FilePrtOptions;
    // Where the quit item stays in the File menu; macOS labels it itself.
    QString FileQuit;
    QString EditMenu;
    QString EditUndo;
    QString EditCut;
    QString EditCopy;
    QString EditPaste;
    QString EditEffacer;
    QString EditSelectAll;
    QString AideMenu;
    QString AideHelp;
    QString AidePreferences;
    QString MenuTools;
    QString MenuShowHideTools;
    QString STemailTo;
};

namespace localization {

// The texts for a language code (0 English, 1 French, 2 German), or nothing.
const ShellTexts* shellTextsFor(std::int32_t langage);

// TolunBasic's text entries, one row each.
std::span<const platform::GlobalText> tolunBasicTexts();

} // namespace localization
