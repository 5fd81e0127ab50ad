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

    // The version shown to the user: the short version when the feed gives one.
    QString displayVersionString() const { return shortVersionString.isEmpty() ? version : shortVersionString; }
    // The feed's legacy sparkle:dsaSignature, empty when it has none; only
    // edSignature is ever checked.
    QString DSASignature() const { return dsaSignature; }
};
