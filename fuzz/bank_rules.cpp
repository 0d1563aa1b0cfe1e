// Fuzzes the CSV rules and the statement read by them with arbitrary bytes: the input is a
// rules file, then (after a line "====") a CSV statement, each held in memory behind the file
// seam (an include of "inc.rules" reads the rules again; every other file is missing).
// ReadStatement must refuse the rules with a file and line, or give every record a row or a
// refusal: rows in date order, each with a real date, two accounts and a line of the file,
// refusals in line order; and it must never write or crash or hang.
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <string_view>

#include "bank/Statement.h"
#include "fuzz/FuzzSupport.h"

using namespace tallymore;

namespace {

// Files of fixed bytes, read only.
class MemoryFiles : public FileOps {
 public:
  std::map<std::string, std::string> files;

  int Open(const std::string& path, int flags, mode_t) override {
    FUZZ_CHECK((flags & O_ACCMODE) == O_RDONLY, "a file opened for writing: " + path);
    const auto found = files.find(path);
    if (found == files.end()) return Fail(ENOENT);
    open_[next_] = &found->second;
    return next_++;
  }
  ssize_t PRead(int fd, void* buffer, size_t count, off_t offset) override {
    const std::string* file = open_.at(fd);
    if (static_cast<std::size_t>(offset) >= file->size()) return 0;
    const std::size_t n = std::min(count, file->size() - static_cast<std::size_t>(offset));
    std::memcpy(buffer, file->data() + offset, n);
    return static_cast<ssize_t>(n);
  }
  ssize_t PWrite(int, const void*, size_t, off_t) override { return Written(); }
  ssize_t Read(int, void*, size_t) override { return Fail(ENOSYS); }
  ssize_t Write(int, const void*, size_t) override { return Written(); }
  off_t Size(int fd) override { return static_cast<off_t>(open_.at(fd)->size()); }
  int FStat(int fd, struct stat& out) override {
    out = {};
    out.st_mode = S_IFREG | 0644;
    out.st_size = static_cast<off_t>(open_.at(fd)->size());
    return 0;
  }
  int LStat(const std::string&, struct stat&) override { return Fail(ENOSYS); }
  int Stat(const std::string&, struct stat&) override { return Fail(ENOSYS); }
  int Access(const std::string&, int) override { return Fail(ENOSYS); }
  int MakeDir(const std::string&, mode_t) override { return Written(); }
  int RemoveDir(const std::string&) override { return Written(); }
  int RealPath(const std::string&, std::string&) override { return Fail(ENOSYS); }
  int FSync(int) override { return Written(); }
  int Close(int fd) override {
    open_.erase(fd);
    return 0;
  }
  int Lock(int) override { return Written(); }
  int Truncate(int, off_t) override { return Written(); }
  int Rename(const std::string&, const std::string&) override { return Written(); }
  int Unlink(const std::string&) override { return Written(); }
  int RenameNoReplace(const std::string&, const std::string&) override { return Written(); }

 private:
  static int Fail(int error) {
    errno = error;
    return -1;
  }
  static int Written() {
    FUZZ_CHECK(false, "reading a statement changed a file");
    return -1;
  }
  std::map<int, const std::string*> open_;
  int next_ = 3;
};

long Key(const StatementDate& d) { return (d.year * 100L + d.month) * 100L + d.day; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t cut = input.find("\n====\n");
  MemoryFiles files;
  files.files["s.rules"] = std::string(input.substr(0, cut));
  files.files["inc.rules"] = files.files["s.rules"];
  const std::string csv =
      cut == std::string_view::npos ? std::string() : std::string(input.substr(cut + 6));
  files.files["s.csv"] = csv;
  long lines = 1;
  for (const char c : csv) lines += c == '\n';

  Statement statement;
  std::string error;
  if (!ReadStatement(files, "s.csv", "s.rules", statement, error)) {
    FUZZ_CHECK(error.find(".rules") != std::string::npos, error);
    return 0;
  }
  long lastDate = 0;
  for (const StatementRow& row : statement.rows) {
    FUZZ_CHECK(row.line >= 1 && row.line <= lines, std::to_string(row.line));
    FUZZ_CHECK(row.date.month >= 1 && row.date.month <= 12 && row.date.day >= 1 &&
                   row.date.day <= 31 && row.date.year >= 1970 && row.date.year <= 2069,
               std::to_string(Key(row.date)));
    FUZZ_CHECK(Key(row.date) >= lastDate, "rows out of date order");
    FUZZ_CHECK(!row.account1.empty() && !row.account2.empty(), "a row without its accounts");
    lastDate = Key(row.date);
  }
  long lastLine = 0;
  for (const RowRefusal& r : statement.refused) {
    FUZZ_CHECK(r.line >= lastLine && r.line >= 1 && r.line <= lines && !r.reason.empty(),
               std::to_string(r.line) + ": " + r.reason);
    lastLine = r.line;
  }
  return 0;
}
