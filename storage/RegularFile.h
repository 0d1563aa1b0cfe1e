// Ledger files, the audit log and the files the tools read must be regular files. A FIFO or
// a device in the place of one would hold the program up (an open or a read that waits for
// a writer forever) or take bytes that are never stored, so such a file is opened without
// waiting and refused.
#pragma once

#include <sys/types.h>

#include <string>

#include "storage/FileOps.h"

namespace tallymore {

// The reason given for a file that is there but is no regular file.
inline constexpr const char* kNotARegularFile = "Not a regular file";

// Opens `path` with `flags` (O_NONBLOCK added, so the open itself never waits) and makes
// sure it is a regular file. The descriptor, or -1 with `reason` set: the system's text for
// errno (which stays set), or kNotARegularFile.
int OpenRegularFile(FileOps& ops, const std::string& path, int flags, mode_t mode,
                    std::string& reason);

}  // namespace tallymore
