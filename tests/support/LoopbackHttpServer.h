#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QUrl>

namespace testsupport {

// A small HTTP/1.1 server on 127.0.0.1, on a port the system picks, for the
// updater's tests. One request per connection; paths not served give 404.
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
    };

    LoopbackHttpServer();
    ~LoopbackHttpServer() override;

    void serve(const QString& path, const Response& response) { m_routes.insert(path, response); }
    QUrl url(const QString& path) const;
    int hits(const QString& path) const { return m_hits.value(path); }

private:
    void onConnection();

    QTcpServer m_server;
    QHash<QString, Response> m_routes;
    QHash<QString, int> m_hits;
};

} // namespace testsupport
