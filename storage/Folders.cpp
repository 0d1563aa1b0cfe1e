#include "storage/Folders.h"

#include <sys/stat.h>

#include <cerrno>

namespace tallymore {

bool MakeFolders(FileOps& ops, const std::string& folder) {
  if (folder.empty()) return true;
  // Each prefix of the path up to a slash, then the whole path; a leading slash is the root.
  for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
    const std::string part = folder.substr(0, slash);
    if (ops.MakeDir(part, 0777) != 0 && errno != EEXIST) return false;
    if (slash == std::string::npos) break;
  }
  struct stat status;
  if (ops.Stat(folder, status) != 0) return false;
  if (!S_ISDIR(status.st_mode)) {
    errno = ENOTDIR;
    return false;
  }
  return true;
}

}  // namespace tallymore
