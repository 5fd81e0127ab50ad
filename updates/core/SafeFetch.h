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

// Deadline: a download still running at its deadline (data kept coming).
enum class FetchError { None, Unreachable, TooLarge, UnsafeRedirect, Cancelled, Stalled, Deadline };

struct FetchResult {
    FetchError error = FetchError::None;
    // The network's own message, for the debug log; a refused redirect's target.
    QString detail;
    QByteArray data;
};

// A GET that gives up after `stallLimit` without data (FetchError::Stalled)
// and follows each redirect only to an address as safe as the hop it comes
// from (https, or http when both are on this computer).
QNetworkReply* startSafeGet(QNetworkAccessManager& network, const QUrl& url, std::chrono::milliseconds stallLimit = kTransferTimeout);

// Stops a transfer started here; its outcome is FetchError::Cancelled.
void cancelFetch(QNetworkReply& reply);

// Whether a redirect from `from` to `to` keeps the request as safe.
bool isSafeRedirect(const QUrl& from, const QUrl& to);

// Fetches a small document into memory, at most `limit` bytes; `done` runs
// once, on the event loop, whatever happens. The reply is returned so that
// the caller can cancel it; it deletes itself once done.
QNetworkReply* fetchLimited(QNetworkAccessManager& network, const QUrl& url, qint64 limit, std::chrono::milliseconds stallLimit,
    std::function<void(const FetchResult&)> done);

// Turns a finished reply's error into ours (None when the transfer worked).
FetchResult replyOutcome(QNetworkReply& reply);

} // namespace updates
