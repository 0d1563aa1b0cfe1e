// `tallymore serve` over 127.0.0.1, as a browser or a script meets it: the first line, every
// page's status and headers, the CSV and the book as their commands make them, the files left
// as they were, the menu program's work seen at the next request, abuse that leaves an
// ordinary client served, a bounded load whose every answer is whole and right, and the exit
// at SIGTERM. The ledger program itself links no HTTP library.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "close/Sample.h"
#include "support/TempDir.h"
#include "support/ToolTestSupport.h"
#include "web/ServedLedger.h"
#include "web/ShopPages.h"

namespace tallymore::testing {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

std::string JournalCsv() {
  const ToolRun run = RunToolCommand({"report", "journal", "1", "--format", "csv"});
  EXPECT_EQ(run.status, 0) << run.err;
  return run.out;
}

TEST(Serve, EveryPageAnswersAsItShouldAndNothingIsWritten) {
  TempDir dir;
  WriteShopLedger(60);
  const std::string files = Shell("ls -lA --time-style=full-iso; md5sum 1 1A 1N").out;
  ServedLedger server;
  ASSERT_TRUE(std::regex_match(server.firstLine(),
                               std::regex("serving ledger 1 on http://127\\.0\\.0\\.1:[0-9]+/")))
      << server.firstLine();
  const struct {
    const char* method;
    const char* target;
    const char* host;
    int status;
    const char* type;
  } kCases[] = {
      {"GET", "/", "127.0.0.1", 200, "text/html; charset=utf-8"},
      {"GET", "/journal", "localhost", 200, "text/html; charset=utf-8"},
      {"GET", "/journal?account=10&page=2", "[::1]", 200, "text/html; charset=utf-8"},
      {"GET", "/journal?page=0", "127.0.0.1", 400, "text/html; charset=utf-8"},
      {"GET", "/accounts", "127.0.0.1", 200, "text/html; charset=utf-8"},
      {"GET", "/accounts/10", "127.0.0.1", 200, "text/html; charset=utf-8"},
      {"GET", "/accounts/%00", "127.0.0.1", 404, "text/html; charset=utf-8"},
      {"GET", "/accounts/010", "127.0.0.1", 404, "text/html; charset=utf-8"},
      {"GET", "/../1N", "127.0.0.1", 404, "text/html; charset=utf-8"},
      {"GET", "/%2e%2e/1N", "127.0.0.1", 404, "text/html; charset=utf-8"},
      {"GET", "/summary", "127.0.0.1", 200, "text/html; charset=utf-8"},
      {"GET", "/statements", "127.0.0.1", 200, "text/html; charset=utf-8"},
      {"GET", "/tallymore.css", "127.0.0.1", 200, "text/css; charset=utf-8"},
      {"GET", "/journal.csv", "127.0.0.1", 200, "text/csv; charset=utf-8"},
      {"HEAD", "/summary", "127.0.0.1", 200, "text/html; charset=utf-8"},
      {"POST", "/journal", "127.0.0.1", 405, "text/html; charset=utf-8"},
      {"DELETE", "/1", "127.0.0.1", 405, "text/html; charset=utf-8"},
      {"GET", "/", "attacker.example", 421, "text/html; charset=utf-8"},
      {"GET", "/", "127.0.0.1:1", 421, "text/html; charset=utf-8"},
  };
  for (const auto& c : kCases) {
    HttpReply reply = server.Get(c.target, c.method, c.host);
    EXPECT_EQ(reply.status, c.status) << c.method << " " << c.target << " " << c.host;
    EXPECT_EQ(reply.headers["content-type"], c.type) << c.target;
    EXPECT_EQ(reply.headers["content-security-policy"].rfind("default-src 'none'; ", 0), 0u);
    if (std::string(c.method) == "HEAD") {
      EXPECT_EQ(reply.body, "");
    }
  }
  EXPECT_EQ(server.Get("/journal.csv").body, JournalCsv());
  EXPECT_EQ(server.Get("/", "POST").headers["allow"], "GET, HEAD");
  const std::string port = std::to_string(server.port());
  EXPECT_EQ(server.Get("/", "GET", "localhost:" + port).status, 200);

  // The book is the book command's document: the same pages of text and the same number of
  // them (the two differ in their creation dates alone).
  HttpReply book = server.Get("/book.pdf");
  EXPECT_EQ(book.status, 200);
  EXPECT_EQ(book.headers["content-type"], "application/pdf");
  if (HaveProgram("pdftotext")) {
    WriteWholeFile(dir.path() + "/../served-book.pdf", book.body);
    const std::string served = Shell(
                                   "pdftotext -layout ../served-book.pdf - && "
                                   "pdfinfo ../served-book.pdf | grep -v -E 'Date'")
                                   .out;
    ::unlink((dir.path() + "/../served-book.pdf").c_str());
    ASSERT_EQ(RunToolCommand({"book", "1", "--output", "../made-book.pdf"}).status, 0);
    const std::string made = Shell(
                                 "pdftotext -layout ../made-book.pdf - && "
                                 "pdfinfo ../made-book.pdf | grep -v -E 'Date'")
                                 .out;
    ::unlink((dir.path() + "/../made-book.pdf").c_str());
    EXPECT_EQ(served, made);
    EXPECT_NE(served.find("GENERAL JOURNAL"), std::string::npos);
  }

  EXPECT_EQ(server.Stop(), 0);
  EXPECT_EQ(Shell("ls -lA --time-style=full-iso; md5sum 1 1A 1N").out, files);
  // A line per request, none naming a path of the machine.
  const std::string log = server.Log();
  EXPECT_NE(log.find("GET /accounts/%00 404"), std::string::npos) << log;
  EXPECT_NE(log.find("POST /journal 405"), std::string::npos);
  EXPECT_EQ(log.find(dir.path()), std::string::npos) << log;
  EXPECT_EQ(log.find("/tmp"), std::string::npos) << log;
}

TEST(Serve, TheNextRequestSeesAStoredTransaction) {
  TempDir dir;
  WriteShopLedger(60);
  ServedLedger server;
  const std::string before = server.Get("/journal.csv").body;
  // A record stored as the menu program stores it: appended whole to the journal file.
  const std::string journal = ReadWholeFile("1");
  WriteWholeFile("1", journal + journal.substr(128, 128));
  const std::string after = server.Get("/journal.csv").body;
  EXPECT_NE(after, before);
  EXPECT_EQ(after, JournalCsv());
  EXPECT_NE(server.Get("/journal").body.find("61 transactions"), std::string::npos);
}

TEST(Serve, AbuseIsRefusedOrTimedOutAndAnOrdinaryClientIsServedThroughout) {
  TempDir dir;
  WriteShopLedger(60);
  ServedLedger server;
  const std::string summary = server.Get("/summary").body;
  const auto ordinary = [&] {
    const HttpReply reply = server.Get("/summary");
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body, summary);
  };
  // 500 connections that send nothing.
  std::vector<int> idle;
  for (int i = 0; i < 500; ++i) {
    const int fd = ConnectLoopback(server.port());
    ASSERT_GE(fd, 0);
    idle.push_back(fd);
  }
  ordinary();
  // A header sent a byte at a time, an ordinary request between every two bytes.
  const int slow = ConnectLoopback(server.port());
  const std::string header = "GET /summary HTTP/1.1\r\nHost: 127.0.0.1\r\n";
  for (const char c : header) {
    ASSERT_EQ(::send(slow, &c, 1, MSG_NOSIGNAL), 1);
    ordinary();
  }
  // A 10 MB request line: refused (or the connection closed) once the header passes the
  // limit, without the rest being read.
  {
    const int fd = ConnectLoopback(server.port());
    const std::string line = "GET /" + std::string(10 * 1024 * 1024, 'a') + " HTTP/1.1\r\n\r\n";
    const HttpReply reply = Exchange(fd, line);
    EXPECT_NE(reply.status, 200);
    ::close(fd);
  }
  ordinary();
  // Malformed and percent-encoded paths, and a thousand filter parameters.
  std::string thousand = "/journal?";
  for (int i = 0; i < 1000; ++i)
    thousand += (i ? "&" : "") + std::string("text=W") + std::to_string(i);
  const struct {
    std::string target;
    int status;
  } kTargets[] = {{"/accounts/%00", 404},    {"/../1N", 404},     {"/%", 404},
                  {"/accounts/%zz", 404},    {"/journal?%", 400}, {thousand, 400},
                  {"/journal?text=%00", 400}};
  for (const auto& t : kTargets) {
    EXPECT_EQ(server.Get(t.target).status, t.status) << t.target.substr(0, 40);
    ordinary();
  }
  const int bare = ConnectLoopback(server.port());
  EXPECT_EQ(Exchange(bare, "GARBAGE\r\n\r\n").status != 200, true);
  ::close(bare);
  ordinary();
  for (const int fd : idle) ::close(fd);
  ::close(slow);
  EXPECT_EQ(server.Stop(), 0);
}

