// ReplaceWhole puts a whole new content under a file name so that the name never shows part
// of it: the bytes go to a new file beside the name, which is flushed to disk and then renamed
// over it in one step. Should anything fail, the name keeps its old file (or stays absent)
// and the new file is removed again.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

#include "storage/FileOps.h"

namespace tallymore {

// The first characters of the name of every file that takes the new bytes before the rename.
inline constexpr const char* kTemporaryFilePrefix = ".tallymore-";

// True when `path` holds `bytes`; false with errno set otherwise. The new file is created
// with `mode` (less the umask). A symbolic link at `path` is replaced, not followed.
bool ReplaceWhole(FileOps& ops, const std::string& path, std::string_view bytes, mode_t mode);

}  // namespace tallymore
