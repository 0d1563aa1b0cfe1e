// Whole reads: a file read to its end or to the limit, into one buffer of its length when its
// size is known, and all of it still when it grows or shrinks between its size and the read.
#include "storage/WholeFileIo.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "support/ForwardingFileOps.h"
#include "support/TempDir.h"

namespace tallymore::testing {
namespace {

// Remembers the count each read asks for, and appends `growth` to the file at the first.
class ReadsSeen : public ForwardingFileOps {
 public:
  ssize_t PRead(int fd, void* buffer, size_t count, off_t offset) override {
    if (asked.empty() && !growth.empty()) {
      const int writer = ::open(NameOf(fd).c_str(), O_WRONLY | O_APPEND);
      EXPECT_EQ(::write(writer, growth.data(), growth.size()), static_cast<ssize_t>(growth.size()));
      ::close(writer);
    }
    asked.push_back(count);
    return ForwardingFileOps::PRead(fd, buffer, count, offset);
  }

  std::string growth;
  std::vector<std::size_t> asked;
};

std::string Pattern(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>('A' + i % 23);
  return bytes;
}

TEST(WholeFileIoTest, AFileOfKnownSizeIsReadIntoOneBufferAndAChangeOfSizeIsFollowed) {
  TempDir dir;
  const std::string whole = Pattern(300000);
  struct Case {
    const char* what;
    std::size_t stored;  // bytes in the file when it is opened
    off_t size;          // the size the caller gives
    std::size_t grown;   // bytes the file gains at the first read
    std::size_t limit;
    off_t offset;
    std::size_t read;                // bytes read
    std::vector<std::size_t> asked;  // by each read
  } cases[] = {
      {"as large as it says", 127872, 127872, 0, 128000, 0, 127872, {127873, 1}},
      {"beyond the limit", 200000, 200000, 0, 128000, 0, 128000, {128000}},
      {"read from an offset", 1000, 1000, 0, 128000, 100, 900, {901, 1}},
      {"shrunk since its size", 500, 1000, 0, 128000, 0, 500, {1001, 501}},
      {"grown since its size", 1000, 1000, 99000, 128000, 0, 100000, {1001, 65536, 61463, 28000}},
      {"of unknown size", 200000, -1, 0, 300000, 0, 200000, {65536, 65536, 65536, 65536, 62144}},
      {"empty", 0, 0, 0, 128000, 0, 0, {1}},
  };
  for (const Case& c : cases) {
    dir.Write("f", whole.substr(0, c.stored));
    ReadsSeen ops;
    ops.growth = whole.substr(c.stored, c.grown);
    const int fd = ops.Open("f", O_RDONLY, 0);
    ASSERT_GE(fd, 0);
    std::string out = "OLD";
    EXPECT_TRUE(ReadWhole(ops, fd, out, c.limit, c.offset, c.size)) << c.what;
    ops.Close(fd);
    EXPECT_EQ(out, whole.substr(static_cast<std::size_t>(c.offset), c.read)) << c.what;
    EXPECT_EQ(ops.asked, c.asked) << c.what;
  }
}

TEST(WholeFileIoTest, AReadErrorKeepsWhatWasRead) {
  TempDir dir;
  dir.Write("f", Pattern(1000));
  struct FailsSecond : ForwardingFileOps {
    ssize_t PRead(int fd, void* buffer, size_t count, off_t offset) override {
      if (++reads == 2) {
        errno = EIO;
        return -1;
      }
      EXPECT_GE(count, 600u);
      return ForwardingFileOps::PRead(fd, buffer, 600, offset);
    }
    int reads = 0;
  } ops;
  const int fd = ops.Open("f", O_RDONLY, 0);
  std::string out;
  EXPECT_FALSE(ReadWhole(ops, fd, out, 128000, 0, 1000));
  EXPECT_EQ(errno, EIO);
  ops.Close(fd);
  EXPECT_EQ(out, Pattern(600));
}

}  // namespace
}  // namespace tallymore::testing
