// Making the folder a command was told to write into, with any folder above it that is
// missing (as mkdir -p does), through the FileOps seam so that a refusal can be injected at any
// step. A folder that is there already is no fault; a name in the way that is no folder is.
#pragma once

#include <string>

#include "storage/FileOps.h"

namespace tallymore {

// Makes `folder` and every missing folder above it ("" is the current folder: nothing to
// make). True when `folder` then is a folder; false with errno set otherwise (ENOTDIR when a
// name on the way is something else), leaving the folders made so far.
bool MakeFolders(FileOps& ops, const std::string& folder);

}  // namespace tallymore
