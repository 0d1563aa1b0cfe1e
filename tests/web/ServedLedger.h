// ServedLedger runs `tallymore serve` on a ledger of the current folder over 127.0.0.1 with a
// free port, waits for its first line to learn the port, and speaks HTTP/1.1 to it over plain
// sockets. Its requests are bounded: a reply that does not come within the receive limit
// fails the test rather than hanging it.
#pragma once

#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

namespace tallymore::testing {

struct HttpReply {
  int status = 0;  // 0: no whole reply (the connection closed or timed out first)
  std::map<std::string, std::string> headers;  // names in lower case
  std::string body;
};

// A connection to 127.0.0.1:`port`, or -1; reads on it give up after `seconds`.
int ConnectLoopback(int port, int seconds = 30);
// Sends `request` whole on `fd` and reads the reply to the end of the connection.
HttpReply Exchange(int fd, const std::string& request);

class ServedLedger {
 public:
  // Starts serving ledger `fileNumber` with `extraWords` (after --port 0).
  explicit ServedLedger(const std::string& fileNumber = "1",
                        const std::vector<std::string>& extraWords = {});
  ~ServedLedger();
  ServedLedger(const ServedLedger&) = delete;
  ServedLedger& operator=(const ServedLedger&) = delete;

  const std::string& firstLine() const { return firstLine_; }
  int port() const { return port_; }
  pid_t pid() const { return pid_; }

  // One request with Connection: close.
  HttpReply Get(const std::string& target, const std::string& method = "GET",
                const std::string& host = "127.0.0.1") const;
  // Sends SIGTERM and waits: the exit status (-1 when it did not exit).
  int Stop();
  // What the server wrote on standard error so far (after Stop, all of it).
  std::string Log() const;
  // The server's resident memory in kB.
  long ResidentKb() const;

 private:
  pid_t pid_ = -1;
  int port_ = 0;
  std::string firstLine_, logPath_;
};

}  // namespace tallymore::testing
