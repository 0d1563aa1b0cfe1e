// The file a "pdf" command writes its document to must be a regular file, or none yet. A
// FIFO there would hold the converter up for good (its open waits for a reader), and a device
// or a folder would take the document nowhere a user could keep it, so such an output is
// refused before the converter starts. Standard output ("--output -") is the user's own
// stream and is not looked at.
#pragma once

#include <optional>
#include <string>

#include "storage/FileOps.h"

namespace tallymore {

// Why `output` cannot take the document ("pipe is a FIFO, not a regular file; ..."), or
// nothing when it can: a regular file, a symbolic link to one, or a name that is not there
// yet (or that the converter will find its own fault with). Looks at the file without
// opening it for reading or writing, so that it never waits.
std::optional<std::string> RefusedPdfOutput(FileOps& ops, const std::string& output);

}  // namespace tallymore
