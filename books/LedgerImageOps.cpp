#include "books/LedgerImageOps.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace tallymore {

namespace {

// Descriptors stand for the three files by their LedgerFile number; they are never real.
constexpr int kFirstDescriptor = 1000;

int Fail(int error) {
  errno = error;
  return -1;
}

}  // namespace

const LedgerFileImage* LedgerImageOps::FileOf(int fd) const {
  for (LedgerFile file : {LedgerFile::Journal, LedgerFile::Accounts, LedgerFile::Company}) {
    if (fd == kFirstDescriptor + static_cast<int>(file)) return &image_.File(file);
  }
  errno = EBADF;
  return nullptr;
}

int LedgerImageOps::Open(const std::string& path, int /*flags*/, mode_t /*mode*/) {
  for (LedgerFile file : {LedgerFile::Journal, LedgerFile::Accounts, LedgerFile::Company}) {
    const LedgerFileImage& image = image_.File(file);
    if (image.exists && image.name == path) return kFirstDescriptor + static_cast<int>(file);
  }
  return Fail(ENOENT);
}

ssize_t LedgerImageOps::PRead(int fd, void* buffer, size_t count, off_t offset) {
  const LedgerFileImage* file = FileOf(fd);
  if (file == nullptr) return -1;
  if (offset < 0) return Fail(EINVAL);
  const std::string& bytes = file->bytes;
  if (static_cast<std::size_t>(offset) >= bytes.size()) return 0;
  const std::size_t n = std::min(count, bytes.size() - static_cast<std::size_t>(offset));
  std::memcpy(buffer, bytes.data() + offset, n);
  return static_cast<ssize_t>(n);
}

ssize_t LedgerImageOps::PWrite(int, const void*, size_t, off_t) { return Fail(EROFS); }
ssize_t LedgerImageOps::Read(int, void*, size_t) { return Fail(EINVAL); }
ssize_t LedgerImageOps::Write(int, const void*, size_t) { return Fail(EROFS); }

// The image's bytes are all there is: what lies beyond the records the program reads is left
// out of the copy, and the ledger files then see a file that ends there.
off_t LedgerImageOps::Size(int fd) {
  const LedgerFileImage* file = FileOf(fd);
  return file == nullptr ? -1 : static_cast<off_t>(file->bytes.size());
}

int LedgerImageOps::FStat(int fd, struct stat& out) {
  const LedgerFileImage* file = FileOf(fd);
  if (file == nullptr) return -1;
  out = {};
  out.st_mode = S_IFREG | 0444;
  out.st_nlink = 1;
  out.st_size = static_cast<off_t>(file->bytes.size());
  return 0;
}

int LedgerImageOps::LStat(const std::string& path, struct stat& out) {
  const int fd = Open(path, O_RDONLY, 0);
  return fd < 0 ? -1 : FStat(fd, out);
}

int LedgerImageOps::Stat(const std::string& path, struct stat& out) { return LStat(path, out); }

int LedgerImageOps::Access(const std::string& path, int mode) {
  if (Open(path, O_RDONLY, 0) < 0) return -1;
  if ((mode & W_OK) != 0) return Fail(EROFS);
  if ((mode & X_OK) != 0) return Fail(EACCES);
  return 0;
}

int LedgerImageOps::MakeDir(const std::string&, mode_t) { return Fail(EROFS); }
int LedgerImageOps::RemoveDir(const std::string&) { return Fail(EROFS); }

// The image's names are file names of one folder, and no name in it is a link.
int LedgerImageOps::RealPath(const std::string& path, std::string& out) {
  if (Open(path, O_RDONLY, 0) < 0) return -1;
  out = path;
  return 0;
}

int LedgerImageOps::FSync(int fd) { return FileOf(fd) == nullptr ? -1 : 0; }
int LedgerImageOps::Close(int fd) { return FileOf(fd) == nullptr ? -1 : 0; }
int LedgerImageOps::Lock(int fd) { return FileOf(fd) == nullptr ? -1 : 0; }
int LedgerImageOps::Truncate(int, off_t) { return Fail(EROFS); }
int LedgerImageOps::Rename(const std::string&, const std::string&) { return Fail(EROFS); }
int LedgerImageOps::Unlink(const std::string&) { return Fail(EROFS); }
int LedgerImageOps::RenameNoReplace(const std::string&, const std::string&) { return Fail(EROFS); }

}  // namespace tallymore
