/*
 * Installs an update for a portable copy of the program from a tar archive, optionally gzip or xz
 * compressed. unpackArchive streams each entry through libarchive into a staging folder and
 * returns the single top folder; it refuses absolute or ".." paths, links leaving that folder,
 * special files and more than 2 GiB of content. installPortableFolder unpacks beside the running
 * folder, checks the executable, swaps the folders with two renames and returns where the old copy
 * went, which rollBackInstall uses to swap back. Failures come back as an InstallError with a
 * detail string.
 */
#include "updates/ArchiveInstaller.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <archive.h>
#include <archive_entry.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

namespace updates {
namespace {

    // Far above any release of the game; stops a decompression bomb.
    constexpr la_int64_t kMaxUnpackedBytes = 2LL * 1024 * 1024 * 1024;
    constexpr size_t kReadBlock = 64 * 1024;

    // Deleters so that unique_ptr frees the libarchive handles on every return path.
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
        // Example: "game/./bin//x" gives [game, bin, x] and "game/../x" gives nullopt; "" or "."
        // gives an empty list, which the caller skips.
        for (const QString& part : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
            if (part == QLatin1String("."))
                continue;
            if (part == QLatin1String(".."))
                return std::nullopt;
            parts.append(part);
        }
        return parts;
    }

    // Whether a symbolic link at `entry` (components) pointing at `target` stays
    // inside the top folder entry[0].
    bool linkStaysInside(const QStringList& entry, const QString& target)
    {
        if (target.isEmpty() || target.startsWith(QLatin1Char('/')))
            return false;
        // Resolution starts in the link's own folder. Example: entry [game, lib, a.so] with target
        // "../bin/b" goes to [game, lib], then [game], then [game, bin, b], and is accepted; from
        // [game, a], "../x" would pop to nothing and is refused.
        QStringList resolved = entry.mid(0, entry.size() - 1);
        for (const QString& part : target.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
            if (part == QLatin1String("."))
                continue;
            if (part == QLatin1String("..")) {
                // Leaving the top folder, even to come back, is refused.
                if (resolved.size() <= 1)
                    return false;
                resolved.removeLast();
            } else {
                resolved.append(part);
            }
        }
        return !resolved.isEmpty();
    }

    QString entryError(archive* a)
    {
        const char* message = archive_error_string(a);
        return message ? QString::fromLocal8Bit(message) : QString();
    }

    UnpackResult refuse(InstallError error, const QString& detail) { return { error, detail, {} }; }

} // namespace

UnpackResult unpackArchive(const QString& archivePath, const QString& stagingFolder)
{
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

    // The file is read in 64 KiB blocks; a failure to open is reported as NotAnArchive with
    // libarchive's message.
    if (archive_read_open_filename(reader.get(), QFile::encodeName(archivePath).constData(), kReadBlock) != ARCHIVE_OK)
        return refuse(InstallError::NotAnArchive, entryError(reader.get()));

    const QDir staging(stagingFolder);
    QString top;
    la_int64_t total = 0;
    archive_entry* entry = nullptr;
    int status = ARCHIVE_OK;
    while ((status = archive_read_next_header(reader.get(), &entry)) == ARCHIVE_OK) {
        const char* rawName = archive_entry_pathname(entry);
        const QString name = rawName ? QString::fromUtf8(rawName) : QString();
        const std::optional<QStringList> parts = safeComponents(name);
        if (!parts)
            return refuse(InstallError::UnsafeEntry, name);
        if (parts->isEmpty())
            continue;
        // The first entry with a non-empty path fixes the top folder; every later entry must start
        // with it.
        if (top.isEmpty())
            top = parts->first();
        if (parts->first() != top)
            return refuse(InstallError::NotOneFolder, name);

        const mode_t type = archive_entry_filetype(entry);
        if (const char* hardlink = archive_entry_hardlink(entry)) {
            const std::optional<QStringList> target = safeComponents(QString::fromUtf8(hardlink));
            if (!target || target->isEmpty() || target->first() != top)
                return refuse(InstallError::UnsafeEntry, name);
            // Pathnames are rewritten under the staging folder below, so the hard-link target is
            // rewritten the same way to name the staged file.
            archive_entry_copy_hardlink(entry, QFile::encodeName(staging.filePath(target->join(QLatin1Char('/')))).constData());
        } else if (type == AE_IFLNK) {
            // Symbolic link targets are written as they are, so a relative target must resolve
            // inside the top folder.
            const char* target = archive_entry_symlink(entry);
            if (!target || !linkStaysInside(*parts, QString::fromUtf8(target)))
                return refuse(InstallError::UnsafeEntry, name);
        } else if (type != AE_IFREG && type != AE_IFDIR) {
            // Any other type, such as a device or FIFO, is refused.
            return refuse(InstallError::UnsafeEntry, name);
        }
        // A negative size counts as 0; the running sum is checked before this entry is written.
        total += std::max<la_int64_t>(0, archive_entry_size(entry));
        if (total > kMaxUnpackedBytes)
            return refuse(InstallError::NotAnArchive, QStringLiteral("too large once unpacked"));

        // Masking with 0777 drops the set-user-ID, set-group-ID and sticky bits.
        archive_entry_set_perm(entry, archive_entry_perm(entry) & 0777);
        archive_entry_copy_pathname(entry, QFile::encodeName(staging.filePath(parts->join(QLatin1Char('/')))).constData());
        if (archive_write_header(writer.get(), entry) != ARCHIVE_OK)
            return refuse(InstallError::CannotWrite, name + QStringLiteral(": ") + entryError(writer.get()));
        // Data is copied block by block at each block's offset; reading ends at ARCHIVE_EOF, and
        // any other status is a read error.
        if (archive_entry_size(entry) > 0) {
            const void* block = nullptr;
            size_t size = 0;
            la_int64_t offset = 0;
            int r = ARCHIVE_OK;
            while ((r = archive_read_data_block(reader.get(), &block, &size, &offset)) == ARCHIVE_OK) {
                if (archive_write_data_block(writer.get(), block, size, offset) != ARCHIVE_OK)
                    return refuse(InstallError::CannotWrite, name + QStringLiteral(": ") + entryError(writer.get()));
            }
            if (r != ARCHIVE_EOF)
                return refuse(InstallError::NotAnArchive, name + QStringLiteral(": ") + entryError(reader.get()));
        }
        if (archive_write_finish_entry(writer.get()) != ARCHIVE_OK)
            return refuse(InstallError::CannotWrite, name + QStringLiteral(": ") + entryError(writer.get()));
    }
    if (status != ARCHIVE_EOF)
        return refuse(InstallError::NotAnArchive, entryError(reader.get()));
    // Directory times and modes are set at close.
    if (archive_write_close(writer.get()) != ARCHIVE_OK)
        return refuse(InstallError::CannotWrite, entryError(writer.get()));
    if (top.isEmpty())
        return refuse(InstallError::NotOneFolder, QStringLiteral("empty archive"));
    const QString topFolder = staging.filePath(top);
    // The top component must have been unpacked as a real folder, not as a file or a symbolic
    // link.
    if (!QFileInfo(topFolder).isDir() || QFileInfo(topFolder).isSymLink())
        return refuse(InstallError::NotOneFolder, top);
    return { InstallError::None, {}, topFolder };
}

