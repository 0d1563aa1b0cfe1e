// TempDir makes a fresh folder, enters it for the life of the object, and removes it after.
#pragma once

#include <string>

namespace tallymore::testing {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  // Whole contents of a file of the folder ("" when absent); writing replaces it.
  std::string Read(const std::string& name) const;
  void Write(const std::string& name, const std::string& bytes) const;
  bool Exists(const std::string& name) const;

 private:
  std::string path_;
  std::string previous_;
};

}  // namespace tallymore::testing
