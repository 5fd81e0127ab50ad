/*
 * Streams a release file straight to disk as the guarded GET delivers it, and refuses any byte
 * past the length the feed announced. start opens the file, resets the flags and connects the
 * reply; each readyRead goes through consume, and a false return aborts the reply. onFinished
 * drains the last bytes, turns the flags or the reply's error into one FetchResult, deletes the
 * file on any error and emits finished once. discard tears everything down without that signal.
 */
#include "updates/UpdateDownloader.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkReply>

namespace updates {

UpdateDownloader::UpdateDownloader(QNetworkAccessManager& network, QObject* parent)
    : QObject(parent)
    , m_network(network)
{
}

UpdateDownloader::~UpdateDownloader()
{
    discard();
}

void UpdateDownloader::discard()
{
    if (!m_reply)
        return;
    QNetworkReply* reply = m_reply;
    // Clearing the pointer and disconnecting before abort keeps onFinished from running for this
    // reply, so no finished signal follows and isRunning is already false.
    m_reply.clear();
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
    m_file.remove();
}

bool UpdateDownloader::start(const QUrl& url, const QString& path, qint64 expectedLength, std::chrono::milliseconds stallLimit)
{
    if (isRunning())
        return false;
    QDir().mkpath(QFileInfo(path).absolutePath());
    m_file.close();
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    m_expected = expectedLength;
    m_received = 0;
    m_writeFailed = false;
    m_tooLarge = false;
    m_cancelled = false;
    m_reply = startSafeGet(m_network, url, stallLimit);
    connect(m_reply, &QNetworkReply::readyRead, this, &UpdateDownloader::onReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &UpdateDownloader::onFinished);
    return true;
}

void UpdateDownloader::cancel()
{
    if (!m_reply)
        return;
    m_cancelled = true;
    m_reply->abort();
}

void UpdateDownloader::onReadyRead()
{
    if (!consume(*m_reply))
        m_reply->abort();
}

bool UpdateDownloader::consume(QNetworkReply& reply)
{
    const QByteArray chunk = reply.readAll();
    if (chunk.isEmpty())
        return true;
    // Past the announced length the file is wrong whatever follows.
    if (m_received + chunk.size() > m_expected) {
        m_tooLarge = true;
        return false;
    }
    if (m_file.write(chunk) != chunk.size()) {
        m_writeFailed = true;
        return false;
    }
    m_received += chunk.size();
    Q_EMIT progress(m_received, m_expected);
    return true;
}

void UpdateDownloader::onFinished()
{
    QNetworkReply* reply = m_reply;
    m_reply.clear();
    reply->deleteLater();
    if (!m_cancelled && !m_tooLarge && !m_writeFailed && reply->error() == QNetworkReply::NoError)
        consume(*reply);
    FetchResult result = replyOutcome(*reply);
    // Cancel outranks an oversize body, which outranks a failed write; only when none of these is
    // set does the reply's own error stand.
    if (m_cancelled)
        result = { FetchError::Cancelled, {}, {} };
    else if (m_tooLarge)
        result = { FetchError::TooLarge, {}, {} };
    else if (m_writeFailed)
        result = { FetchError::Unreachable, m_file.errorString(), {} };
    const bool flushed = m_file.flush();
    m_file.close();
    if (result.error == FetchError::None && !flushed)
        result = { FetchError::Unreachable, m_file.errorString(), {} };
    if (result.error != FetchError::None)
        m_file.remove();
    Q_EMIT finished(result);
}

} // namespace updates
