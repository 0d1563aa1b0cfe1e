/*
 * Runs the HTTP daemon and carries each request from libmicrohttpd to the page handler and back.
 * KeepTarget stores the raw target when the request line arrives, the access callback in Start
 * passes it with the method and Host to Answer, and Completed frees it when the request ends.
 * Answer does the refusals and the call of the handler without touching libmicrohttpd. The
 * daemon's threads share one WebServer, so the handler can run on several threads at once.
 */
#include "web/WebServer.h"

#include <arpa/inet.h>
#include <microhttpd.h>
#include <netinet/in.h>
#include <unistd.h>

#include <cstring>

#include "base/ShownControls.h"

namespace tallymore {

namespace {

// What the server keeps of a request between its callbacks: the target as the client sent it,
// before libmicrohttpd decodes or splits it.
struct RequestState {
  std::string target;
};

// The pointer returned here is what the access callback and Completed find in *state; Completed is
// its owner's last stop and deletes it.
void* KeepTarget(void*, const char* uri, struct MHD_Connection*) {
  return new RequestState{uri == nullptr ? "" : uri};
}

void Completed(void*, struct MHD_Connection*, void** state, enum MHD_RequestTerminationCode) {
  delete static_cast<RequestState*>(*state);
  *state = nullptr;
}

// The target is kept as sent: the pages decode it themselves (web/WebRequest.h).
size_t KeepEscapes(void*, struct MHD_Connection*, char* text) { return std::strlen(text); }

void LogLine(const std::string& method, const std::string& target, int status, std::size_t bytes) {
  // A target is shown up to 200 bytes: a huge one must not fill the log.
  const std::string shown = target.size() > 200 ? target.substr(0, 200) + "..." : target;
  std::string line = method + " " + ShownControls(shown) + " " + std::to_string(status) + " " +
                     std::to_string(bytes) + "\n";
  // One write a line, so that the lines of the server's threads never interleave.
  [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, line.data(), line.size());
}

}  // namespace

// The daemon's threads hold a pointer to this object, so they must end before its members are
// destroyed.
WebServer::~WebServer() { Stop(); }

void WebServer::Stop() {
  // The null check lets Stop run twice, or after a Start that failed, as when the destructor
  // follows an explicit Stop.
  if (daemon_ != nullptr) MHD_stop_daemon(static_cast<MHD_Daemon*>(daemon_));
  daemon_ = nullptr;
}

WebResponse WebServer::Answer(const std::string& method, const std::string& target,
                              const std::string& host) const {
  // The Host is checked before all else, so a request under a foreign name learns nothing but the
  // 421. A request without the header comes here with an empty host and is refused too.
  if (!HostServed(host, options_.bind, port_)) return WebErrorPage(421);
  if (method != "GET" && method != "HEAD") return WebErrorPage(405);
  // Only the first '?' divides: /journal?page=2 gives the path /journal and the query page=2.
  // Without one, substr takes the whole target as the path.
  const std::size_t mark = target.find('?');
  const std::string_view whole(target);
  return handler_(ReadWebTarget(whole.substr(0, mark),
                                mark == std::string::npos ? "" : whole.substr(mark + 1)));
}

bool WebServer::Start(const WebServerOptions& options, WebHandler handler, std::string& error) {
  options_ = options;
  // Options and handler are set before the daemon starts, since its threads may use them as soon
  // as it does.
  handler_ = std::move(handler);
  sockaddr_in v4{};
  sockaddr_in6 v6{};
  const sockaddr* address = nullptr;
  unsigned flags = MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_EPOLL;
  // inet_pton takes only numeric addresses, so a name such as localhost ends in the error below,
  // before any socket is opened.
  if (::inet_pton(AF_INET, options.bind.c_str(), &v4.sin_addr) == 1) {
    v4.sin_family = AF_INET;
    v4.sin_port = htons(static_cast<uint16_t>(options.port));
    address = reinterpret_cast<const sockaddr*>(&v4);
  } else if (::inet_pton(AF_INET6, options.bind.c_str(), &v6.sin6_addr) == 1) {
    v6.sin6_family = AF_INET6;
    v6.sin6_port = htons(static_cast<uint16_t>(options.port));
    address = reinterpret_cast<const sockaddr*>(&v6);
    flags |= MHD_USE_IPv6;
  } else {
    error = "--bind " + options.bind + " is not an IPv4 or IPv6 address";
    return false;
  }
  // The lambda captures nothing, so that it converts to the C function pointer the library wants;
  // the server comes through self instead.
  const auto access = [](void* self, struct MHD_Connection* connection, const char*,
                         const char* method, const char*, const char*, size_t*,
                         void** state) -> MHD_Result {
    const WebServer& server = *static_cast<const WebServer*>(self);
    const std::string& target = static_cast<RequestState*>(*state)->target;
    const char* host = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, "Host");
    WebResponse answer = server.Answer(method, target, host == nullptr ? "" : host);
    // The body must be copied, because answer is gone when this callback returns and the library
    // may still be sending.
    MHD_Response* response = MHD_create_response_from_buffer(answer.body.size(), answer.body.data(),
                                                             MHD_RESPMEM_MUST_COPY);
    if (response == nullptr) return MHD_NO;
    MHD_add_response_header(response, "Content-Type", answer.contentType.c_str());
    MHD_add_response_header(response, "Content-Security-Policy", kContentSecurityPolicy);
    MHD_add_response_header(response, "X-Content-Type-Options", "nosniff");
    MHD_add_response_header(response, "Referrer-Policy", "no-referrer");
    MHD_add_response_header(response, "Cache-Control", "no-store");
    if (answer.status == 405) MHD_add_response_header(response, "Allow", "GET, HEAD");
    const MHD_Result queued =
        MHD_queue_response(connection, static_cast<unsigned>(answer.status), response);
    // This gives up only this function's reference; a queued response keeps its own until it is
    // sent.
    MHD_destroy_response(response);
    LogLine(method, target, answer.status, answer.body.size());
    return queued;
  };
  // The options are variadic, so each value must have exactly the type its option reads, hence the
  // size_t cast and 1024u. The three callbacks each take a closure argument after them, null here.
  MHD_Daemon* daemon = MHD_start_daemon(
      flags, static_cast<uint16_t>(options.port), nullptr, nullptr, access, this,
      MHD_OPTION_SOCK_ADDR, address, MHD_OPTION_THREAD_POOL_SIZE, options.threads,
      MHD_OPTION_CONNECTION_LIMIT, options.connectionLimit, MHD_OPTION_CONNECTION_TIMEOUT,
      options.timeoutSeconds, MHD_OPTION_CONNECTION_MEMORY_LIMIT, static_cast<size_t>(128 * 1024),
      MHD_OPTION_URI_LOG_CALLBACK, KeepTarget, nullptr, MHD_OPTION_NOTIFY_COMPLETED, Completed,
      nullptr, MHD_OPTION_UNESCAPE_CALLBACK, KeepEscapes, nullptr, MHD_OPTION_LISTEN_BACKLOG_SIZE,
      1024u, MHD_OPTION_END);
  if (daemon == nullptr) {
    error = "cannot serve on " + options.bind + " port " + std::to_string(options.port);
    return false;
  }
  daemon_ = daemon;
  // With port 0 the system picks the port, so the bound one is asked for. Answer needs it to
  // recognise a Host that carries a port.
  const MHD_DaemonInfo* info = MHD_get_daemon_info(daemon, MHD_DAEMON_INFO_BIND_PORT);
  port_ = info == nullptr ? options.port : info->port;
  return true;
}

}  // namespace tallymore
