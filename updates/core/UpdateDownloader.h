#pragma once

#include "updates/core/SafeFetch.h"

#include <QFile>
#include <QTimer>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <memory>

class QNetworkAccessManager;
class QNetworkReply;

namespace updates {

// Downloads a release file into a given path, never past the length the feed
// announced, within a deadline. The file is made afresh (never through a
// link or an earlier file of that name) in folders only this user may enter.
// It is removed when the download fails or is cancelled.
class UpdateDownloader : public QObject {
    Q_OBJECT
public:
    explicit UpdateDownloader(QNetworkAccessManager& network, QObject* parent = nullptr);
    ~UpdateDownloader() override;

    // False (and nothing started) when the file cannot be made. `deadline`
    // ends the download however data keeps coming (FetchError::Deadline).
    bool start(const QUrl& url, const QString& path, qint64 expectedLength, std::chrono::milliseconds stallLimit = kTransferTimeout,
        std::chrono::milliseconds deadline = std::chrono::hours(24));
    void cancel();
    // Stops at once, without a signal, and deletes the file (the updater goes).
    void discard();
    bool isRunning() const { return !m_reply.isNull(); }
    QString path() const { return m_path; }
    // After a download that succeeded: the file, still open on the bytes
    // written, for the signature check and the install to read.
    std::shared_ptr<QFile> file() const { return m_file; }

Q_SIGNALS:
    void progress(qint64 received, qint64 total);
    // Emitted once per start; error None when the whole file is on disk.
    void finished(const updates::FetchResult& result);

private:
    void onReadyRead();
    void onFinished();
    // Writes what the reply holds; false when the download must stop.
    bool consume(QNetworkReply& reply);
    void removeFile();

    QNetworkAccessManager& m_network;
    QPointer<QNetworkReply> m_reply;
    QString m_path;
    std::shared_ptr<QFile> m_file;
    QTimer m_deadline;
    bool m_pastDeadline = false;
    qint64 m_expected = 0;
    qint64 m_received = 0;
    bool m_writeFailed = false;
    bool m_tooLarge = false;
    bool m_cancelled = false;
};

} // namespace updates
