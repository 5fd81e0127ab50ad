/*
 * Runs an HTTP server on the test's own event loop. The listener accepts a connection, with TLS
 * when a certificate is set; onConnection reparents it, gathers the request until the header ends,
 * counts a hit on the path and answers with that route's Response or a 404. send writes the head,
 * then the body whole, cut short or a byte at a time.
 */
#include "tests/support/LoopbackHttpServer.h"

#include <QHostAddress>
#include <QProcess>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace testsupport {
namespace {

    // A request line and headers beyond this are not a test's request.
    constexpr qsizetype kMaxRequest = 16 * 1024;

    QByteArray reason(int status)
    {
        switch (status) {
        case 200:
            return "OK";
        case 302:
            return "Found";
        case 404:
            return "Not Found";
        default:
            return "Status";
        }
    }

} // namespace

LoopbackTls makeLoopbackTls()
{
    const LoopbackTls none;
    QTemporaryDir dir;
    const QString key = dir.filePath(QStringLiteral("key.pem"));
    const QString certificate = dir.filePath(QStringLiteral("certificate.pem"));
    const int status = QProcess::execute(QStringLiteral("openssl"),
        { "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout", key, "-out", certificate,
            "-days", "2", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-batch" });
    if (status != 0)
        return none;
    QFile keyFile(key);
    QFile certificateFile(certificate);
    if (!keyFile.open(QIODevice::ReadOnly) || !certificateFile.open(QIODevice::ReadOnly))
        return none;
    return { QSslCertificate(&certificateFile), QSslKey(&keyFile, QSsl::Ec) };
}

void LoopbackHttpServer::Listener::incomingConnection(qintptr descriptor)
{
    // Without a certificate the base class makes a plain socket; with one, the socket is queued
    // before encryption starts, so newConnection hands it out while the handshake runs.
    if (tls.isNull()) {
        QTcpServer::incomingConnection(descriptor);
        return;
    }
    auto* socket = new QSslSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    socket->setLocalCertificate(tls.certificate);
    socket->setPrivateKey(tls.key);
    addPendingConnection(socket);
    socket->startServerEncryption();
}

LoopbackHttpServer::LoopbackHttpServer(const LoopbackTls& tls)
    : LoopbackHttpServer()
{
    m_server.tls = tls;
}

LoopbackHttpServer::LoopbackHttpServer()
{
    if (!m_server.listen(QHostAddress::LocalHost, 0))
        qFatal("loopback server: %s", qPrintable(m_server.errorString()));
    connect(&m_server, &QTcpServer::newConnection, this, &LoopbackHttpServer::onConnection);
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    m_server.close();
}

QUrl LoopbackHttpServer::url(const QString& path) const
{
    const QString scheme = m_server.tls.isNull() ? QStringLiteral("http") : QStringLiteral("https");
    return QUrl(QStringLiteral("%1://127.0.0.1:%2%3").arg(scheme).arg(m_server.serverPort()).arg(path));
}

void LoopbackHttpServer::reset()
{
    m_routes.clear();
    m_hits.clear();
    // onConnection reparents accepted sockets to this object, so the open connections are its
    // direct children; their trickle timers go with them.
    for (QTcpSocket* socket : findChildren<QTcpSocket*>(Qt::FindDirectChildrenOnly)) {
        socket->abort();
        delete socket;
    }
}

void LoopbackHttpServer::onConnection()
{
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        socket->setParent(this);
        auto request = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request] {
            request->append(socket->readAll());
            // Past 16 KiB the connection is dropped unanswered, even if the header is complete.
            if (request->size() > kMaxRequest) {
                socket->abort();
                return;
            }
            if (!request->contains("\r\n\r\n"))
                return;
            // The path is the request line's second word, query included: "GET /u.xml?x=1
            // HTTP/1.1" routes and counts under "/u.xml?x=1"; a path that is not served still
            // counts as a hit.
            const QList<QByteArray> line = request->left(request->indexOf("\r\n")).split(' ');
            const QString path = line.size() >= 2 ? QString::fromLatin1(line[1]) : QString();
            request->clear();
            ++m_hits[path];
            send(socket, m_routes.value(path, Response { 404, "not here", "text/plain", {}, -1, false, {} }));
        });
    }
}

void LoopbackHttpServer::send(QTcpSocket* socket, const Response& response)
{
    // Content-Length is always the whole body, even when less is sent, so a client sees a cut or
    // slow download as incomplete.
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reason(response.status) + "\r\n";
    head += "Content-Type: " + response.contentType + "\r\n";
    head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    if (!response.location.isEmpty())
        head += "Location: " + response.location + "\r\n";
    head += "Connection: close\r\n\r\n";
    socket->write(head);
    if (response.trickle.count() > 0) {
        // A server that is slow on purpose: never quiet long, never done.
        auto* timer = new QTimer(socket);
        // The timer's lambda advances this count by one byte per tick: a 3-byte body at 100 ms
        // goes out at 100, 200 and 300 ms, and the socket closes at 400.
        auto sent = std::make_shared<qsizetype>(0);
        connect(timer, &QTimer::timeout, socket, [socket, timer, sent, body = response.body] {
            if (*sent >= body.size()) {
                timer->stop();
                socket->disconnectFromHost();
                return;
            }
            socket->write(body.mid((*sent)++, 1));
        });
        timer->start(response.trickle);
        return;
    }
    // left() stops at the body's size, so a sendOnly above it sends everything; with hold, the
    // socket stays open until the client or reset() ends it.
    if (response.sendOnly >= 0) {
        socket->write(response.body.left(response.sendOnly));
        if (response.hold)
            return;
    } else {
        socket->write(response.body);
    }
    socket->disconnectFromHost();
}

} // namespace testsupport
