// ForwardingFileOps passes every file operation to the real one and remembers the name each
// open descriptor was opened by. Test fakes derive from it and override only the operations
// they change (a failing write, a flush that does not wait for the disk).
#pragma once

#include <map>
#include <string>

#include "storage/FileOps.h"

namespace tallymore::testing {

class ForwardingFileOps : public FileOps {
 public:
  int Open(const std::string& path, int flags, mode_t mode) override {
    const int fd = real_.Open(path, flags, mode);
    if (fd >= 0) names_[fd] = path;
    return fd;
  }
  ssize_t PRead(int fd, void* buffer, size_t count, off_t offset) override {
    return real_.PRead(fd, buffer, count, offset);
  }
  ssize_t PWrite(int fd, const void* buffer, size_t count, off_t offset) override {
    return real_.PWrite(fd, buffer, count, offset);
  }
  ssize_t Read(int fd, void* buffer, size_t count) override {
    return real_.Read(fd, buffer, count);
  }
  ssize_t Write(int fd, const void* buffer, size_t count) override {
    return real_.Write(fd, buffer, count);
  }
  off_t Size(int fd) override { return real_.Size(fd); }
  int FStat(int fd, struct stat& out) override { return real_.FStat(fd, out); }
  int LStat(const std::string& path, struct stat& out) override { return real_.LStat(path, out); }
  int Stat(const std::string& path, struct stat& out) override { return real_.Stat(path, out); }
  int Access(const std::string& path, int mode) override { return real_.Access(path, mode); }
  int MakeDir(const std::string& path, mode_t mode) override { return real_.MakeDir(path, mode); }
  int RemoveDir(const std::string& path) override { return real_.RemoveDir(path); }
  int RealPath(const std::string& path, std::string& out) override {
    return real_.RealPath(path, out);
  }
  int FSync(int fd) override { return real_.FSync(fd); }
  int Close(int fd) override {
    names_.erase(fd);
    return real_.Close(fd);
  }
  int Lock(int fd) override { return real_.Lock(fd); }
  int Truncate(int fd, off_t length) override { return real_.Truncate(fd, length); }
  int Rename(const std::string& from, const std::string& to) override {
    return real_.Rename(from, to);
  }
  int Unlink(const std::string& path) override { return real_.Unlink(path); }
  int RenameNoReplace(const std::string& from, const std::string& to) override {
    return real_.RenameNoReplace(from, to);
  }

 protected:
  // The path an open descriptor was opened by ("" for one this object did not open).
  std::string NameOf(int fd) const {
    const auto found = names_.find(fd);
    return found == names_.end() ? std::string() : found->second;
  }
  FileOps& real() { return real_; }

 private:
  FileOps& real_ = RealFileOps();
  std::map<int, std::string> names_;
};

}  // namespace tallymore::testing
