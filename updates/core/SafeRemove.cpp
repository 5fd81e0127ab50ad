#include "updates/core/SafeRemove.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace updates {
namespace {

    // Far below the descriptors a process may hold; no release nests this deep.
    constexpr int kMaxRemoveDepth = 64;

    class Descriptor {
    public:
        explicit Descriptor(int fd)
            : m_fd(fd)
        {
        }
        ~Descriptor()
        {
            if (m_fd >= 0)
                ::close(m_fd);
        }
        Descriptor(const Descriptor&) = delete;
        Descriptor& operator=(const Descriptor&) = delete;
        int get() const { return m_fd; }
        int release() { return std::exchange(m_fd, -1); }

    private:
        int m_fd;
    };

    // Opens the folder `name` inside `parent`, never through a link, and only
    // when it is a folder owned by this user.
    int openOwnFolder(int parent, const char* name)
    {
        Descriptor folder(::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (folder.get() < 0)
            return -1;
        struct stat info {};
        if (::fstat(folder.get(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
            return -1;
        return folder.release();
    }

    // Empties the open folder; false when anything stays.
    bool emptyFolder(int folder, int depth)
    {
        if (depth > kMaxRemoveDepth)
            return false;
        const int listing = ::dup(folder);
        if (listing < 0)
            return false;
        DIR* dir = ::fdopendir(listing);
        if (!dir) {
            ::close(listing);
            return false;
        }
        bool emptied = true;
        while (const dirent* entry = ::readdir(dir)) {
            const char* name = entry->d_name;
            if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
                continue;
            struct stat info {};
            if (::fstatat(folder, name, &info, AT_SYMLINK_NOFOLLOW) != 0) {
                emptied = false;
                continue;
            }
            if (S_ISDIR(info.st_mode)) {
                // Swapped for a link since the fstatat: the open fails and the link stays.
                const Descriptor child(openOwnFolder(folder, name));
                if (child.get() < 0 || !emptyFolder(child.get(), depth + 1) || ::unlinkat(folder, name, AT_REMOVEDIR) != 0)
                    emptied = false;
            } else if (::unlinkat(folder, name, 0) != 0) {
                // A link goes as a link: unlinkat never follows one.
                emptied = false;
            }
        }
        ::closedir(dir);
        return emptied;
    }

} // namespace

bool isSharedFolder(const QString& folder)
{
    struct stat info {};
    if (::stat(QFile::encodeName(folder).constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        return true;
    if (info.st_mode & (S_IWOTH | S_ISVTX))
        return true;
    if ((info.st_mode & S_IWGRP) && info.st_gid != ::getegid())
        return true;
    return info.st_uid != ::geteuid() && info.st_uid != 0;
}

bool removeOwnFolder(const QString& path)
{
    const QFileInfo leftover(path);
    const QByteArray name = QFile::encodeName(leftover.fileName());
    if (name.isEmpty() || name == "." || name == "..")
        return false;
    const Descriptor parent(::open(QFile::encodeName(leftover.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (parent.get() < 0)
        return false;
    const Descriptor folder(openOwnFolder(parent.get(), name.constData()));
    if (folder.get() < 0)
        return false;
    return emptyFolder(folder.get(), 0) && ::unlinkat(parent.get(), name.constData(), AT_REMOVEDIR) == 0;
}

} // namespace updates
