#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSslCertificate>
#include <QSslKey>
#include <QTcpServer>
#include <QUrl>

#include <chrono>
#include <memory>

namespace testsupport {

// A certificate for 127.0.0.1 with its key, made for one test run (by the
// openssl command); empty when it cannot be made.
struct LoopbackTls {
    QSslCertificate certificate;
    QSslKey key;
    bool isNull() const { return certificate.isNull() || key.isNull(); }
};
LoopbackTls makeLoopbackTls();

// A small HTTP/1.1 server on 127.0.0.1, on a port the system picks, for the
// updater's tests; https when given a certificate. One request per
// connection; paths not served give 404.
class LoopbackHttpServer : public QObject {
    Q_OBJECT
public:
    struct Response {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "application/octet-stream";
        // A Location header (for 3xx answers).
        QByteArray location;
        // When >= 0: announce the whole body but send only this many bytes,
        // then close (a cut download) or, with hold, keep the line open.
        qint64 sendOnly = -1;
        bool hold = false;
        // When above zero: the body goes out one byte per interval.
        std::chrono::milliseconds trickle { 0 };
    };

    LoopbackHttpServer();
    explicit LoopbackHttpServer(const LoopbackTls& tls);
    ~LoopbackHttpServer() override;

    void serve(const QString& path, const Response& response) { m_routes.insert(path, response); }
    QUrl url(const QString& path) const;
    int hits(const QString& path) const { return m_hits.value(path); }
    // Serves nothing, forgets the hits and drops every open connection, as a
    // new server would: one server can then serve a whole test program.
    void reset();

private:
    // Hands out QSslSocket connections, encrypted, when there is a certificate.
    class Listener : public QTcpServer {
    public:
        LoopbackTls tls;

    protected:
        void incomingConnection(qintptr descriptor) override;
    };

    void onConnection();
    void send(QTcpSocket* socket, const Response& response);

    Listener m_server;
    QHash<QString, Response> m_routes;
    QHash<QString, int> m_hits;
};

} // namespace testsupport
