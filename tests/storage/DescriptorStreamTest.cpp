// The stream over a file descriptor: bytes reach the file in the order they were put, held
// until the buffer fills, a flush or the end of the stream; a write that fails or is cut short
// for good leaves the stream bad as std::cout would be, and a short write that the next one
// continues loses nothing.
#include "storage/DescriptorStream.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <deque>
#include <optional>
#include <string>

#include "support/ForwardingFileOps.h"
#include "support/TempDir.h"

namespace tallymore::testing {
namespace {

// What one write call does: the real write, a failure with an errno, or at most `limit`
// bytes of it.
struct WriteStep {
  int error = 0;
  std::optional<size_t> limit;
};
const WriteStep kPass{};
WriteStep Fail(int error) { return {error, std::nullopt}; }
WriteStep Short(size_t limit) { return {0, limit}; }

// Real file operations whose writes follow a script, one step per call; writes past the end
// of the script pass.
class ScriptedWrites : public ForwardingFileOps {
 public:
  std::deque<WriteStep> script;
  int calls = 0;
  ssize_t Write(int fd, const void* buffer, size_t count) override {
    ++calls;
    const WriteStep step = script.empty() ? kPass : script.front();
    if (!script.empty()) script.pop_front();
    if (step.error != 0) {
      errno = step.error;
      return -1;
    }
    return ForwardingFileOps::Write(fd, buffer, step.limit ? std::min(count, *step.limit) : count);
  }
};

class DescriptorStreamTest : public ::testing::Test {
 protected:
  DescriptorStreamTest() { fd = ops.Open("out", O_WRONLY | O_CREAT | O_TRUNC, 0644); }
  ~DescriptorStreamTest() override { ops.Close(fd); }

  TempDir dir;
  ScriptedWrites ops;
  int fd = -1;
};

TEST_F(DescriptorStreamTest, BytesArriveInOrderWhenTheBufferFillsAtFlushAndAtTheEnd) {
  const std::string big(3 * DescriptorBuffer::kSize + 5, 'B');
  const std::string fill(DescriptorBuffer::kSize - 10, 'F');
  std::string expected;
  {
    DescriptorStream out(fd, DescriptorStream::kBuffered, ops);
    out << "total " << 42 << '\n';
    expected += "total 42\n";
    EXPECT_EQ(dir.Read("out"), "");  // held in the buffer
    out << fill << "tail";           // fills the buffer past its end
    expected += fill + "tail";
    EXPECT_LT(dir.Read("out").size(), expected.size());
    out.write(big.data(), static_cast<std::streamsize>(big.size()));  // larger than the buffer
    expected += big;
    out << "x" << std::flush;
    expected += "x";
    EXPECT_EQ(dir.Read("out"), expected);
    out << "after the flush";
    expected += "after the flush";
    EXPECT_TRUE(out.good());
  }
  EXPECT_EQ(dir.Read("out"), expected);
}

TEST_F(DescriptorStreamTest, AStreamForEveryOutputWritesEachOutAtOnce) {
  DescriptorStream err(fd, DescriptorStream::kEveryOutput, ops);
  err << "tallymore export: ";
  EXPECT_EQ(dir.Read("out"), "tallymore export: ");
  err << "nothing written\n";
  EXPECT_EQ(dir.Read("out"), "tallymore export: nothing written\n");
}

TEST_F(DescriptorStreamTest, AWriteThatCannotBeCompletedLeavesTheStreamBad) {
  const std::string small = "0123456789";
  const std::string big(2 * DescriptorBuffer::kSize, 'B');
  const struct {
    const char* name;
    std::deque<WriteStep> script;
    const std::string& text;
    bool good;
    std::string file;  // what reaches the file
  } kCases[] = {
      {"the disk is full", {Fail(ENOSPC)}, small, false, ""},
      {"the reader has gone", {Fail(EPIPE)}, small, false, ""},
      {"a write that takes nothing", {Short(0)}, small, false, ""},
      {"cut short, then a failure", {Short(3), Fail(ENOSPC)}, small, false, "012"},
      {"cut short, then continued", {Short(3), kPass}, small, true, small},
      {"cut short twice, then continued", {Short(1), Short(2), kPass}, small, true, small},
      {"a large write cut short, then continued", {Short(100), kPass}, big, true, big},
      {"a large write cut short, then failing",
       {Short(100), Fail(EIO)},
       big,
       false,
       big.substr(0, 100)},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(ops.Truncate(fd, 0), 0);
    ASSERT_EQ(lseek(fd, 0, SEEK_SET), 0);
    ops.script = c.script;
    DescriptorStream out(fd, DescriptorStream::kBuffered, ops);
    out << c.text;
    EXPECT_EQ(static_cast<bool>(out.flush()), c.good);
    EXPECT_EQ(out.good(), c.good);
    EXPECT_EQ(out.fail(), !c.good);
    // Once failed, the stream writes nothing more, even when asked to try again.
    out.clear();
    const int callsBefore = ops.calls;
    out << "more" << std::flush;
    EXPECT_EQ(out.good(), c.good);
    if (!c.good) {
      EXPECT_EQ(ops.calls, callsBefore);
    }
    EXPECT_EQ(dir.Read("out"), c.good ? c.file + "more" : c.file);
  }
}

}  // namespace
}  // namespace tallymore::testing
