#pragma once

#include <QLibrary>
#include <QString>

namespace platform {

// Resolves the functions of a library opened at run time into typed
// pointers, and remembers the first one it lacks.
class LibraryFunctions {
public:
    explicit LibraryFunctions(QLibrary& library)
        : m_library(library)
    {
    }

    template <class Function>
    void resolve(Function*& function, const char* name)
    {
        function = reinterpret_cast<Function*>(m_library.resolve(name));
        if (!function && m_missing.isEmpty())
            m_missing = QString::fromLatin1(name);
    }

    // Empty when every function was found.
    const QString& firstMissing() const { return m_missing; }

private:
    QLibrary& m_library;
    QString m_missing;
};

} // namespace platform
