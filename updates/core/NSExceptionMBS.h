#pragma once

#include <QString>

#include <stdexcept>

// An error of the update framework itself; callers show its message.
class NSExceptionMBS : public std::runtime_error {
public:
    explicit NSExceptionMBS(const QString& message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    {
    }

    QString message() const { return m_message; }

private:
    QString m_message;
};
