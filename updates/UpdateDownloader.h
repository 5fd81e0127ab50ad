#pragma once

#include "updates/SafeFetch.h"

#include <QFile>
#include <QObject>
#include <QPointer>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

namespace updates {

// Downloads a release file into a given path, never past the length the feed
// announced. The file is removed when the download fails or is cancelled.
class UpdateDownloader : public QObject {
    Q_OBJECT
public:
    explicit UpdateDownloader(QNetworkAccessManager& network, QObject* parent = nullptr);
    ~UpdateDownloader() override;

    // False (and nothing started) when the file cannot be made.
    bool start(const QUrl& url, const QString& path, qint64 expectedLength, std::chrono::milliseconds stallLimit = kTransferTimeout);
    void cancel();
    // Stops at once, without a signal, and deletes the file (the updater goes).
    void discard();
    bool isRunning() const { return !m_reply.isNull(); }
    QString path() const { return m_file.fileName(); }

Q_SIGNALS:
    void progress(qint64 received, qint64 total);
    // Emitted once per start; error None when the whole file is on disk.
    void finished(const updates::FetchResult& result);

private:
    void onReadyRead();
    void onFinished();
    // Writes what the reply holds; false when the download must stop.
    bool consume(QNetworkReply& reply);

    QNetworkAccessManager& m_network;
    QPointer<QNetworkReply> m_reply;
    QFile m_file;
    qint64 m_expected = 0;
    qint64 m_received = 0;
    bool m_writeFailed = false;
    bool m_tooLarge = false;
    bool m_cancelled = false;
};

} // namespace updates