// Appends one record to a file with one write, as the menu program adds a transaction.
void AppendRecord(const std::string& file, const std::string& record) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, record.data(), record.size()), static_cast<ssize_t>(record.size()));
  ::close(fd);
}

TEST(Serve, TwoHundredClientsGetWholeAndRightAnswersWhileTransactionsAreStored) {
  TempDir dir;
  WriteShopLedger(999);
  const std::string whole = ReadWholeFile("1");
  // The last page of the journal as it is with 990 to 999 transactions: the answers allowed.
  std::set<std::string> pages;
  {
    WriteWholeFile("1", whole.substr(0, 990 * 128));
    ServedLedger server;
    for (int n = 990; n <= 999; ++n) {
      if (n > 990) AppendRecord("1", whole.substr(static_cast<std::size_t>(n - 1) * 128, 128));
      pages.insert(server.Get("/journal?page=10").body);
    }
    ASSERT_EQ(pages.size(), 10u);
    ASSERT_NE(server.Get("/journal?page=10").body.find("999 transactions"), std::string::npos);
  }
  WriteWholeFile("1", whole.substr(0, 990 * 128));
  ServedLedger server;
  std::atomic<long> wrong{0}, done{0};
  const auto round = [&](int requestsEach, bool storing) {
    std::vector<std::thread> clients;
    for (int i = 0; i < 200; ++i) {
      clients.emplace_back([&, requestsEach] {
        for (int r = 0; r < requestsEach; ++r) {
          const HttpReply reply = server.Get("/journal?page=10");
          if (reply.status != 200 || pages.count(reply.body) == 0) ++wrong;
          ++done;
        }
      });
    }
    // The last nine transactions stored while the clients ask, one at each tenth of the
    // requests answered.
    for (int n = 991; storing && n <= 999; ++n) {
      while (done.load() < (n - 990) * requestsEach * 200 / 10) std::this_thread::yield();
      AppendRecord("1", whole.substr(static_cast<std::size_t>(n - 1) * 128, 128));
    }
    for (std::thread& client : clients) client.join();
  };
  round(5, false);
  const long warm = server.ResidentKb();
  done = 0;
  round(20, true);
  const long after = server.ResidentKb();
  EXPECT_EQ(wrong.load(), 0);
  EXPECT_EQ(done.load(), 200 * 20);
  EXPECT_NE(server.Get("/journal?page=10").body.find("999 transactions"), std::string::npos);
  // Flat: the second, longer round leaves the server no bigger than the first but for noise.
  // (AddressSanitizer holds freed memory in its quarantine, so a checked build cannot tell.)
  if (!kAddressSanitizer) {
    EXPECT_LT(after, warm + 8 * 1024) << warm << " kB, then " << after << " kB";
  }
  EXPECT_EQ(server.Stop(), 0);
}

