#include "updates/core/ArchiveInstaller.h"

#include "updates/core/FolderSwap.h"
#include "updates/core/LeftoverRecord.h"
#include "updates/core/SafeRemove.h"
#include "updates/core/UpdateLog.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringList>

#include <archive.h>
#include <archive_entry.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <linux/openat2.h>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace updates {
namespace {

    // Far above any release of the game (a few megabytes in some thirty
    // entries); stops a decompression bomb and a flood of inodes.
    constexpr la_int64_t kMaxUnpackedBytes = 1024LL * 1024 * 1024;
    constexpr int kMaxEntries = 10'000;
    // No write bit for the group or others; set-id bits never.
    constexpr mode_t kInstalledModeMask = 0755;
    constexpr size_t kReadBlock = 64 * 1024;

    struct ReadFree {
        void operator()(archive* a) const { archive_read_free(a); }
    };
    struct WriteFree {
        void operator()(archive* a) const { archive_write_free(a); }
    };

    // The components of an archive path, "." dropped; nullopt for an absolute
    // path or one with "..".
    std::optional<QStringList> safeComponents(const QString& path)
    {
        if (path.startsWith(QLatin1Char('/')))
            return std::nullopt;
        QStringList parts;
        for (const QString& part : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
            if (part == QLatin1String("."))
                continue;
            if (part == QLatin1String(".."))
                return std::nullopt;
            parts.append(part);
        }
        return parts;
    }

    using Links = QHash<QString, QString>;

    // Whether a path goes through a link unpacked before it (a write there
    // would land wherever the link points).
    bool passesThroughLink(const QStringList& parts, const Links& links)
    {
        for (qsizetype n = 1; n < parts.size(); ++n) {
            if (links.contains(parts.mid(0, n).join(QLatin1Char('/'))))
                return true;
        }
        return false;
    }

    // A link's target may only go down from the link's folder: not absolute,
    // no "..". Judging "a/../b" as text is what let "a -> d/../x" with
    // "d -> ." leave; our own archives hold no such link.
    bool isDownwardLink(const QString& target)
    {
        if (target.isEmpty() || target.startsWith(QLatin1Char('/')))
            return false;
        const QStringList parts = target.split(QLatin1Char('/'));
        return !parts.contains(QLatin1String(".."));
    }

    QString entryError(archive* a)
    {
        const char* message = archive_error_string(a);
        return message ? QString::fromLocal8Bit(message) : QString();
    }

    UnpackResult refuse(InstallError error, const QString& detail) { return { error, detail, {} }; }

    // What a system error says of an install: the disk is full, the folder
    // cannot be written, or else the archive asked for what cannot be made
    // (a hard link to a folder or to nothing, a name too long, a folder
    // replaced by a link).
    InstallError writeErrorFor(int error)
    {
        if (error == ENOSPC || error == EDQUOT)
            return InstallError::DiskFull;
        if (error == EROFS || error == EACCES)
            return InstallError::CannotWrite;
        return InstallError::Damaged;
    }

    UnpackResult writeRefused(archive* writer, const QString& name)
    {
        const InstallError error = writeErrorFor(archive_errno(writer));
        qCWarning(lcUpdates).noquote() << "cannot unpack" << oneLogLine(name) + QStringLiteral(":") << oneLogLine(entryError(writer));
        return refuse(error, name);
    }

    // Takes the group's and others' write bits off everything below `folder`
    // and the folder itself, links aside (they have none of their own).
    void removeOthersWrite(const QString& folder)
    {
        const auto strip = [](const QString& path) {
            struct stat info {};
            const QByteArray name = QFile::encodeName(path);
            if (::lstat(name.constData(), &info) == 0 && !S_ISLNK(info.st_mode) && (info.st_mode & 022))
                ::chmod(name.constData(), info.st_mode & 07777 & kInstalledModeMask);
        };
        strip(folder);
        QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext())
            strip(it.next());
    }

} // namespace

