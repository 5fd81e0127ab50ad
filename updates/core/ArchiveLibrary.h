#pragma once

#include "platform/LibraryOnce.h"

#include <QString>

#include <archive.h>
#include <archive_entry.h>

namespace updates {

using platform::LibraryLoad;
using platform::LibraryOnce;

// libarchive's runtime library (Debian: libarchive13).
inline constexpr char kArchiveLibrary[] = "libarchive.so.13";

// The part of libarchive the installer calls. It is opened at the first
// archive unpacked rather than linked: with it would come libxml2, libacl,
// libnettle, the compressors and their relocations at every start of the
// game. The headers give only the types; every call goes through these
// pointers, named after the functions without their "archive_".
struct ArchiveApi {
    decltype(&::archive_entry_copy_hardlink) entry_copy_hardlink = nullptr;
    decltype(&::archive_entry_copy_pathname) entry_copy_pathname = nullptr;
    decltype(&::archive_entry_filetype) entry_filetype = nullptr;
    decltype(&::archive_entry_hardlink) entry_hardlink = nullptr;
    decltype(&::archive_entry_pathname) entry_pathname = nullptr;
    decltype(&::archive_entry_perm) entry_perm = nullptr;
    decltype(&::archive_entry_set_perm) entry_set_perm = nullptr;
    decltype(&::archive_entry_size) entry_size = nullptr;
    decltype(&::archive_entry_symlink) entry_symlink = nullptr;
    decltype(&::archive_error_string) error_string = nullptr;
    decltype(&::archive_read_data_block) read_data_block = nullptr;
    decltype(&::archive_read_free) read_free = nullptr;
    decltype(&::archive_read_new) read_new = nullptr;
    decltype(&::archive_read_next_header) read_next_header = nullptr;
    decltype(&::archive_read_open_fd) read_open_fd = nullptr;
    decltype(&::archive_read_support_filter_gzip) read_support_filter_gzip = nullptr;
    decltype(&::archive_read_support_filter_xz) read_support_filter_xz = nullptr;
    decltype(&::archive_read_support_format_tar) read_support_format_tar = nullptr;
    decltype(&::archive_write_close) write_close = nullptr;
    decltype(&::archive_write_data_block) write_data_block = nullptr;
    decltype(&::archive_write_disk_new) write_disk_new = nullptr;
    decltype(&::archive_write_disk_set_options) write_disk_set_options = nullptr;
    decltype(&::archive_write_finish_entry) write_finish_entry = nullptr;
    decltype(&::archive_write_free) write_free = nullptr;
    decltype(&::archive_write_header) write_header = nullptr;
};

// The functions, the library opened at the first call.
LibraryLoad<ArchiveApi> archiveLibrary();

// Test hook: the library file the next call opens; empty puts kArchiveLibrary
// back. Returns the file named before.
QString setArchiveLibraryFile(QString file);

} // namespace updates
