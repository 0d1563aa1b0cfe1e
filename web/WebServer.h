// WebServer answers the web view's HTTP requests with libmicrohttpd (doc/web.md says why that
// library): a few threads, each watching its share of the connections with epoll, so that many
// idle or slow connections cost a little memory each and never a thread; a limit on the
// connections, on the bytes of a request's header (a longer request line is refused) and an
// idle timeout that closes a connection which sends nothing. Only GET and HEAD are answered
// (405 otherwise), only for a Host the server serves (421 otherwise, see HostServed), and every
// answer carries a Content-Security-Policy that allows the program's stylesheet and nothing
// else. One line per request goes to standard error: method, target (its control bytes
// shown, cut at 200 bytes), status and bytes.
#pragma once

#include <functional>
#include <string>

#include "web/WebPages.h"

namespace tallymore {

struct WebServerOptions {
  std::string bind = "127.0.0.1";  // an IPv4 or IPv6 address
  int port = 8093;                 // 0: a free port
  unsigned threads = 4;
  unsigned connectionLimit = 1000;
  unsigned timeoutSeconds = 10;
};

// What a request's target gets: the response of the page it names.
using WebHandler = std::function<WebResponse(const WebTarget& target)>;

class WebServer {
 public:
  ~WebServer();
  // Starts serving; false with `error` set when the address cannot be bound.
  bool Start(const WebServerOptions& options, WebHandler handler, std::string& error);
  // The port served (the one chosen for port 0).
  int port() const { return port_; }
  void Stop();

  // The answer to one request, as the server sends it: for tests and the server alike.
  WebResponse Answer(const std::string& method, const std::string& target,
                     const std::string& host) const;

 private:
  WebServerOptions options_;
  WebHandler handler_;
  void* daemon_ = nullptr;
  int port_ = 0;
};

// The headers every response carries besides its type and length.
inline constexpr const char* kContentSecurityPolicy =
    "default-src 'none'; style-src 'self'; img-src 'self'; form-action 'self'; "
    "base-uri 'none'; frame-ancestors 'none'";

}  // namespace tallymore
