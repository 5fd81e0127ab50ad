/*
 * Downloads over the network with checked redirects and a size cap. startSafeGet makes every
 * redirect wait for isSafeRedirect, and fetchLimited gathers the body and hands one FetchResult to
 * its callback. A refusal tags the reply with a property and then aborts it. replyOutcome reads
 * that property first, so the caller learns why the reply stopped rather than only that it was
 * aborted.
 */
#include "updates/SafeFetch.h"

#include "updates/UpdateSettings.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <memory>

namespace updates {
namespace {

    constexpr int kMaxRedirects = 5;
    constexpr const char* kRefusedProperty = "zumbloRefused";

    void refuse(QNetworkReply& reply, FetchError why)
    {
        reply.setProperty(kRefusedProperty, static_cast<int>(why));
        reply.abort();
    }

} // namespace

bool isSafeRedirect(const QUrl& from, const QUrl& to)
{
    // Any valid https address with a host passes. Plain http is accepted only when leaving a
    // loopback http address, so an https address is never redirected to http.
    if (to.scheme() == QLatin1String("https"))
        return to.isValid() && !to.host().isEmpty();
    // Plain http only from plain http on this computer to this computer.
    return from.scheme() == QLatin1String("http") && isLoopbackUrl(from) && isSafeFeedUrl(to);
}

QNetworkReply* startSafeGet(QNetworkAccessManager& network, const QUrl& url)
{
    QNetworkRequest request(url);
    request.setTransferTimeout(static_cast<int>(kTransferTimeout.count()));
    // With this policy Qt follows a redirect only once redirectAllowed is emitted, which the
    // handler below does for accepted targets.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(kMaxRedirects);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Zumblo updater"));
    QNetworkReply* reply = network.get(request);
    QObject::connect(reply, &QNetworkReply::redirected, reply, [reply](const QUrl& target) {
        const QUrl from = reply->url();
        // A relative target such as "/feed.xml" is resolved against the current address before it
        // is checked.
        if (isSafeRedirect(from, from.resolved(target)))
            Q_EMIT reply->redirectAllowed();
        else
            refuse(*reply, FetchError::UnsafeRedirect);
    });
    return reply;
}

FetchResult replyOutcome(QNetworkReply& reply)
{
    const QVariant refused = reply.property(kRefusedProperty);
    if (refused.isValid())
        return { static_cast<FetchError>(refused.toInt()), reply.errorString(), {} };
    if (reply.error() != QNetworkReply::NoError)
        return { FetchError::Unreachable, reply.errorString(), {} };
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Status 0 passes, as for replies without HTTP; any HTTP status outside 200–299, such as 404,
    // fails.
    if (status != 0 && (status < 200 || status > 299))
        return { FetchError::Unreachable, QStringLiteral("HTTP %1").arg(status), {} };
    return {};
}

void fetchLimited(QNetworkAccessManager& network, const QUrl& url, qint64 limit, std::function<void(const FetchResult&)> done)
{
    QNetworkReply* reply = startSafeGet(network, url);
    auto body = std::make_shared<QByteArray>();
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, body, limit] {
        // Checked before appending: with a limit of 1000, 900 bytes held and 200 available, the
        // reply is refused.
        if (body->size() + reply->bytesAvailable() > limit) {
            refuse(*reply, FetchError::TooLarge);
            return;
        }
        body->append(reply->readAll());
    });
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, body, limit, done = std::move(done)] {
        reply->deleteLater();
        FetchResult result = replyOutcome(*reply);
        if (result.error == FetchError::None) {
            // Bytes that readyRead has not yet taken are counted against the same limit.
            if (body->size() + reply->bytesAvailable() > limit) {
                result.error = FetchError::TooLarge;
            } else {
                body->append(reply->readAll());
                result.data = std::move(*body);
            }
        }
        done(result);
    });
}

} // namespace updates
