#include "tests/support/LoopbackHttpServer.h"

#include <QHostAddress>
#include <QTcpSocket>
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
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
}

void LoopbackHttpServer::onConnection()
{
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        socket->setParent(this);
        auto request = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request] {
            request->append(socket->readAll());
            if (request->size() > kMaxRequest) {
                socket->abort();
                return;
            }
            if (!request->contains("\r\n\r\n"))
                return;
            const QList<QByteArray> line = request->left(request->indexOf("\r\n")).split(' ');
            const QString path = line.size() >= 2 ? QString::fromLatin1(line[1]) : QString();
            request->clear();
            ++m_hits[path];
            const Response response = m_routes.value(path, Response { 404, "not here", "text/plain", {}, -1, false });
            QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reason(response.status) + "\r\n";
            head += "Content-Type: " + response.contentType + "\r\n";
            head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
            if (!response.location.isEmpty())
                head += "Location: " + response.location + "\r\n";
            head += "Connection: close\r\n\r\n";
            socket->write(head);
            if (response.sendOnly >= 0) {
                socket->write(response.body.left(response.sendOnly));
                if (response.hold)
                    return;
            } else {
                socket->write(response.body);
            }
            socket->disconnectFromHost();
        });
    }
}

} // namespace testsupport
