/*
 * Passes each file operation to its POSIX call and hands back the result, with errno giving the
 * reason on failure. Calls that go through Retrying are repeated after an interruption; the rest
 * are made once. The class keeps no state, so the single object from RealFileOps serves every
 * caller, and a descriptor is the caller's to close.
 */
#include "storage/FileOps.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace tallymore {

namespace {

// A break handler may be installed without SA_RESTART; calls that can be interrupted before
// doing anything are simply made again.
template <typename Call>
auto Retrying(Call call) {
  for (;;) {
    auto result = call();
    // errno means something only after -1, so the result is tested first; a short count, say 40 of
    // 128 bytes, goes back as it is.
    if (result != -1 || errno != EINTR) return result;
  }
}

class PosixFileOps final : public FileOps {
 public:
  int Open(const std::string& path, int flags, mode_t mode) override {
    return Retrying([&] { return ::open(path.c_str(), flags, mode); });
  }
  ssize_t PRead(int fd, void* buffer, size_t count, off_t offset) override {
    return Retrying([&] { return ::pread(fd, buffer, count, offset); });
  }
  ssize_t PWrite(int fd, const void* buffer, size_t count, off_t offset) override {
    return Retrying([&] { return ::pwrite(fd, buffer, count, offset); });
  }
  ssize_t Read(int fd, void* buffer, size_t count) override {
    return Retrying([&] { return ::read(fd, buffer, count); });
  }
  ssize_t Write(int fd, const void* buffer, size_t count) override {
    return Retrying([&] { return ::write(fd, buffer, count); });
  }
  off_t Size(int fd) override {
    struct stat status;
    if (::fstat(fd, &status) != 0) return -1;
    return status.st_size;
  }
  int FStat(int fd, struct stat& out) override { return ::fstat(fd, &out); }
  int LStat(const std::string& path, struct stat& out) override {
    return ::lstat(path.c_str(), &out);
  }
  int Stat(const std::string& path, struct stat& out) override {
    return ::stat(path.c_str(), &out);
  }
  int Access(const std::string& path, int mode) override {
    return ::faccessat(AT_FDCWD, path.c_str(), mode, AT_EACCESS);
  }
  int MakeDir(const std::string& path, mode_t mode) override { return ::mkdir(path.c_str(), mode); }
  int RemoveDir(const std::string& path) override { return ::rmdir(path.c_str()); }
  int RealPath(const std::string& path, std::string& out) override {
    // Given a null buffer, realpath allocates the result, which is freed here once copied; on
    // failure `out` keeps its old value.
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (resolved == nullptr) return -1;
    out = resolved;
    std::free(resolved);
    return 0;
  }
  int FSync(int fd) override {
    return Retrying([&] { return ::fsync(fd); });
  }
  // Not retried: after an interrupted close the descriptor is already gone on Linux.
  int Close(int fd) override { return ::close(fd); }
  int Lock(int fd) override {
    // The lock belongs to this open of the file, so a second open is refused it even within the
    // same process.
    return Retrying([&] { return ::flock(fd, LOCK_EX | LOCK_NB); });
  }
  int Truncate(int fd, off_t length) override {
    return Retrying([&] { return ::ftruncate(fd, length); });
  }
  int Rename(const std::string& from, const std::string& to) override {
    return ::rename(from.c_str(), to.c_str());
  }
  int Unlink(const std::string& path) override { return ::unlink(path.c_str()); }
  int RenameNoReplace(const std::string& from, const std::string& to) override {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    // Only these two errors, for a flag or call not supported, lead to link, which also fails with
    // EEXIST on a taken name. Between link and unlink the file has both names.
    if (errno != EINVAL && errno != ENOSYS) return -1;
    if (::link(from.c_str(), to.c_str()) != 0) return -1;
    ::unlink(from.c_str());  // the file is under its new name either way
    return 0;
  }
};

}  // namespace

FileOps& RealFileOps() {
  // Built at the first call, so static initialisers elsewhere can use it too.
  static PosixFileOps ops;
  return ops;
}

}  // namespace tallymore
