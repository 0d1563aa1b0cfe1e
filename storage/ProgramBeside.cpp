#include "storage/ProgramBeside.h"

#include <unistd.h>

#include <climits>

namespace tallymore {

std::string ProgramBeside(const std::string& name) {
  char path[PATH_MAX];
  const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path);
  if (length <= 0 || static_cast<std::size_t>(length) >= sizeof path) return "";
  std::string self(path, static_cast<std::size_t>(length));
  const std::size_t slash = self.rfind('/');
  if (slash == std::string::npos) return "";
  return self.substr(0, slash + 1) + name;
}

}  // namespace tallymore
