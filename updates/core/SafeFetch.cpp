/*
 * Wraps Qt network GETs so that each redirect is checked before it is followed, a transfer that
 * stops making progress is ended, and a small body is collected up to a byte limit. A refusal is
 * stored as properties on the reply before the reply is aborted, and replyOutcome reads those
 * first, so the reason reported is the refusal and not the abort's own network error. startSafeGet
 * sets up the redirect check and the stall timer, and fetchLimited adds body collection on top,
 * handing the outcome to its callback from the reply's finished signal.
 */
#include "updates/core/SafeFetch.h"

#include "updates/core/UpdateSettings.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <memory>

namespace updates {
namespace {

    // Passed to setMaximumRedirectsAllowed: one hop more ends the request with a network error,
    // which replyOutcome reports as Unreachable.
    constexpr int kMaxRedirects = 5;
    // Dynamic property names on the reply: a valid kRefusedProperty means the transfer was stopped
    // here, and it holds the FetchError as an int.
    constexpr const char* kRefusedProperty = "zumbloRefused";
    constexpr const char* kRefusedDetail = "zumbloRefusedDetail";

    void refuse(QNetworkReply& reply, FetchError why, const QString& detail = {})
    {
        // The first reason stands: aborting may bring more signals.
        if (reply.property(kRefusedProperty).isValid())
            return;
        reply.setProperty(kRefusedProperty, static_cast<int>(why));
        reply.setProperty(kRefusedDetail, detail);
        // abort() still ends in finished, so a refused reply's outcome is read in the same place
        // as any other.
        reply.abort();
    }

} // namespace

bool isSafeRedirect(const QUrl& from, const QUrl& to)
{
    // An https target only needs to be valid and have a host, whatever scheme the hop came from.
    if (to.scheme() == QLatin1String("https"))
        return to.isValid() && !to.host().isEmpty();
    // Plain http only from plain http on this computer to this computer.
    return from.scheme() == QLatin1String("http") && isLoopbackUrl(from) && isSafeFeedUrl(to);
}

void cancelFetch(QNetworkReply& reply)
{
    refuse(reply, FetchError::Cancelled);
}

QNetworkReply* startSafeGet(QNetworkAccessManager& network, const QUrl& url, std::chrono::milliseconds stallLimit)
{
    QNetworkRequest request(url);
    // Under this policy Qt holds each redirect until redirectAllowed() is emitted; the lambda
    // below either emits it or aborts the reply.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(kMaxRedirects);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Zumblo updater"));
    QNetworkReply* reply = network.get(request);
    // Each hop is judged from the address it came from: by the time
    // `redirected` fires, reply->url() already names the target.
    auto hop = std::make_shared<QUrl>(url);
    QObject::connect(reply, &QNetworkReply::redirected, reply, [reply, hop](const QUrl& target) {
        // resolved() turns a relative Location into a full address against the current hop.
        const QUrl to = hop->resolved(target);
        if (!isSafeRedirect(*hop, to)) {
            refuse(*reply, FetchError::UnsafeRedirect, to.toString());
            return;
        }
        *hop = to;
        Q_EMIT reply->redirectAllowed();
    });
    // Nothing received for stallLimit ends the transfer, however long it has run.
    auto* stall = new QTimer(reply);
    stall->setSingleShot(true);
    stall->setInterval(stallLimit);
    QObject::connect(stall, &QTimer::timeout, reply, [reply] { refuse(*reply, FetchError::Stalled); });
    // Every chunk and every accepted hop restart the countdown; stopping on finished keeps a late
    // timeout from refusing a completed reply.
    QObject::connect(reply, &QNetworkReply::downloadProgress, stall, qOverload<>(&QTimer::start));
    QObject::connect(reply, &QNetworkReply::redirected, stall, qOverload<>(&QTimer::start));
    QObject::connect(reply, &QNetworkReply::finished, stall, &QTimer::stop);
    stall->start();
    return reply;
}

FetchResult replyOutcome(QNetworkReply& reply)
{
    // Checked before error(): a refused reply also carries the abort's error, which would
    // otherwise be read as Unreachable.
    const QVariant refused = reply.property(kRefusedProperty);
    if (refused.isValid())
        return { static_cast<FetchError>(refused.toInt()), reply.property(kRefusedDetail).toString(), {} };
    if (reply.error() != QNetworkReply::NoError)
        return { FetchError::Unreachable, reply.errorString(), {} };
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A status of 0 means the reply has no HTTP status attribute, and that alone is not a failure.
    if (status != 0 && (status < 200 || status > 299))
        return { FetchError::Unreachable, QStringLiteral("HTTP %1").arg(status), {} };
    return {};
}

QNetworkReply* fetchLimited(QNetworkAccessManager& network, const QUrl& url, qint64 limit, std::chrono::milliseconds stallLimit,
    std::function<void(const FetchResult&)> done)
{
    QNetworkReply* reply = startSafeGet(network, url, stallLimit);
    auto body = std::make_shared<QByteArray>();
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, body, limit] {
        // Checked before reading, so the body never holds more than limit bytes: with a 1 MiB
        // limit, 1,000,000 bytes held plus 100,000 available is 1,100,000, more than 1,048,576,
        // and the transfer is refused.
        if (body->size() + reply->bytesAvailable() > limit) {
            refuse(*reply, FetchError::TooLarge);
            return;
        }
        body->append(reply->readAll());
    });
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, body, limit, done = std::move(done)] {
        // deleteLater keeps the reply valid for the rest of this lambda, including the call to
        // done.
        reply->deleteLater();
        FetchResult result = replyOutcome(*reply);
        if (result.error == FetchError::None) {
            // Bytes still unread when finished fires, after the last readyRead, are held to the
            // same limit.
            if (body->size() + reply->bytesAvailable() > limit) {
                result.error = FetchError::TooLarge;
            } else {
                body->append(reply->readAll());
                result.data = std::move(*body);
            }
        }
        // done runs for every outcome (refused, failed or complete); data is filled only when no
        // error was found.
        done(result);
    });
    return reply;
}

} // namespace updates
