#pragma once

#include "platform/LibraryFunctions.h"

#include <QLibrary>
#include <QString>

#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace updates {

// A library's functions, or why they cannot be had.
template <class Api>
struct LibraryLoad {
    // Null when the library or one of its functions is missing.
    std::shared_ptr<const Api> api;
    QString error;
};

// A library opened at its first use instead of linked, once for all threads,
// and never closed. The outcome, functions or error, is kept: a missing
// library is not looked for again at each use. A test may name another file,
// which the next use opens.
template <class Api>
class LibraryOnce {
public:
    // Fills every pointer of the Api from the library.
    using Resolver = void (*)(platform::LibraryFunctions&, Api&);

    LibraryOnce(const char* standardFile, Resolver resolver)
        : m_standardFile(QString::fromLatin1(standardFile))
        , m_file(m_standardFile)
        , m_resolver(resolver)
    {
    }

    LibraryLoad<Api> get()
    {
        const std::lock_guard lock(m_mutex);
        if (!m_loaded)
            m_loaded = open();
        return *m_loaded;
    }

    // An empty name puts the standard file back. Returns the one before.
    QString useFile(QString file)
    {
        const std::lock_guard lock(m_mutex);
        m_loaded.reset();
        return std::exchange(m_file, file.isEmpty() ? m_standardFile : std::move(file));
    }

private:
    LibraryLoad<Api> open() const
    {
        // Dropping the QLibrary object leaves the library loaded.
        QLibrary library(m_file);
        if (!library.load())
            return { nullptr, library.errorString() };
        auto api = std::make_shared<Api>();
        platform::LibraryFunctions functions(library);
        m_resolver(functions, *api);
        if (!functions.firstMissing().isEmpty())
            return { nullptr, QStringLiteral("%1 has no function %2").arg(m_file, functions.firstMissing()) };
        return { std::move(api), QString() };
    }

    const QString m_standardFile;
    QString m_file;
    const Resolver m_resolver;
    std::mutex m_mutex;
    std::optional<LibraryLoad<Api>> m_loaded;
};

} // namespace updates
