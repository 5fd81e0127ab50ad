#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// What the preferences file (MacPrefsZumblo.txt) holds, as plain values
// written to and read from the file's bytes with no window and no global. The
// application makes one from its state to write it, and applies what a read
// finds.
struct Preferences {
    // The file's layout: a value is read only from the layouts that have it.
    static constexpr std::int32_t kVersion = 5;
    static constexpr std::int32_t kNoDefaultRecent = -1;

    std::int32_t PrefVersion = kVersion;
    double Longueur = 0.0;
    std::int32_t Unit = 0;
    std::int32_t Langage = 0;
    std::int32_t Orientation = 0;
    // The main window's place.
    std::int32_t WindowTop = 0;
    std::int32_t WindowLeft = 0;
    // The recent files' paths, in the list's order.
    QStringList Recents;
    std::int32_t IndexDefaultRecent = kNoDefaultRecent;
    bool CheckAtStart = false;
    bool Automatic = false;
    std::int32_t MaxVx = 0;

    // The file's bytes: a label line, then the value, for each.
    QByteArray write() const;

    // What a read of the file finds: a value only where its line is there, so
    // that a file cut short leaves the rest as it was.
    struct Read {
        std::optional<double> Longueur;
        std::optional<std::int32_t> Unit;
        std::optional<std::int32_t> Langage;
        std::optional<std::int32_t> Orientation;
        std::optional<std::int32_t> WindowTop;
        std::optional<std::int32_t> WindowLeft;
        // The file's list replaces whatever was listed: the files that are
        // still there.
        QStringList Recents;
        std::optional<std::int32_t> IndexDefaultRecent;
        std::optional<bool> CheckAtStart;
        std::optional<bool> Automatic;
        std::optional<std::int32_t> MaxVx;

        bool operator==(const Read&) const = default;
    };
    static Read read(const QByteArray& content);
    // What was read, brought into what the dialog and the page set-up can
    // produce, so that a damaged or hand-edited file can neither break the
    // game nor be written back.
    static Read clamped(Read read);
};