QString firstLinkLeaving(const QString& folder)
{
    const int top = ::open(QFile::encodeName(folder).constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (top < 0)
        return QStringLiteral(".");
    const QByteArray canonical = QFile::encodeName(QFileInfo(folder).canonicalFilePath());
    QString leaving;
    // Links are listed, not followed.
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (leaving.isEmpty() && it.hasNext()) {
        const QFileInfo entry = it.nextFileInfo();
        if (!entry.isSymLink())
            continue;
        const QString relative = QDir(folder).relativeFilePath(entry.filePath());
        open_how how {};
        how.flags = O_PATH | O_CLOEXEC;
        how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
        const long fd = ::syscall(SYS_openat2, top, QFile::encodeName(relative).constData(), &how, sizeof how);
        if (fd >= 0) {
            ::close(int(fd));
            continue;
        }
        if (errno == ENOENT)
            continue; // leads nowhere yet, and only downwards (isDownwardLink)
        if (errno != ENOSYS) {
            leaving = relative;
            continue;
        }
        // A kernel before openat2: the resolved path must start with the folder's.
        char* resolved = ::realpath(QFile::encodeName(entry.filePath()).constData(), nullptr);
        if (!resolved) {
            if (errno != ENOENT)
                leaving = relative;
            continue;
        }
        const QByteArray target(resolved);
        std::free(resolved);
        if (target != canonical && !target.startsWith(canonical + '/'))
            leaving = relative;
    }
    ::close(top);
    return leaving;
}

UnpackResult unpackArchive(const QString& archivePath, const QString& stagingFolder, const std::atomic<bool>* cancel)
{
    const int fd = ::open(QFile::encodeName(archivePath).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return refuse(InstallError::NotAnArchive, QString::fromLocal8Bit(std::strerror(errno)));
    const UnpackResult result = unpackArchive(fd, stagingFolder, cancel);
    ::close(fd);
    return result;
}

UnpackResult unpackArchive(int archiveFile, const QString& stagingFolder, const std::atomic<bool>* cancel)
{
    const auto cancelled = [cancel] { return cancel && cancel->load(std::memory_order_relaxed); };
    const std::unique_ptr<archive, ReadFree> reader(archive_read_new());
    const std::unique_ptr<archive, WriteFree> writer(archive_write_disk_new());
    if (!reader || !writer)
        return refuse(InstallError::NotAnArchive, QStringLiteral("out of memory"));
    archive_read_support_filter_xz(reader.get());
    archive_read_support_filter_gzip(reader.get());
    archive_read_support_format_tar(reader.get());
    // No owners, no set-id bits; never write through a link already on disk.
    archive_write_disk_set_options(writer.get(),
        ARCHIVE_EXTRACT_TIME | ARCHIVE_EXTRACT_PERM | ARCHIVE_EXTRACT_SECURE_SYMLINKS | ARCHIVE_EXTRACT_SECURE_NODOTDOT);

    // From its start, whoever read it before (the signature check).
    if (::lseek(archiveFile, 0, SEEK_SET) != 0 || archive_read_open_fd(reader.get(), archiveFile, kReadBlock) != ARCHIVE_OK)
        return refuse(InstallError::NotAnArchive, entryError(reader.get()));

    const QDir staging(stagingFolder);
    QString top;
    Links links;
    la_int64_t total = 0;
    int entries = 0;
    archive_entry* entry = nullptr;
    int status = ARCHIVE_OK;
    while ((status = archive_read_next_header(reader.get(), &entry)) == ARCHIVE_OK) {
        if (cancelled())
            return refuse(InstallError::Cancelled, {});
        const char* rawName = archive_entry_pathname(entry);
        const QString name = rawName ? QString::fromUtf8(rawName) : QString();
        if (++entries > kMaxEntries)
            return refuse(InstallError::TooLarge, QStringLiteral("more than %1 entries").arg(kMaxEntries));
        const std::optional<QStringList> parts = safeComponents(name);
        if (!parts)
            return refuse(InstallError::UnsafeEntry, name);
        if (parts->isEmpty())
            continue;
        if (top.isEmpty())
            top = parts->first();
        if (parts->first() != top)
            return refuse(InstallError::NotOneFolder, name);
        const QString key = parts->join(QLatin1Char('/'));
        if (passesThroughLink(*parts, links) || links.contains(key))
            return refuse(InstallError::UnsafeEntry, name);

        const mode_t type = archive_entry_filetype(entry);
        if (const char* hardlink = archive_entry_hardlink(entry)) {
            const std::optional<QStringList> target = safeComponents(QString::fromUtf8(hardlink));
            if (!target || target->isEmpty() || target->first() != top || passesThroughLink(*target, links) || links.contains(target->join(QLatin1Char('/'))))
                return refuse(InstallError::UnsafeEntry, name);
            archive_entry_copy_hardlink(entry, QFile::encodeName(staging.filePath(target->join(QLatin1Char('/')))).constData());
        } else if (type == AE_IFLNK) {
            const char* target = archive_entry_symlink(entry);
            // The top folder itself is never a link.
            if (!target || parts->size() < 2 || !isDownwardLink(QString::fromUtf8(target)))
                return refuse(InstallError::UnsafeEntry, name);
            links.insert(key, QString::fromUtf8(target));
        } else if (type != AE_IFREG && type != AE_IFDIR) {
            return refuse(InstallError::UnsafeEntry, name);
        }
        total += std::max<la_int64_t>(0, archive_entry_size(entry));
        if (total > kMaxUnpackedBytes)
            return refuse(InstallError::TooLarge, QStringLiteral("more than %1 bytes once unpacked").arg(kMaxUnpackedBytes));

        // Writable by its owner alone, whatever the archive and the umask say.
        archive_entry_set_perm(entry, archive_entry_perm(entry) & kInstalledModeMask);
        archive_entry_copy_pathname(entry, QFile::encodeName(staging.filePath(parts->join(QLatin1Char('/')))).constData());
        if (archive_write_header(writer.get(), entry) != ARCHIVE_OK)
            return writeRefused(writer.get(), name);
        if (archive_entry_size(entry) > 0) {
            const void* block = nullptr;
            size_t size = 0;
            la_int64_t offset = 0;
            int r = ARCHIVE_OK;
            while ((r = archive_read_data_block(reader.get(), &block, &size, &offset)) == ARCHIVE_OK) {
                if (cancelled())
                    return refuse(InstallError::Cancelled, {});
                if (archive_write_data_block(writer.get(), block, size, offset) != ARCHIVE_OK)
                    return writeRefused(writer.get(), name);
            }
            if (r != ARCHIVE_EOF)
                return refuse(InstallError::NotAnArchive, name + QStringLiteral(": ") + entryError(reader.get()));
        }
        if (archive_write_finish_entry(writer.get()) != ARCHIVE_OK)
            return writeRefused(writer.get(), name);
    }
    if (status != ARCHIVE_EOF)
        return refuse(InstallError::NotAnArchive, entryError(reader.get()));
    // Directory times and modes are set at close.
    if (archive_write_close(writer.get()) != ARCHIVE_OK)
        return writeRefused(writer.get(), top);
    if (top.isEmpty())
        return refuse(InstallError::NotOneFolder, QStringLiteral("empty archive"));
    const QString topFolder = staging.filePath(top);
    if (!QFileInfo(topFolder).isDir() || QFileInfo(topFolder).isSymLink())
        return refuse(InstallError::NotOneFolder, top);
    // The folders libarchive made on its own took the umask.
    removeOthersWrite(topFolder);
    // A second net: every link, resolved by the system, lands inside.
    const QString leaving = firstLinkLeaving(topFolder);
    if (!leaving.isEmpty())
        return refuse(InstallError::UnsafeEntry, top + QLatin1Char('/') + leaving);
    return { InstallError::None, {}, topFolder };
}

StagingFolder::StagingFolder(const QString& templatePath)
{
    QByteArray path = QFile::encodeName(templatePath);
    // mkdtemp makes it 0700, and says why it cannot.
    if (::mkdtemp(path.data())) {
        m_path = QFile::decodeName(path);
        recordLeftover(m_path);
    } else {
        m_error = errno;
    }
}

StagingFolder::~StagingFolder()
{
    if (m_remove && isValid())
        removeRecordedLeftover(m_path);
}

StagedRelease stageRelease(int archiveFile, const QString& runningFolder, const QString& executableName, const std::atomic<bool>* cancel)
{
    StagedRelease staged;
    const auto refused = [&staged](InstallError error, const QString& detail) {
        staged.error = error;
        staged.detail = detail;
        staged.staging.reset();
        return std::move(staged);
    };
    const QFileInfo running(runningFolder);
    const QString parent = running.absolutePath();
    if (!running.isDir() || !running.isWritable() || !QFileInfo(parent).isWritable())
        return refused(InstallError::CannotWrite, runningFolder);
    // Another user could swap what is staged there between two steps.
    if (isSharedFolder(parent))
        return refused(InstallError::SharedParent, parent);
    // The whole folder is swapped: never when it holds what is not ours.
    const QString foreign = firstForeignEntry(runningFolder, executableName);
    if (!foreign.isEmpty())
        return refused(InstallError::NotOwned, foreign);

    // Beside the running folder, so that the swap stays on one file system.
    staged.staging = std::make_unique<StagingFolder>(QDir(parent).filePath(stagingTemplate(running.fileName())));
    if (!staged.staging->isValid()) {
        const int error = staged.staging->error();
        return refused(error == ENOSPC || error == EDQUOT ? InstallError::DiskFull : InstallError::CannotWrite,
            QString::fromLocal8Bit(std::strerror(error)));
    }

    const UnpackResult unpacked = unpackArchive(archiveFile, staged.staging->path(), cancel);
    if (unpacked.error != InstallError::None)
        return refused(unpacked.error, unpacked.detail);
    const QString executable = QDir(unpacked.topFolder).filePath(executableName);
    if (!QFileInfo(executable).isFile() || !QFileInfo(executable).isExecutable())
        return refused(InstallError::NoExecutable, executableName);
    staged.topFolder = unpacked.topFolder;
    staged.executable = executable;
    return staged;
}

InstallResult putInPlace(StagedRelease& staged, const QString& runningFolder, const QString& executableName)
{
    // The folder may have gained a file of the user's while the new program was asked.
    const QString foreign = firstForeignEntry(runningFolder, executableName);
    if (!foreign.isEmpty())
        return { InstallError::NotOwned, foreign, {}, {} };
    const QString swapError = exchangeFolders(staged.topFolder, runningFolder, QDir(staged.staging->path()).filePath(QStringLiteral(".previous")));
    if (!swapError.isEmpty())
        return { InstallError::SwapFailed, swapError, {}, {} };
    // The previous folder now stands where the new one was unpacked.
    staged.staging->setAutoRemove(false);
    return { InstallError::None, {}, staged.topFolder, staged.staging->path() };
}

bool rollBackInstall(const QString& runningFolder, const QString& previousFolder)
{
    const QString spare = previousFolder + QStringLiteral(".failed-update");
    if (!exchangeFolders(previousFolder, runningFolder, spare).isEmpty())
        return false;
    removeOwnFolder(previousFolder);
    return true;
}

} // namespace updates
