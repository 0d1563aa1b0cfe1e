/*
 * Makes a new folder the current one for the whole process, so objects that overlap must be
 * destroyed in reverse order.
 */
#include "support/TempDir.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tallymore::testing {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tallymore-XXXXXX").string();
  // mkdtemp writes the name it chose over the X's, so pattern then holds the real path.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
  previous_ = std::filesystem::current_path().string();
  std::filesystem::current_path(path_);
}

TempDir::~TempDir() {
  std::error_code ec;
  // Leaves the folder before removing it. The error code keeps a failure from throwing out of the
  // destructor.
  std::filesystem::current_path(previous_, ec);
  std::filesystem::remove_all(path_, ec);
}

std::string TempDir::Read(const std::string& name) const {
  std::ifstream in(path_ + "/" + name, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void TempDir::Write(const std::string& name, const std::string& bytes) const {
  std::ofstream out(path_ + "/" + name, std::ios::binary | std::ios::trunc);
  out << bytes;
}

bool TempDir::Exists(const std::string& name) const {
  return std::filesystem::exists(path_ + "/" + name);
}

}  // namespace tallymore::testing
