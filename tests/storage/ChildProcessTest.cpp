// The one way the programs run another: a program that cannot be started is seen at once;
// the streams go where they are told; the child starts with no signal blocked and none of
// the program's ignored ones ignored; the environment gets its defaults; the end is told as
// a message says it; and every child is waited for, even by an object that just goes.
#include "storage/ChildProcess.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <sstream>
#include <string>

#include "support/TempDir.h"

namespace tallymore::testing {
namespace {

// A descriptor of a new file of the folder, closed with the object.
class NewFile {
 public:
  explicit NewFile(const char* name)
      : fd_(::open(name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)) {}
  ~NewFile() { ::close(fd_); }
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

// A command of these words, every stream this process's own.
ChildCommand Command(std::vector<std::string> words) {
  ChildCommand command;
  command.words = std::move(words);
  return command;
}

ExitStatus RunToEnd(const ChildCommand& command) {
  ChildProcess child;
  EXPECT_EQ(child.Start(command), 0) << command.words[0];
  return child.Wait();
}

// The hexadecimal mask on the line of /proc/PID/status that starts with `field`.
unsigned long long MaskOf(const std::string& status, const std::string& field) {
  const std::size_t at = status.find("\n" + field + ":");
  EXPECT_NE(at, std::string::npos) << field;
  return at == std::string::npos ? 0
                                 : std::stoull(status.substr(at + field.size() + 2), nullptr, 16);
}

TEST(ChildProcess, AProgramThatCannotBeStartedIsSeenAtStartAndNothingRuns) {
  ChildProcess child;
  EXPECT_EQ(child.Start(Command({"/no/such/program"})), ENOENT);
  EXPECT_FALSE(child.running());
  EXPECT_EQ(child.Start(Command({})), ENOENT);
  ChildCommand onPath = Command({"no-such-program-anywhere"});
  onPath.searchPath = true;
  EXPECT_EQ(child.Start(onPath), ENOENT);
  // The pipe made for one is closed again: the lowest free descriptor stays the same.
  const auto lowestFree = [] {
    const int fd = ::dup(STDIN_FILENO);
    ::close(fd);
    return fd;
  };
  const int before = lowestFree();
  onPath.input = ChildStream::Pipe();
  EXPECT_EQ(child.Start(onPath), ENOENT);
  EXPECT_EQ(lowestFree(), before);
  EXPECT_EQ(child.Start(Command({"/dev/null"})), EACCES);
  EXPECT_EQ(child.input(), -1);
  EXPECT_FALSE(child.running());
}

TEST(ChildProcess, TheEndIsToldAsAMessageSaysIt) {
  const struct {
    const char* script;
    bool succeeded;
    std::string text;
  } cases[] = {
      {"exit 0", true, "exited with status 0"},
      {"exit 7", false, "exited with status 7"},
      {"kill -9 $$", false, "ended by signal 9 (Killed)"},
  };
  for (const auto& c : cases) {
    const ExitStatus status = RunToEnd(Command({"/bin/sh", "-c", c.script}));
    EXPECT_TRUE(status.seen()) << c.script;
    EXPECT_EQ(status.Succeeded(), c.succeeded) << c.script;
    EXPECT_EQ(status.Text(), c.text) << c.script;
  }
  EXPECT_EQ(ExitStatus::Unseen().Text(), "its end could not be seen");
  EXPECT_FALSE(ExitStatus::Unseen().Succeeded());
}

TEST(ChildProcess, TheStreamsGoWhereTheyAreTold) {
  TempDir dir;
  const std::string text(200000, 'x');  // more than a pipe holds at once
  {
    NewFile out("out.txt");
    NewFile err("err.txt");
    ChildCommand command = Command({"/bin/sh", "-c", "cat; echo said >&2"});
    command.input = ChildStream::Pipe();
    command.output = ChildStream::Descriptor(out.fd());
    command.errors = ChildStream::Descriptor(err.fd());
    ChildProcess child;
    ASSERT_EQ(child.Start(command), 0);
    ASSERT_GE(child.input(), 0);
    EXPECT_EQ(::fcntl(child.input(), F_GETFD) & FD_CLOEXEC, FD_CLOEXEC);
    // It reads until its input ends, so it has not ended yet.
    ExitStatus status = ExitStatus::Unseen();
    EXPECT_FALSE(child.Ended(status));
    std::size_t done = 0;
    while (done < text.size()) {
      const ssize_t n = ::write(child.input(), text.data() + done, text.size() - done);
      ASSERT_GT(n, 0) << errno;
      done += static_cast<std::size_t>(n);
    }
    child.CloseInput();
    EXPECT_TRUE(child.Wait().Succeeded());
    EXPECT_FALSE(child.running());
    EXPECT_TRUE(child.Ended(status));  // the last end, asked again
    EXPECT_TRUE(status.Succeeded());
  }
  EXPECT_EQ(dir.Read("out.txt"), text);
  EXPECT_EQ(dir.Read("err.txt"), "said\n");

  // /dev/null both ways: nothing to read, and what it writes goes nowhere. A descriptor of
  // ours without close-on-exec still reaches it.
  NewFile out("null.txt");
  const int kept = ::dup(out.fd());
  ChildCommand quiet = Command(
      {"/bin/sh", "-c", "cat; echo gone; echo gone >&2; echo kept >&" + std::to_string(kept)});
  quiet.input = ChildStream::Null();
  quiet.output = ChildStream::Null();
  quiet.errors = ChildStream::Null();
  EXPECT_TRUE(RunToEnd(quiet).Succeeded());
  ::close(kept);
  EXPECT_EQ(dir.Read("null.txt"), "kept\n");
}

// The programs ignore SIGPIPE and SIGXFSZ; a child must not inherit that, nor a blocked
// signal, or a spooler writing into a closed pipe would go on for ever.
TEST(ChildProcess, TheChildStartsWithNoSignalIgnoredOrBlockedByTheProgram) {
  TempDir dir;
  struct sigaction ignore {
  }, oldPipe{}, oldFileSize{};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGPIPE, &ignore, &oldPipe);
  ::sigaction(SIGXFSZ, &ignore, &oldFileSize);
  sigset_t blocked, oldMask;
  sigemptyset(&blocked);
  sigaddset(&blocked, SIGUSR1);
  ::pthread_sigmask(SIG_BLOCK, &blocked, &oldMask);
  ExitStatus status = ExitStatus::Unseen();
  {
    NewFile out("status.txt");
    ChildCommand command = Command({"/bin/cat", "/proc/self/status"});
    command.output = ChildStream::Descriptor(out.fd());
    status = RunToEnd(command);
  }
  ::pthread_sigmask(SIG_SETMASK, &oldMask, nullptr);
  ::sigaction(SIGXFSZ, &oldFileSize, nullptr);
  ::sigaction(SIGPIPE, &oldPipe, nullptr);
  ASSERT_TRUE(status.Succeeded());
  const std::string proc = "\n" + dir.Read("status.txt");
  const auto bit = [](int signal) { return 1ull << (signal - 1); };
  EXPECT_EQ(MaskOf(proc, "SigIgn") & (bit(SIGPIPE) | bit(SIGXFSZ)), 0u) << proc;
  EXPECT_EQ(MaskOf(proc, "SigBlk"), 0u) << proc;
}

TEST(ChildProcess, AChildOfItsOwnGroupIsSignalledAsAGroup) {
  int ends[2];
  ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
  // The shell says its process and group numbers, then waits on a child of its own.
  ChildCommand command =
      Command({"/bin/sh", "-c", "echo $$ $(cut -d' ' -f5 /proc/$$/stat); sleep 60 & wait"});
  command.output = ChildStream::Descriptor(ends[1]);
  command.ownProcessGroup = true;
  ChildProcess child;
  ASSERT_EQ(child.Start(command), 0);
  ::close(ends[1]);
  std::string line;
  char c = 0;
  while (::read(ends[0], &c, 1) == 1 && c != '\n') line += c;
  ::close(ends[0]);
  std::istringstream words(line);
  long pid = 0, group = 0;
  words >> pid >> group;
  EXPECT_GT(pid, 0) << line;
  EXPECT_EQ(group, pid) << line;  // the child leads a group of its own
  child.Signal(SIGTERM);
  EXPECT_EQ(child.Wait().Text(), "ended by signal 15 (Terminated)");
}

TEST(ChildProcess, TheEnvironmentGetsTheDefaultsOursLacks) {
  TempDir dir;
  ::setenv("TALLYMORE_TEST_SET", "ours", 1);
  ::unsetenv("TALLYMORE_TEST_UNSET");
  {
    NewFile out("env.txt");
    ChildCommand command =
        Command({"/bin/sh", "-c", "echo \"$TALLYMORE_TEST_SET/$TALLYMORE_TEST_UNSET\""});
    command.output = ChildStream::Descriptor(out.fd());
    command.environmentDefaults = {"TALLYMORE_TEST_SET=default", "TALLYMORE_TEST_UNSET=default"};
    EXPECT_TRUE(RunToEnd(command).Succeeded());
  }
  ::unsetenv("TALLYMORE_TEST_SET");
  EXPECT_EQ(dir.Read("env.txt"), "ours/default\n");
  EXPECT_EQ(std::getenv("TALLYMORE_TEST_UNSET"), nullptr);  // ours is left as it was
}

// An object that goes while its child runs closes the child's input and waits for it, so no
// child is left running unseen nor left as a zombie.
TEST(ChildProcess, AChildIsWaitedForWhenItsObjectGoes) {
  {
    ChildProcess child;
    ChildCommand command = Command({"/bin/cat"});
    command.input = ChildStream::Pipe();
    command.output = ChildStream::Null();
    ASSERT_EQ(child.Start(command), 0);
    ExitStatus status = ExitStatus::Unseen();
    ASSERT_FALSE(child.Ended(status));  // cat reads until its input ends
  }
  int status = 0;
  EXPECT_EQ(::waitpid(-1, &status, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);  // no child of this process is left, running or ended
}

}  // namespace
}  // namespace tallymore::testing
