#pragma once

#include <QString>

namespace updates {

// Whether a folder may be changed by someone other than this user: writable
// by others (or by a group not the user's own), sticky, or owned by another
// user than this one or root. Such a folder gets no staging, no swap and no
// clean-up: another user could replace what stands in it between two steps.
// A folder that cannot be read counts as shared.
bool isSharedFolder(const QString& folder);

// Removes the folder at `path` and everything in it, but only when it is a
// real folder (not a link) owned by this user. Every step goes through open
// descriptors (openat with O_NOFOLLOW | O_DIRECTORY, fstat, unlinkat), never
// through a path again, so that a link swapped in meanwhile is removed as a
// link and nothing it points at is touched. True when the folder is gone.
bool removeOwnFolder(const QString& path);

} // namespace updates
