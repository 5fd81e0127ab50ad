/*
 * Asks a program for its version by running it with --version and no display, then reads the
 * version word from the first line of its standard output. Any failure, timeout or unexpected
 * answer gives an empty string.
 */
#include "updates/ProgramVersion.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

namespace updates {

QString reportedVersion(const QString& executable, std::chrono::milliseconds limit)
{
    QProcess process;
    // No display: the program must answer without opening one.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(QFileInfo(executable).absolutePath());
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    // One deadline covers both waits: with a 10000 ms limit and a start that takes 300 ms,
    // waitForFinished gets the remaining 9700 ms.
    const QDeadlineTimer deadline(limit);
    process.start(executable, { QStringLiteral("--version") }, QIODevice::ReadOnly);
    if (!process.waitForStarted(static_cast<int>(deadline.remainingTime())))
        return {};
    if (!process.waitForFinished(static_cast<int>(deadline.remainingTime()))) {
        // Killed and then waited for, so the QProcess is not destroyed while the program still
        // runs.
        process.kill();
        process.waitForFinished();
        return {};
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    // A program that floods its output is not believed either.
    const QByteArray output = process.readAllStandardOutput().left(4096);
    const QString firstLine = QString::fromUtf8(output.left(output.indexOf('\n')));
    const QString prefix = QStringLiteral("Zumblo ");
    if (!firstLine.startsWith(prefix))
        return {};
    // "Zumblo 1.2.0 (Build 7)": the version is the word after the name.
    return firstLine.mid(prefix.size()).section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty).trimmed();
}

} // namespace updates
