#pragma once

#include "platform/TextRows.h"

#include <QLocale>
#include <QString>

#include <cstdint>

namespace updates {

// The updater's own windows and messages in one language. Texts with %1 take
// a version, a path or a reason.
struct UpdateTexts {
    QString windowTitle;
    QString foundHeading;
    QString foundInfo; // %1 the new version, %2 the running one
    QString releaseNotes;
    QString notesAt; // %1 an address
    QString installUpdate;
    QString skipThisVersion;
    QString remindMeLater;
    QString upToDate; // %1 the running version
    QString unreachable;
    QString notAFeed;
    QString feedTooLarge;
    QString noSignature;
    QString badSignature;
    QString wrongLength;
    QString downloadFailed; // %1 the reason
    QString installFailed; // %1 the reason
    QString cannotWrite; // %1 a folder
    QString unsafeEntry; // %1 an entry of the archive
    QString notAnArchive;
    QString notOneFolder;
    QString noExecutable;
    QString swapFailed; // %1 the reason
    QString startFailed;
    QString systemInstall; // %1 the verified file
    QString downloading;
    QString progressOf; // %1 received, %2 total, in MB
    QString verifying;
    QString installing;
    QString cancel;
    QString checking;
    QString checkTimedOut; // %1 seconds
    QString stalled; // %1 seconds
    QString unsafeRedirect; // %1 the refused address
    QString unsafeAddress; // %1 the file's address
    QString feedNotSigned;
    QString wrongVersion; // %1 the announced version, %2 the one its program reports
    QString folderNotOwned; // %1 the folder, %2 its first foreign entry
    QString systemPackages;
    QString installWillShow; // %1 why the folder stays as it is
    QString keptArchive; // %1 the verified file, %2 why the folder stays as it is
    QString sharedParent; // %1 the folder that holds the game's folder
    QString feedOlder;
    QString feedUndated;
    QString downloadDeadline; // %1 minutes
    QString feedFuture; // %1 the feed's date
    QString feedDateUnreadable; // %1 the date as the feed writes it
    QString diskFull;
    QString damagedArchive; // %1 the entry that could not be made
    QString tooLarge;
    QString settingsUnsafe; // %1 a file or folder, %2 why (below)
    QString ownedByOther;
    QString writableByAll;
    QString writableByGroup;
    // How numbers are written in this language.
    QLocale::Language numbers;
};

// The texts for a language code (0 English, 1 French, 2 German); null for another.
const UpdateTexts* updateTextsFor(std::int32_t langage);

// The language the updater speaks; a code outside 0..2 keeps the one in force.
void setUpdaterLanguage(std::int32_t langage);
const UpdateTexts& updaterTexts();

} // namespace updates
