#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

namespace updates {

inline constexpr std::chrono::milliseconds kTransferTimeout { 30'000 };
inline constexpr qint64 kFeedLimit = 1024 * 1024;

enum class FetchError { None, Unreachable, TooLarge, UnsafeRedirect, Cancelled };

struct FetchResult {
    FetchError error = FetchError::None;
    // The network's own message, for the debug log.
    QString detail;
    QByteArray data;
};

// A GET that gives up after kTransferTimeout without data and follows
// redirects only to an address as safe as the one asked (https, or http when
// both are on this computer).
QNetworkReply* startSafeGet(QNetworkAccessManager& network, const QUrl& url);

// Whether a redirect from `from` to `to` keeps the request as safe.
bool isSafeRedirect(const QUrl& from, const QUrl& to);

// Fetches a small document into memory, at most `limit` bytes; `done` runs
// once, on the event loop, whatever happens.
void fetchLimited(QNetworkAccessManager& network, const QUrl& url, qint64 limit, std::function<void(const FetchResult&)> done);

// Turns a finished reply's error into ours (None when the transfer worked).
FetchResult replyOutcome(QNetworkReply& reply);

} // namespace updates
