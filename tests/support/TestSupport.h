#pragma once

#include "tests/support/TestFiles.h"

#include <QList>
#include <QtGlobal>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <deque>

namespace testsupport {

// The configuration folder of the running case, and the preferences file in it.
QString configHome();
QString preferencesFilePath();

// Gives the case a fresh configuration folder, puts every module global back
// to its start value, forgets loaded media, points the resources at the
// project's own and drops the window instances.
void resetGlobals();

// Launches the application object as the game does and waits for the end of
// start-up (the splash screen on show). Modal windows and quitting must
// already be swapped out.
void launchApp();


// The rows of a data-driven test over the three languages: a column
// "langage" holding 0 (English), 1 (French) and 2 (German).
void addLanguageRows();

// Records every message box instead of showing it, and answers with the
// queued answers (OK when none is left). Restores the real boxes when it goes.
class MessageBoxRecorder {
public:
    struct Call {
        QString text;
        int code;
        QString title;
    };

    MessageBoxRecorder();
    ~MessageBoxRecorder();
    MessageBoxRecorder(const MessageBoxRecorder&) = delete;
    MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

    void queueAnswer(int answer) { m_answers.push_back(answer); }
    const QList<Call>& calls() const { return m_calls; }

private:
    QList<Call> m_calls;
    std::deque<int> m_answers;
};

// A folder of copies of the game's resources, less the named files.
class ResourcesWithout {
public:
    explicit ResourcesWithout(const QStringList& missing);
    ~ResourcesWithout();
    ResourcesWithout(const ResourcesWithout&) = delete;
    ResourcesWithout& operator=(const ResourcesWithout&) = delete;

    QString folder() const { return m_dir.path(); }
    // Puts a file back, as if the user had restored it.
    void restore(const QString& fileName);

private:
    QTemporaryDir m_dir;
};

// The game's own log lines (categories zumblo.*) while it lives.
class LogLines {
public:
    LogLines();
    ~LogLines();
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;
    int count() const { return static_cast<int>(s_lines.size()); }
    // The lines that hold the text.
    QStringList containing(const QString& text) const { return s_lines.filter(text); }

private:
    static void record(QtMsgType type, const QMessageLogContext& context, const QString& message);
    static inline QtMessageHandler s_previous = nullptr;
    static inline QStringList s_lines;
};

} // namespace testsupport
