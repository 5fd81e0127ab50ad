#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QLocalServer;
class QLocalSocket;

namespace platform {

// Where the running copy of a program answers for this user: a socket named
// "<name>-<uid>" in $XDG_RUNTIME_DIR, or in Qt's private fallback folder
// (/tmp/runtime-<user>, mode 0700) when that is unset or unusable; empty
// when there is no such folder.
QString instanceSocketPath(const QString& name);

// One running copy per user. The first start listens on the socket; a later
// start hands the files of its command line to it and ends. A request is
// "ZMB1", a 32-bit big-endian length and that many bytes of UTF-8 paths, each
// ended by a NUL; the running copy answers one byte, "1", once it took it.
class InstanceSocket : public QObject {
public:
    enum class Role { Answering, HandedOver };
    using FilesHandler = std::function<void(const QStringList& files)>;

    explicit InstanceSocket(QString path, QObject* parent = nullptr);
    ~InstanceSocket() override;

    // Hands the files to the copy that answers on the socket. When none
    // answers (none runs, or a crashed one left its socket behind), this one
    // takes the socket over and answers the later starts.
    Role handOverOrAnswer(const QStringList& files);
    bool isAnswering() const;
    // Stops answering; the socket goes.
    void close();

    // Called with the files of each request taken.
    void setFilesHandler(FilesHandler handler) { m_handler = std::move(handler); }
    // How long a connection may take to send its whole request, and how long
    // a later start waits for the running copy's answer: long enough for a
    // game still starting on a loaded machine to answer, since a start that
    // gives up runs as a second copy.
    void setTimeoutMs(int ms) { m_timeoutMs = ms; }

    static constexpr qsizetype kMaxRequestBytes = 1 << 20;

private:
    void serve(QLocalSocket* socket);

    QString m_path;
    QLocalServer* m_server = nullptr;
    FilesHandler m_handler;
    int m_timeoutMs = 15000;
};

// A later start's side alone.
enum class HandOverResult { Taken, NobodyThere, NoAnswer };
HandOverResult handFilesTo(const QString& path, const QStringList& files, int timeoutMs);

} // namespace platform
