// ReplaceWhole puts a whole new content under a file name so that the name never shows part
// of it: the bytes go to a new file beside the name, which is flushed to disk, closed and then
// renamed over it in one step, and the folder is flushed so that the new name stays too.
// Should anything fail (a write, the flush, the close, the rename), the name keeps its old
// file (or stays absent) and the new file is removed again.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

#include "storage/FileOps.h"

namespace tallymore {

// The first characters of the name of every file that takes the new bytes before the rename.
inline constexpr const char* kTemporaryFilePrefix = ".tallymore-";

// True when `path` holds `bytes`; false with errno set otherwise. The new file is created
// with `mode` (less the umask). A symbolic link at `path` is replaced, not followed. After a
// failed flush of the folder, `path` holds the new bytes but false is returned: they may not
// survive a power loss.
bool ReplaceWhole(FileOps& ops, const std::string& path, std::string_view bytes, mode_t mode);

// Creates a file of its own for bytes that are to become `path`, in the folder of `path`,
// named kTemporaryFilePrefix, the process id, a number and ".tmp" (a name no other run picks
// and no existing file has: O_EXCL), opened for writing. Its descriptor and `name`, or -1
// with errno set.
int CreateTemporaryBeside(FileOps& ops, const std::string& path, mode_t mode, std::string& name);

}  // namespace tallymore
