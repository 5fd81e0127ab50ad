/*
 * Hands the installer libarchive's functions through pointers filled in at run time. One
 * function-local LibraryOnce, built on first use with kArchiveLibrary and resolveArchive, backs
 * both archiveLibrary and setArchiveLibraryFile, so a file named through the hook applies to the
 * loader that archiveLibrary then returns.
 */
#include "updates/core/ArchiveLibrary.h"

namespace updates {
namespace {

    // Each ArchiveApi pointer is handed over with the full libarchive symbol name, which is its
    // field name with "archive_" put back in front; a field added to ArchiveApi needs its own line
    // here to be looked up.
    void resolveArchive(platform::LibraryFunctions& functions, ArchiveApi& api)
    {
        functions.resolve(api.entry_copy_hardlink, "archive_entry_copy_hardlink");
        functions.resolve(api.entry_copy_pathname, "archive_entry_copy_pathname");
        functions.resolve(api.entry_filetype, "archive_entry_filetype");
        functions.resolve(api.entry_hardlink, "archive_entry_hardlink");
        functions.resolve(api.entry_pathname, "archive_entry_pathname");
        functions.resolve(api.entry_perm, "archive_entry_perm");
        functions.resolve(api.entry_set_perm, "archive_entry_set_perm");
        functions.resolve(api.entry_size, "archive_entry_size");
        functions.resolve(api.entry_symlink, "archive_entry_symlink");
        functions.resolve(api.error_string, "archive_error_string");
        functions.resolve(api.read_data_block, "archive_read_data_block");
        functions.resolve(api.read_free, "archive_read_free");
        functions.resolve(api.read_new, "archive_read_new");
        functions.resolve(api.read_next_header, "archive_read_next_header");
        functions.resolve(api.read_open_fd, "archive_read_open_fd");
        functions.resolve(api.read_support_filter_gzip, "archive_read_support_filter_gzip");
        functions.resolve(api.read_support_filter_xz, "archive_read_support_filter_xz");
        functions.resolve(api.read_support_format_tar, "archive_read_support_format_tar");
        functions.resolve(api.write_close, "archive_write_close");
        functions.resolve(api.write_data_block, "archive_write_data_block");
        functions.resolve(api.write_disk_new, "archive_write_disk_new");
        functions.resolve(api.write_disk_set_options, "archive_write_disk_set_options");
        functions.resolve(api.write_finish_entry, "archive_write_finish_entry");
        functions.resolve(api.write_free, "archive_write_free");
        functions.resolve(api.write_header, "archive_write_header");
    }

    // The static is built once, at the first call of either public function, and C++ runs that
    // construction only once even when first calls race, so both functions share one loader.
    LibraryOnce<ArchiveApi>& archives()
    {
        static LibraryOnce<ArchiveApi> once(kArchiveLibrary, resolveArchive);
        return once;
    }

} // namespace

LibraryLoad<ArchiveApi> archiveLibrary()
{
    return archives().get();
}

// The file is taken by value and moved on, so a temporary from the caller is not copied.
QString setArchiveLibraryFile(QString file)
{
    return archives().useFile(std::move(file));
}

} // namespace updates
