#pragma once

#include "platform/LibraryFunctions.h"

#include <QLibrary>
#include <QString>

#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace platform {

// A library's functions, or why they cannot be had.
template <class Api>
struct LibraryLoad {
    // Null when the library or one of its functions is missing.
    std::shared_ptr<const Api> api;
    QString error;
};

// Opens a library (never closed: dropping the QLibrary object leaves it
// loaded) and fills every pointer of the Api from it.
template <class Api>
LibraryLoad<Api> openLibrary(const QString& file, void (*resolver)(LibraryFunctions&, Api&))
{
    QLibrary library(file);
    if (!library.load())
        return { nullptr, library.errorString() };
    auto api = std::make_shared<Api>();
    LibraryFunctions functions(library);
    resolver(functions, *api);
    if (!functions.firstMissing().isEmpty())
        return { nullptr, QStringLiteral("%1 has no function %2").arg(file, functions.firstMissing()) };
    return { std::move(api), QString() };
}

// A library opened at its first use instead of linked, once for all threads,
// and never closed. The outcome, functions or error, is kept: a missing
// library is not looked for again at each use. A test may name another file,
// which the next use opens.
template <class Api>
class LibraryOnce {
public:
    // Fills every pointer of the Api from the library.
    using Resolver = void (*)(LibraryFunctions&, Api&);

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
    LibraryLoad<Api> open() const { return openLibrary(m_file, m_resolver); }

    const QString m_standardFile;
    QString m_file;
    const Resolver m_resolver;
    std::mutex m_mutex;
    std::optional<LibraryLoad<Api>> m_loaded;
};

} // namespace platform
