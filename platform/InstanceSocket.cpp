#include "platform/InstanceSocket.h"

#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <QtEndian>

#include <memory>
#include <optional>

#include <unistd.h>

Q_LOGGING_CATEGORY(lcInstance, "zumblo.instance")

namespace platform {
namespace {

    constexpr char kMagic[] = { 'Z', 'M', 'B', '1' };
    constexpr qsizetype kMagicBytes = sizeof kMagic;
    constexpr qsizetype kHeaderBytes = kMagicBytes + 4;
    constexpr char kTaken = '1';
    // Two starts at the same moment: the second waits this long for the
    // first to be listening.
    constexpr int kLockWaitMs = 10000;
    constexpr unsigned long kQuittingMs = 200;

    QByteArray encodeRequest(const QStringList& files)
    {
        QByteArray payload;
        for (const QString& file : files)
            payload.append(file.toUtf8()).append('\0');
        QByteArray request(kMagic, kMagicBytes);
        char length[4];
        qToBigEndian(static_cast<quint32>(payload.size()), length);
        request.append(length, 4);
        return request + payload;
    }

    struct Decoded {
        bool complete = false;
        bool invalid = false;
        QStringList files;
    };

    Decoded decodeRequest(const QByteArray& buffer)
    {
        Decoded result;
        const qsizetype seen = std::min(buffer.size(), kMagicBytes);
        if (QByteArrayView(buffer).first(seen) != QByteArrayView(kMagic, seen)) {
            result.invalid = true;
            return result;
        }
        if (buffer.size() < kHeaderBytes)
            return result;
        const quint32 length = qFromBigEndian<quint32>(buffer.constData() + kMagicBytes);
        if (length > static_cast<quint32>(InstanceSocket::kMaxRequestBytes)) {
            result.invalid = true;
            return result;
        }
        if (buffer.size() < kHeaderBytes + qsizetype(length))
            return result;
        result.complete = true;
        for (const QByteArray& path : buffer.mid(kHeaderBytes, length).split('\0')) {
            if (!path.isEmpty())
                result.files.append(QString::fromUtf8(path));
        }
        return result;
    }

} // namespace

QString instanceSocketPath(const QString& name)
{
    // Qt checks the folder: the user's own, mode 0700; otherwise it uses one
    // of its own under the temporary folder.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        return {};
    return folder + QLatin1Char('/') + name + QLatin1Char('-') + QString::number(::getuid());
}

HandOverResult handFilesTo(const QString& path, const QStringList& files, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(timeoutMs))
        return HandOverResult::NobodyThere;
    socket.write(encodeRequest(files));
    const QDeadlineTimer deadline(timeoutMs);
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(int(deadline.remainingTime())))
            return HandOverResult::NoAnswer;
    }
    while (socket.bytesAvailable() < 1) {
        // A copy that is quitting closes without an answer.
        if (!socket.waitForReadyRead(int(deadline.remainingTime())))
            return HandOverResult::NoAnswer;
    }
    char answer = 0;
    return socket.getChar(&answer) && answer == kTaken ? HandOverResult::Taken : HandOverResult::NoAnswer;
}

InstanceSocket::InstanceSocket(QString path, QObject* parent)
    : QObject(parent)
    , m_path(std::move(path))
{
}

InstanceSocket::~InstanceSocket()
{
    close();
}

InstanceSocket::Role InstanceSocket::handOverOrAnswer(const QStringList& files)
{
    // No folder of the user's own: every start runs by itself.
    if (m_path.isEmpty())
        return Role::Answering;
    // Held while deciding, so that two starts at once do not both take over.
    QLockFile lock(m_path + QStringLiteral(".lock"));
    if (!lock.tryLock(kLockWaitMs))
        qCWarning(lcInstance).noquote() << "cannot lock" << lock.fileName() << "- going on without";
    HandOverResult handed = handFilesTo(m_path, files, m_timeoutMs);
    if (handed == HandOverResult::NoAnswer) {
        // A copy that was quitting removes its socket as it goes: once it has,
        // the socket made here stays.
        QThread::msleep(kQuittingMs);
        handed = handFilesTo(m_path, files, m_timeoutMs);
    }
    if (handed == HandOverResult::Taken)
        return Role::HandedOver;
    // Nobody answers: a crashed copy's socket is taken over.
    QLocalServer::removeServer(m_path);
    auto* server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(m_path)) {
        // The game still runs; later starts then run beside it.
        qCWarning(lcInstance).noquote() << "cannot answer later starts on" << m_path << ":" << server->errorString();
        delete server;
        return Role::Answering;
    }
    m_server = server;
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server->nextPendingConnection())
            serve(socket);
    });
    return Role::Answering;
}

bool InstanceSocket::isAnswering() const
{
    return m_server && m_server->isListening();
}

void InstanceSocket::close()
{
    if (m_server) {
        m_server->close();
        delete m_server;
        m_server = nullptr;
    }
}

void InstanceSocket::serve(QLocalSocket* socket)
{
    struct Request {
        QByteArray bytes;
        bool taken = false;
    };
    auto request = std::make_shared<Request>();
    const auto drop = [socket] {
        socket->abort();
        socket->deleteLater();
    };
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    // A start that never sends its request holds nothing up.
    QTimer::singleShot(m_timeoutMs, socket, drop);
    connect(socket, &QLocalSocket::readyRead, socket, [this, socket, request, drop] {
        if (request->taken)
            return;
        request->bytes.append(socket->read(kHeaderBytes + kMaxRequestBytes - request->bytes.size()));
        const Decoded decoded = decodeRequest(request->bytes);
        if (decoded.invalid) {
            qCWarning(lcInstance) << "dropped a request that is not a start's";
            drop();
            return;
        }
        if (!decoded.complete)
            return;
        request->taken = true;
        socket->putChar(kTaken);
        socket->disconnectFromServer();
        if (m_handler)
            m_handler(decoded.files);
    });
}

} // namespace platform
