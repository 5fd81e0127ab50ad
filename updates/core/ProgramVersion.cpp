#include "updates/core/ProgramVersion.h"

#include <QFileInfo>
#include <QProcessEnvironment>

#include <signal.h>
#include <unistd.h>

namespace updates {
namespace {

    // A program that floods its output is not believed past this.
    constexpr qsizetype kMaxOutput = 4096;

} // namespace

QString versionFromOutput(const QByteArray& output)
{
    const QByteArray head = output.left(kMaxOutput);
    const QString firstLine = QString::fromUtf8(head.left(head.indexOf('\n')));
    const QString prefix = QStringLiteral("Zumblo ");
    if (!firstLine.startsWith(prefix))
        return {};
    // "Zumblo 1.2.0 (Build 7)": the version is the word after the name.
    return firstLine.mid(prefix.size()).section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty).trimmed();
}

VersionProbe::VersionProbe(QObject* parent)
    : QObject(parent)
{
    m_limit.setSingleShot(true);
    connect(&m_limit, &QTimer::timeout, this, &VersionProbe::timedOut);
    connect(&m_process, &QProcess::readyReadStandardOutput, this, &VersionProbe::readOutput);
    connect(&m_process, &QProcess::finished, this, &VersionProbe::onFinished);
    connect(&m_process, &QProcess::errorOccurred, this, &VersionProbe::onError);
}

VersionProbe::~VersionProbe()
{
    stop();
}

void VersionProbe::start(const QString& executable, std::chrono::milliseconds limit)
{
    // No display: the program must answer without opening one.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    m_process.setProcessEnvironment(environment);
    m_process.setWorkingDirectory(QFileInfo(executable).absolutePath());
    m_process.setStandardInputFile(QProcess::nullDevice());
    m_process.setStandardErrorFile(QProcess::nullDevice());
    m_process.setChildProcessModifier([] { ::setpgid(0, 0); });
    m_output.clear();
    m_timedOut = false;
    m_reported = false;
    // The limit covers the start too.
    m_limit.start(limit);
    m_process.start(executable, { QStringLiteral("--version") }, QIODevice::ReadOnly);
    // Kept for after its end, to reach what it left running.
    m_pid = m_process.processId();
}

void VersionProbe::stop()
{
    m_reported = true;
    m_limit.stop();
    if (m_process.state() == QProcess::NotRunning)
        return;
    killGroup();
    m_process.waitForFinished();
}

void VersionProbe::readOutput()
{
    const QByteArray data = m_process.readAllStandardOutput();
    m_output.append(data.left(kMaxOutput - m_output.size()));
}

void VersionProbe::onFinished(int exitCode, QProcess::ExitStatus status)
{
    readOutput();
    // What it left running goes with it.
    killGroup();
    m_pid = 0;
    if (m_timedOut || status != QProcess::NormalExit || exitCode != 0)
        return report({});
    report(versionFromOutput(m_output));
}

void VersionProbe::onError(QProcess::ProcessError error)
{
    // Other errors end in finished().
    if (error == QProcess::FailedToStart)
        report({});
}

void VersionProbe::timedOut()
{
    if (m_process.state() == QProcess::NotRunning)
        return report({});
    // Reported once it has ended (finished() follows the kill).
    m_timedOut = true;
    killGroup();
}

void VersionProbe::killGroup()
{
    if (m_pid > 0)
        ::kill(-static_cast<pid_t>(m_pid), SIGKILL);
    // Before it has made its group, the group is not there to kill.
    if (m_process.state() != QProcess::NotRunning)
        m_process.kill();
}

void VersionProbe::report(const QString& version)
{
    if (m_reported)
        return;
    m_reported = true;
    m_limit.stop();
    // Never from inside start(): the caller may not be ready for the answer.
    QMetaObject::invokeMethod(
        this, [this, version] { Q_EMIT finished(version); }, Qt::QueuedConnection);
}

} // namespace updates