TEST(Serve, TheLedgerProgramLinksNoHttpLibrary) {
  if (!HaveProgram("readelf")) GTEST_SKIP() << "binutils is not installed";
  const ShellRun needed = Shell(std::string("readelf -d '") + TALLYMORE_BINARY + "'");
  ASSERT_EQ(needed.status, 0) << needed.out;
  EXPECT_EQ(needed.out.find("microhttpd"), std::string::npos) << needed.out;
  const ShellRun symbols = Shell(std::string("nm '") + TALLYMORE_BINARY + "' | grep -c ' MHD_'");
  EXPECT_EQ(symbols.out, "0\n");
}

TEST(Serve, WrongCallsAndAMissingLedger) {
  TempDir dir;
  const struct {
    std::vector<std::string> words;
    int status;
    const char* error;
  } kCases[] = {
      {{"serve"}, 2, "tallymore serve: "},
      {{"serve", "1", "--port", "65536"}, 2, "--port takes a number from 0 to 65535"},
      {{"serve", "1", "--port", "x"}, 2, "--port takes a number from 0 to 65535"},
      {{"serve", "1", "--bind", ""}, 2, "--bind needs an address"},
      {{"serve", "1"}, 1, "ledger file 1 does not exist"},
  };
  for (const auto& c : kCases) {
    const ToolRun run = RunToolCommand(c.words);
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
  }
}

}  // namespace
}  // namespace tallymore::testing
