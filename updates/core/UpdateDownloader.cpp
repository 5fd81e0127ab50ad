/*
 * Streams one GET reply into a newly created private file, counting bytes against the announced
 * length. The transfer stops on overflow, a write failure, a cancel or the wall-clock deadline.
 * start prepares the folder and the file, then connects the reply's readyRead to consume and its
 * finished signal to onFinished. Each way of stopping sets a flag and aborts the reply, so
 * onFinished is the single place that turns the flags and the reply's outcome into one
 * FetchResult. On an error the file is closed and unlinked. On success it stays open for the
 * caller through file().
 */
#include "updates/core/UpdateDownloader.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkReply>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace updates {
namespace {

    // Makes the missing folders of `folder` with mode 0700: what is downloaded
    // there is nobody else's business, and nobody else may plant anything.
    bool makePrivateFolder(const QString& folder)
    {
        // The path is made absolute and cleaned so that splitting at each '/' walks every ancestor
        // from the root down. Because the first search starts at index 1, the leading slash is
        // skipped. For example, "/home/u/cache" yields "/home", then "/home/u", then the full
        // path, and the root itself is never made.
        const QString clean = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
        qsizetype at = 0;
        while (at >= 0) {
            at = clean.indexOf(QLatin1Char('/'), at + 1);
            const QByteArray part = QFile::encodeName(at < 0 ? clean : clean.left(at));
            struct stat existing {};
            // A failed mkdir is accepted only when what already stands there is a directory; stat
            // follows links. A folder that already exists keeps its own mode, and only newly made
            // ones get 0700.
            if (::mkdir(part.constData(), 0700) != 0 && (::stat(part.constData(), &existing) != 0 || !S_ISDIR(existing.st_mode)))
                return false;
        }
        struct stat info {};
        // Only the last folder is checked this strictly: lstat refuses a link in its place, and
        // the folder must belong to the effective user.
        return ::lstat(QFile::encodeName(clean).constData(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid();
    }

    // The file made afresh: whatever had its name (a link planted there
    // included) is removed first, and the new one is never opened through a link.
    int createFresh(const QString& path)
    {
        const QByteArray name = QFile::encodeName(path);
        // A missing file (ENOENT) is the usual case. Any other unlink failure, such as a folder of
        // that name or no permission, refuses the path.
        if (::unlink(name.constData()) != 0 && errno != ENOENT)
            return -1;
        // O_EXCL fails if something reappeared under the name between the unlink and the open, and
        // O_NOFOLLOW refuses a link at this last step.
        return ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    }

} // namespace

UpdateDownloader::UpdateDownloader(QNetworkAccessManager& network, QObject* parent)
    : QObject(parent)
    , m_network(network)
{
    // There is one timeout per start. The lambda checks m_reply because the timer may fire after
    // the reply has already finished. The deadline flag is set before the abort, so onFinished
    // reports Deadline rather than the abort's own network error.
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, [this] {
        if (!m_reply)
            return;
        m_pastDeadline = true;
        m_reply->abort();
    });
}

UpdateDownloader::~UpdateDownloader()
{
    // Discarding here keeps a live reply from calling into a destroyed object and leaves no
    // partial file behind.
    discard();
}

void UpdateDownloader::discard()
{
    if (!m_reply)
        return;
    QNetworkReply* reply = m_reply;
    m_reply.clear();
    // The pointer is cleared and the reply disconnected before the abort, so the finished signal
    // that abort raises reaches no slot: discard emits nothing.
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
    m_deadline.stop();
    removeFile();
}

void UpdateDownloader::removeFile()
{
    // Only a file this object opened is unlinked. When start refused before creating one, m_file
    // is null and the path is left alone.
    if (!m_file)
        return;
    m_file->close();
    m_file.reset();
    ::unlink(QFile::encodeName(m_path).constData());
}

bool UpdateDownloader::start(const QUrl& url, const QString& path, qint64 expectedLength, std::chrono::milliseconds stallLimit,
    std::chrono::milliseconds deadline)
{
    if (isRunning())
        return false;
    // Drops only this object's reference to an earlier download's file; any other holder of the
    // shared pointer keeps it open.
    m_file.reset();
    m_path = path;
    if (!makePrivateFolder(QFileInfo(path).absolutePath()))
        return false;
    const int fd = createFresh(path);
    if (fd < 0)
        return false;
    m_file = std::make_shared<QFile>();
    // On failure the descriptor is closed by hand, and removeFile then unlinks the new file
    // through m_path.
    if (!m_file->open(fd, QIODevice::ReadWrite, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        removeFile();
        return false;
    }
    m_pastDeadline = false;
    m_expected = expectedLength;
    m_received = 0;
    m_writeFailed = false;
    m_tooLarge = false;
    m_cancelled = false;
    // startSafeGet gets the stall limit between data, while m_deadline bounds the whole transfer.
    // The signals are connected only once the reply exists.
    m_reply = startSafeGet(m_network, url, stallLimit);
    m_deadline.start(deadline);
    connect(m_reply, &QNetworkReply::readyRead, this, &UpdateDownloader::onReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &UpdateDownloader::onFinished);
    return true;
}

void UpdateDownloader::cancel()
{
    if (!m_reply)
        return;
    m_cancelled = true;
    // The flag makes onFinished report Cancelled, whatever error the abort itself leaves on the
    // reply.
    m_reply->abort();
}

void UpdateDownloader::onReadyRead()
{
    // A false result comes from an overflow or a write error. The flag that consume set decides
    // the outcome in onFinished.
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
        // For example, with 900 bytes received of an announced 1000, a 200-byte chunk makes 1100
        // and is refused whole; nothing of it is written.
        m_tooLarge = true;
        return false;
    }
    if (m_file->write(chunk) != chunk.size()) {
        m_writeFailed = true;
        return false;
    }
    m_received += chunk.size();
    Q_EMIT progress(m_received, m_expected);
    return true;
}

void UpdateDownloader::onFinished()
{
    // m_reply is cleared first, so isRunning is already false when finished is emitted and a
    // listener may start again. The reply is only scheduled for deletion because it is still read
    // below.
    QNetworkReply* reply = m_reply;
    m_reply.clear();
    m_deadline.stop();
    reply->deleteLater();
    // Data left in the reply after the last readyRead is written only on a clean finish. This
    // consume may still set m_tooLarge or m_writeFailed, and the checks below then report it.
    if (!m_cancelled && !m_tooLarge && !m_writeFailed && !m_pastDeadline && reply->error() == QNetworkReply::NoError)
        consume(*reply);
    // The flags override the reply's own outcome in a fixed order: cancel, then deadline, then
    // size, then write failure.
    FetchResult result = replyOutcome(*reply);
    if (m_cancelled)
        result = { FetchError::Cancelled, {}, {} };
    else if (m_pastDeadline)
        result = { FetchError::Deadline, {}, {} };
    else if (m_tooLarge)
        result = { FetchError::TooLarge, {}, {} };
    else if (m_writeFailed)
        result = { FetchError::Unreachable, m_file->errorString(), {} };
    // Kept open on success: the bytes written are the bytes checked and unpacked.
    if (result.error == FetchError::None && !m_file->flush())
        result = { FetchError::Unreachable, m_file->errorString(), {} };
    // Any error, including one from the final flush, removes the file; only a success leaves it on
    // disk and open.
    if (result.error != FetchError::None)
        removeFile();
    Q_EMIT finished(result);
}

} // namespace updates