InstallResult installPortableFolder(const QString& archivePath, const QString& runningFolder, const QString& executableName)
{
    const QFileInfo running(runningFolder);
    const QString parent = running.absolutePath();
    if (!running.isDir() || !running.isWritable() || !QFileInfo(parent).isWritable())
        return { InstallError::CannotWrite, runningFolder, {} };

    // Beside the running folder, so that the swap is a rename on one file system.
    QTemporaryDir staging(QDir(parent).filePath(QStringLiteral(".%1-update-XXXXXX").arg(running.fileName())));
    // QTemporaryDir fills in the Xs, so /opt/game gets a sibling such as
    // /opt/.game-update-<random>; it is deleted, with whatever is left in it, when staging goes
    // out of scope.
    if (!staging.isValid())
        return { InstallError::CannotWrite, staging.errorString(), {} };

    const UnpackResult unpacked = unpackArchive(archivePath, staging.path());
    if (unpacked.error != InstallError::None)
        return { unpacked.error, unpacked.detail, {} };
    // The new copy must hold a runnable executable before the running copy is touched.
    const QFileInfo executable(QDir(unpacked.topFolder).filePath(executableName));
    if (!executable.isFile() || !executable.isExecutable())
        return { InstallError::NoExecutable, executableName, {} };

    // This only reserves a unique empty name for the old copy; auto-removal is turned off below
    // because the old copy will live there.
    QTemporaryDir previousName(QDir(parent).filePath(QStringLiteral(".%1-previous-XXXXXX").arg(running.fileName())));
    if (!previousName.isValid())
        return { InstallError::CannotWrite, previousName.errorString(), {} };
    const QString previous = previousName.path();
    previousName.setAutoRemove(false);
    std::error_code error;
    // rename(2) over an empty folder replaces it.
    std::filesystem::rename(QFile::encodeName(runningFolder).toStdString(), QFile::encodeName(previous).toStdString(), error);
    // Nothing has moved yet, so removing the empty placeholder leaves everything as it was.
    if (error) {
        QDir().rmdir(previous);
        return { InstallError::SwapFailed, QString::fromStdString(error.message()), {} };
    }
    std::filesystem::rename(QFile::encodeName(unpacked.topFolder).toStdString(), QFile::encodeName(runningFolder).toStdString(), error);
    // The old copy is moved back; a failure of that move is ignored and the original error is
    // returned.
    if (error) {
        std::error_code ignored;
        std::filesystem::rename(QFile::encodeName(previous).toStdString(), QFile::encodeName(runningFolder).toStdString(), ignored);
        return { InstallError::SwapFailed, QString::fromStdString(error.message()), {} };
    }
    return { InstallError::None, {}, previous };
}

bool rollBackInstall(const QString& runningFolder, const QString& previousFolder)
{
    // Clears any leftover from an earlier failed rollback so the rename has a free target.
    const QString failed = runningFolder + QStringLiteral(".failed-update");
    QDir(failed).removeRecursively();
    if (!QDir().rename(runningFolder, failed))
        return false;
    // If the old copy cannot come back, the failed copy is returned to the running folder's name.
    if (!QDir().rename(previousFolder, runningFolder)) {
        QDir().rename(failed, runningFolder);
        return false;
    }
    QDir(failed).removeRecursively();
    return true;
}

} // namespace updates
