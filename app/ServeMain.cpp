// tallymore-web: the web view's server (app/ServeCommand.h execs it). A program of its own, so
// that the ledger program never loads the HTTP library.
//
//   tallymore-web FILE_NUMBER PORT BIND_ADDRESS
//   tallymore-web --floor FILE PORT     (the benchmark's floor, scripts/bench-web: the same
//                                        server answering every request with FILE's bytes,
//                                        read once into memory)
#include <fcntl.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "app/WebLedger.h"
#include "drawings/ConverterRun.h"
#include "storage/FileNumber.h"
#include "storage/WholeFileIo.h"
#include "web/WebServer.h"

int main(int argc, char** argv) {
  using namespace tallymore;
  if (argc != 4) {
    std::cerr << "usage: tallymore-web FILE_NUMBER PORT BIND_ADDRESS (tallymore serve runs it)\n";
    return 2;
  }
  std::signal(SIGPIPE, SIG_IGN);
  // The signals that end the server are taken by the main thread alone: blocked before the
  // server's threads start, so that they inherit the mask, and waited for below.
  sigset_t ending;
  sigemptyset(&ending);
  sigaddset(&ending, SIGINT);
  sigaddset(&ending, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &ending, nullptr);
  // Every connection is a descriptor: the server may hold as many as the system allows.
  rlimit files{};
  if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
  }
  const bool floor = std::string(argv[1]) == "--floor";
  const std::string fileNumber = floor ? "floor" : argv[1];
  WebServerOptions options;
  options.port = std::stoi(argv[floor ? 3 : 2]);
  options.bind = floor ? "127.0.0.1" : argv[3];
  std::string error, floorBytes;
  const int floorFd = floor ? RealFileOps().Open(argv[2], O_RDONLY | O_CLOEXEC, 0) : -1;
  if (floor && (floorFd < 0 || !ReadWhole(RealFileOps(), floorFd, floorBytes, 1 << 24))) {
    std::cerr << "tallymore-web: cannot read " << argv[2] << "\n";
    return 1;
  }
  WebLedger ledger(fileNumber, ConverterBeside());
  if (!floor && !ledger.Current(error)) {
    std::cerr << "tallymore serve: " << error << "\n";
    return 1;
  }
  WebServer server;
  // The pages of the current reading, kept until the files change: a page is built once a
  // reading, then served from memory. At most 512 of them (a filter per query is a page).
  std::mutex cacheMutex;
  std::shared_ptr<const LedgerTexts> cachedFor;
  std::map<std::string, WebResponse> cache;
  const auto handler = [&](const WebTarget& target) {
    if (floor) return WebResponse{200, "text/html; charset=utf-8", floorBytes};
    std::string why;
    // The stylesheet and the refusals need no reading of the ledger.
    if (target.page == WebPage::kStyle || target.page == WebPage::kNotFound ||
        target.page == WebPage::kBadQuery)
      return WebPageFor(target, LedgerTexts{});
    const std::shared_ptr<const LedgerTexts> texts = ledger.Current(why);
    if (!texts) return WebErrorPage(500);
    if (target.page == WebPage::kBook) return WebPageFor(target, *texts);  // kept by the texts
    const std::string key = std::to_string(static_cast<int>(target.page)) + "/" + target.account +
                            "?" + target.filter.QueryForPage(target.filter.page);
    {
      std::lock_guard<std::mutex> hold(cacheMutex);
      if (cachedFor != texts) {
        cache.clear();
        cachedFor = texts;
      }
      const auto found = cache.find(key);
      if (found != cache.end()) return found->second;
    }
    WebResponse response = WebPageFor(target, *texts);
    std::lock_guard<std::mutex> hold(cacheMutex);
    if (cachedFor == texts && cache.size() < 512) cache.emplace(key, response);
    return response;
  };
  if (!server.Start(options, handler, error)) {
    std::cerr << "tallymore serve: " << error << "\n";
    return 1;
  }
  const std::string host =
      options.bind.find(':') != std::string::npos ? "[" + options.bind + "]" : options.bind;
  std::printf("serving ledger %s on http://%s:%d/\n", FileNameOf(fileNumber).c_str(), host.c_str(),
              server.port());
  std::fflush(stdout);
  int signal = 0;
  while (sigwait(&ending, &signal) != 0) {
  }
  server.Stop();
  return 0;
}
