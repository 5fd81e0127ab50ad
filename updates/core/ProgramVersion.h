#pragma once

#include <QByteArray>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QTimer>

#include <chrono>

namespace updates {

inline constexpr std::chrono::milliseconds kVersionCheckLimit { 10'000 };

// The version in a `--version` answer: the word after "Zumblo " on its first
// line ("Zumblo 1.2.0 (Build 7)"); empty when it says nothing of the kind.
QString versionFromOutput(const QByteArray& output);

// Asks a program for its version (`executable --version`, with no display)
// while the event loop runs on. The program, and whatever it started, is
// killed at the limit or when the probe goes first: nothing is left behind.
class VersionProbe : public QObject {
    Q_OBJECT
public:
    explicit VersionProbe(QObject* parent = nullptr);
    ~VersionProbe() override;

    // `finished` follows once, always from the event loop.
    void start(const QString& executable, std::chrono::milliseconds limit = kVersionCheckLimit);
    bool isRunning() const { return m_process.state() != QProcess::NotRunning; }
    // Kills the program and waits for its end; no signal follows.
    void stop();

Q_SIGNALS:
    // Empty when the program failed, ran over the limit or said nothing usable.
    void finished(const QString& version);

private:
    void readOutput();
    void onFinished(int exitCode, QProcess::ExitStatus status);
    void onError(QProcess::ProcessError error);
    void timedOut();
    // The program runs in a process group of its own, so that its children go with it.
    void killGroup();
    void report(const QString& version);

    QProcess m_process;
    QTimer m_limit;
    QByteArray m_output;
    qint64 m_pid = 0;
    bool m_timedOut = false;
    bool m_reported = false;
};

} // namespace updates
