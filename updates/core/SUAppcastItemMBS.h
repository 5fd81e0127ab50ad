#pragma once

#include <QString>
#include <QUrl>

#include <cstdint>

// One item of an appcast: a release, with the file that carries it.
struct SUAppcastItemMBS {
    QString title;
    QString pubDate;
    // Release notes, as the feed gives them (plain text or HTML), or the
    // address of a page that holds them.
    QString itemDescription;
    QUrl releaseNotesLink;
    // The version compared with the running one, and the one shown to people.
    QString version;
    QString shortVersionString;

    QUrl fileURL;
    std::int64_t contentLength = -1;
    QString mimeType;
    QString edSignature;
    QString dsaSignature;

    // The feed's version for people: the short version when it gives one. The
    // log has it; the update window shows `version`, the one the new program
    // must report, which nothing could make say something else.
    QString displayVersionString() const { return shortVersionString.isEmpty() ? version : shortVersionString; }
    // The feed's legacy sparkle:dsaSignature, empty when it has none; only
    // edSignature is ever checked.
    QString DSASignature() const { return dsaSignature; }
};
