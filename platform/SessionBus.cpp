#include "platform/SessionBus.h"

#include <QDir>
#include <QFile>

#include <optional>

#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

    constexpr const char* kAddressVariable = "DBUS_SESSION_BUS_ADDRESS";
    // Below a file, so no such socket can ever be made.
    constexpr const char* kNoBusAddress = "unix:path=/dev/null/no-session-bus";

    std::optional<bool>& settled()
    {
        static std::optional<bool> there;
        return there;
    }

    // libdbus's own test: not followed if a link, the user's own, a socket.
    bool isOwnSocket(const QString& path)
    {
        struct stat status {};
        return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && status.st_uid == ::getuid()
            && S_ISSOCK(status.st_mode);
    }

    SessionBusPlace placeFromEnvironment()
    {
        return sessionBusPlace(qgetenv(kAddressVariable), qEnvironmentVariable("XDG_RUNTIME_DIR"));
    }

} // namespace

SessionBusPlace sessionBusPlace(const QByteArray& namedAddress, const QString& runtimeFolder)
{
    // libdbus reads an empty address as none.
    if (!namedAddress.isEmpty())
        return SessionBusPlace::Named;
    if (!runtimeFolder.isEmpty() && isOwnSocket(QDir(runtimeFolder).filePath(QStringLiteral("bus"))))
        return SessionBusPlace::RuntimeSocket;
    return SessionBusPlace::None;
}

bool keepSessionBusFromAutolaunch()
{
    // Once set, the address it names would read as a bus.
    if (settled())
        return *settled();
    const bool there = placeFromEnvironment() != SessionBusPlace::None;
    if (!there)
        qputenv(kAddressVariable, kNoBusAddress);
    settled() = there;
    return there;
}

bool sessionBusThere()
{
    if (settled())
        return *settled();
    return placeFromEnvironment() != SessionBusPlace::None;
}

} // namespace platform
