// FileOps is the one seam between the program and the file system: every byte the program
// reads from or writes to a file, every folder it makes and every look at a name's status or
// permissions goes through it, so tests can put in an implementation that injects full disks,
// I/O errors, short writes and refusals anywhere. The real one calls POSIX.
// WholeFileIo.h builds whole reads and writes (retrying short transfers) on top of it.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <string>

namespace tallymore {

class FileOps {
 public:
  virtual ~FileOps() = default;
  // Each returns what the POSIX call returns and leaves errno set on failure; calls
  // interrupted before doing anything are made again.
  virtual int Open(const std::string& path, int flags, mode_t mode) = 0;
  virtual ssize_t PRead(int fd, void* buffer, size_t count, off_t offset) = 0;
  virtual ssize_t PWrite(int fd, const void* buffer, size_t count, off_t offset) = 0;
  // Reads and writes at the file position: for files opened for appending and for streams.
  virtual ssize_t Read(int fd, void* buffer, size_t count) = 0;
  virtual ssize_t Write(int fd, const void* buffer, size_t count) = 0;
  virtual off_t Size(int fd) = 0;  // -1 on failure
  // The status of an open file (fstat), and of a name without following a symbolic link
  // (lstat): 0, or -1 with errno.
  virtual int FStat(int fd, struct stat& out) = 0;
  virtual int LStat(const std::string& path, struct stat& out) = 0;
  // The status of what a name leads to, following symbolic links (stat): 0, or -1 with errno.
  virtual int Stat(const std::string& path, struct stat& out) = 0;
  // Whether this run may use a name as `mode` asks (F_OK, or any of R_OK, W_OK and X_OK),
  // judged by the effective user and group as an open is: 0, or -1 with errno.
  virtual int Access(const std::string& path, int mode) = 0;
  // Makes one folder (mkdir): 0, or -1 with errno (EEXIST when the name is taken).
  virtual int MakeDir(const std::string& path, mode_t mode) = 0;
  // Removes an empty folder (rmdir): 0, or -1 with errno.
  virtual int RemoveDir(const std::string& path) = 0;
  // The absolute name of what a name leads to, with every symbolic link, "." and ".."
  // resolved (realpath): 0 with `out` set, or -1 with errno (ENOENT when it does not exist).
  virtual int RealPath(const std::string& path, std::string& out) = 0;
  virtual int FSync(int fd) = 0;
  virtual int Close(int fd) = 0;
  // An exclusive advisory lock that does not wait: 0, or -1 with errno (EWOULDBLOCK when
  // another run holds it).
  virtual int Lock(int fd) = 0;
  // Sets the file's length (ftruncate); used to take back a record that a failed write
  // appended in part.
  virtual int Truncate(int fd, off_t length) = 0;
  // Renames a file over another in one step (rename), and removes a name (unlink).
  virtual int Rename(const std::string& from, const std::string& to) = 0;
  virtual int Unlink(const std::string& path) = 0;
  // Renames a file to a name that no file has yet, in one step: -1 with EEXIST when the name
  // is taken, which is never replaced. Where the file system cannot rename so (EINVAL), the
  // file is linked under the new name and its old name removed.
  virtual int RenameNoReplace(const std::string& from, const std::string& to) = 0;
};

// The process-wide POSIX implementation.
FileOps& RealFileOps();

}  // namespace tallymore
