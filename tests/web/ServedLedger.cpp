/*
 * Runs the ledger program's `serve` command as a child process and speaks to it as an HTTP client
 * over loopback. The constructor forks the server and reads its first line through a pipe to learn
 * the port, so requests can only follow it. Each request then opens a connection of its own,
 * sends, and reads until the peer closes. Stopping reaps the child, while its standard error stays
 * in a temporary file until destruction.
 */
#include "web/ServedLedger.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "support/ToolTestSupport.h"

namespace tallymore::testing {

int ConnectLoopback(int port, int seconds) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  // The limit holds for each socket call, not for a whole exchange. It is set before connecting
  // because on Linux the send limit bounds connect too.
  timeval limit{seconds, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

HttpReply Exchange(int fd, const std::string& request) {
  HttpReply reply;
  for (std::size_t sent = 0; sent < request.size();) {
    // MSG_NOSIGNAL turns a closed peer into an error; without it SIGPIPE would end the test
    // process. A failed send only leaves the loop, since a server may answer before taking the
    // whole request.
    const ssize_t n = ::send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) break;
    sent += static_cast<std::size_t>(n);
  }
  std::string all;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) break;
    all.append(buffer, static_cast<std::size_t>(n));
  }
  const std::size_t end = all.find("\r\n\r\n");
  if (end == std::string::npos || all.compare(0, 9, "HTTP/1.1 ") != 0) return reply;
  std::istringstream head(all.substr(0, end));
  std::string line;
  std::getline(head, line);
  // The status digits follow the nine characters of "HTTP/1.1 ", so "HTTP/1.1 404 Not Found" gives
  // 404.
  const int status = std::atoi(line.c_str() + 9);
  while (std::getline(head, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::string name = line.substr(0, colon);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    reply.headers[name] = line.substr(line.find_first_not_of(' ', colon + 1));
  }
  reply.body = all.substr(end + 4);
  // Whole only when the body is as long as the header says.
  const auto length = reply.headers.find("content-length");
  // A reply to HEAD may state a length yet carries no body, so it is exempt. The status is set
  // last: a short body returns with status 0.
  if (length != reply.headers.end() && std::stoul(length->second) != reply.body.size() &&
      request.rfind("HEAD", 0) != 0)
    return reply;
  reply.status = status;
  return reply;
}

ServedLedger::ServedLedger(const std::string& fileNumber,
                           const std::vector<std::string>& extraWords) {
  char name[] = "/tmp/tallymore-serve-log-XXXXXX";
  const int log = ::mkstemp(name);
  logPath_ = name;
  int pipe[2];
  if (log < 0 || ::pipe2(pipe, O_CLOEXEC) != 0) return;
  std::vector<std::string> words = {TALLYMORE_BINARY, "serve", fileNumber, "--port", "0"};
  words.insert(words.end(), extraWords.begin(), extraWords.end());
  // The parent closes its write end after the fork, so a child that dies early gives end of file
  // instead of a read that never returns.
  pid_ = ::fork();
  if (pid_ == 0) {
    ::dup2(pipe[1], STDOUT_FILENO);
    ::dup2(log, STDERR_FILENO);
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(pipe[1]);
  ::close(log);
  // The first line, which the server flushes as soon as it listens: read to its end.
  char c;
  while (::read(pipe[0], &c, 1) == 1 && c != '\n') firstLine_ += c;
  ::close(pipe[0]);
  const std::size_t colon = firstLine_.rfind(':');
  if (colon != std::string::npos) port_ = std::atoi(firstLine_.c_str() + colon + 1);
}

ServedLedger::~ServedLedger() {
  Stop();
  ::unlink(logPath_.c_str());
}

HttpReply ServedLedger::Get(const std::string& target, const std::string& method,
                            const std::string& host) const {
  const int fd = ConnectLoopback(port_);
  if (fd < 0) return {};
  HttpReply reply = Exchange(
      fd, method + " " + target + " HTTP/1.1\r\nHost: " + host + "\r\nConnection: close\r\n\r\n");
  ::close(fd);
  return reply;
}

int ServedLedger::Stop() {
  // Makes a second call harmless, such as the destructor's after a test's own; kill with -1 would
  // signal every process it may.
  if (pid_ <= 0) return -1;
  ::kill(pid_, SIGTERM);
  int status = 0;
  ::waitpid(pid_, &status, 0);
  pid_ = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ServedLedger::Log() const { return ReadWholeFile(logPath_); }

long ServedLedger::ResidentKb() const {
  std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return -1;
}

}  // namespace tallymore::testing
