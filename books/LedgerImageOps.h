// LedgerImageOps lets the ledger files be opened on a LedgerImage instead of the disk: a
// LedgerFiles made with it reads the image's bytes and nothing else. It is read-only and
// lock-free by construction: every write, truncation, rename, removal or new folder fails with
// EROFS, any file but the three of the image is missing, and the lock is granted without
// touching the disk, so it neither changes a ledger nor keeps a running program from its own.
#pragma once

#include <sys/stat.h>

#include <string>

#include "books/LedgerImage.h"
#include "storage/FileOps.h"

namespace tallymore {

class LedgerImageOps final : public FileOps {
 public:
  explicit LedgerImageOps(const LedgerImage& image) : image_(image) {}

  int Open(const std::string& path, int flags, mode_t mode) override;
  ssize_t PRead(int fd, void* buffer, size_t count, off_t offset) override;
  ssize_t PWrite(int fd, const void* buffer, size_t count, off_t offset) override;
  ssize_t Read(int fd, void* buffer, size_t count) override;
  ssize_t Write(int fd, const void* buffer, size_t count) override;
  off_t Size(int fd) override;
  // A read-only regular file of the image's bytes.
  int FStat(int fd, struct stat& out) override;
  int LStat(const std::string& path, struct stat& out) override;
  int Stat(const std::string& path, struct stat& out) override;
  // The image's files may be read and nothing else.
  int Access(const std::string& path, int mode) override;
  int MakeDir(const std::string& path, mode_t mode) override;
  int RemoveDir(const std::string& path) override;
  int RealPath(const std::string& path, std::string& out) override;
  int FSync(int fd) override;
  int Close(int fd) override;
  int Lock(int fd) override;
  int Truncate(int fd, off_t length) override;
  int Rename(const std::string& from, const std::string& to) override;
  int Unlink(const std::string& path) override;
  int RenameNoReplace(const std::string& from, const std::string& to) override;

 private:
  // The image file a descriptor stands for, or nullptr (errno EBADF).
  const LedgerFileImage* FileOf(int fd) const;

  const LedgerImage& image_;
};

}  // namespace tallymore
