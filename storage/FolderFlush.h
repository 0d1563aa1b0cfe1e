// A new name in a folder (a file created or renamed into place) reaches the disk only when
// the folder itself is flushed; until then a power loss can take the name away although the
// file's bytes were flushed. FlushFolderOf flushes the folder that holds a path, through the
// FileOps seam.
#pragma once

#include <string>

#include "storage/FileOps.h"

namespace tallymore {

// The folder part of a path, with its slash ("" for a name in the current folder).
std::string FolderPartOf(const std::string& path);

// Flushes the folder of `path` to disk (fsync). True when it did, and also when the folder
// cannot be opened for reading or its file system keeps no flush for folders (EINVAL): the
// names are then left to the file system, as nothing more can be done. False with errno set
// when the flush failed, so the new names may be lost.
bool FlushFolderOf(FileOps& ops, const std::string& path);

}  // namespace tallymore
