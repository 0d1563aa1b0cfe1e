#include "storage/ProgramBeside.h"

#include <unistd.h>

namespace tallymore {

namespace {

// Where an installation keeps the programs that other programs run, relative to the folder
// of the running program; the build sets it from its install folders.
#ifdef TALLYMORE_LIBEXECDIR
constexpr const char* kLibexecFromBin = TALLYMORE_LIBEXECDIR;
#else
constexpr const char* kLibexecFromBin = "../libexec/tallymore";
#endif

}  // namespace

std::string ProgramBesideOf(const std::string& self, const std::string& name, FileOps& ops) {
  const std::size_t slash = self.rfind('/');
  if (slash == std::string::npos) return "";
  const std::string folder = self.substr(0, slash + 1);
  // The installation's place, as a path without "..", which messages then show plainly.
  std::string installed;
  if (ops.RealPath(folder + kLibexecFromBin + "/" + name, installed) == 0 &&
      ops.Access(installed, X_OK) == 0) {
    return installed;
  }
  return folder + name;
}

std::string ProgramBeside(const std::string& name, FileOps& ops) {
  std::string self;
  if (ops.RealPath("/proc/self/exe", self) != 0 || self.empty()) return "";
  return ProgramBesideOf(self, name, ops);
}

}  // namespace tallymore
