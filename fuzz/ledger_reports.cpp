// Fuzzes every listing and report over ledger files of arbitrary bytes. The input is split
// into the journal file 1, the accounts file 1A and the company file 1N of a scratch folder;
// then each read-only option (2 journal listing, 4 account activity, 5 accounts summary,
// 7 chart listing, 9 income statement and balance sheet) runs through the scripted console
// twice: once with replies that go through the whole report with a hard copy, once with
// replies the input picks. Whatever the files hold, an option must end normally or by the
// break at the end of its script, leave the files unchanged, leave them open exactly when it
// returns to the menu redisplay, keep the screen cursor on rows 1 to 24 with row 25 blank,
// and send the printer no line of more than 80 printable characters. Before the options run,
// the ledger files' read paths (each field taken straight into a reused record, or viewed in
// the file's copy) must give for every record number what decoding the record's bytes gives.
//
// Input: a byte giving the number of picked replies (mod 16) and one byte per reply
// choosing from a pool (or an account number of the accounts file), then the lengths of the
// journal and accounts files (two bytes each, little-endian), then their bytes, and the rest
// as the company file.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "app/MenuCycle.h"
#include "base/RunEnded.h"
#include "console/Console.h"
#include "fuzz/FuzzSupport.h"
#include "printer/Printer.h"
#include "session/Session.h"
#include "storage/FileOps.h"
#include "storage/JournalView.h"
#include "storage/LedgerFiles.h"
#include "storage/Records.h"
#include "support/ForwardingFileOps.h"
#include "support/RecordingPrinter.h"
#include "support/ScriptedTerminal.h"

using namespace tallymore;

namespace {

// The read-only choices of the main menu.
constexpr int kReportChoices[] = {2, 4, 5, 7, 9};

const char* const kLedgerNames[] = {"1", "1A", "1N"};

// Replies that take each option through its whole report, hard copy included; the empty
// replies answer the pauses.
std::vector<std::string> WholeReport(int choice) {
  switch (choice) {
    case 2:
      return {"Y", "Y", "", "", ""};
    case 4:
      return {"A", "Y", "", ""};
    case 9:
      return {"Y", "", "", ""};
    default:
      return {"Y", "", ""};
  }
}

// clang-format off
const char* const kReplyPool[] = {
    "",  "Y",   "N",    "E",     "A",   "1",     "2",    "10",  "2.5", "0",
    "-1", "999", "1000", "40000", "1E3", "&HFF", "\"Y\"", "Y,N", "YES", "1E40",
};
// clang-format on

std::filesystem::path scratch;  // the folder of the ledger files

// Real file operations on the scratch folder: names are taken within it, so the fuzzer never
// changes its current directory (where libFuzzer reads inputs and writes what it finds), and
// the flush at Close is skipped, as the scratch ledger needs no durability and a flush per
// option would slow the fuzzer down by orders of magnitude.
class ScratchFileOps final : public testing::ForwardingFileOps {
 public:
  int Open(const std::string& path, int flags, mode_t mode) override {
    return ForwardingFileOps::Open((scratch / path).string(), flags, mode);
  }
  int Rename(const std::string& from, const std::string& to) override {
    return ForwardingFileOps::Rename((scratch / from).string(), (scratch / to).string());
  }
  int Unlink(const std::string& path) override {
    return ForwardingFileOps::Unlink((scratch / path).string());
  }
  int LStat(const std::string& path, struct stat& out) override {
    return ForwardingFileOps::LStat((scratch / path).string(), out);
  }
  int FSync(int) override { return 0; }
};

std::string Contents(const char* name) {
  std::ifstream in(scratch / name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Put(const char* name, const std::string& bytes) {
  std::ofstream(scratch / name, std::ios::binary | std::ios::trunc) << bytes;
}

void RemoveScratch() {
  std::error_code ignored;
  std::filesystem::remove_all(scratch, ignored);
}

// Every printer line, between line ends, holds at most 80 printable characters.
void CheckPrinterLines(const std::string& bytes) {
  std::size_t printable = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes.compare(i, 2, "\r\n") == 0) {
      printable = 0;
      ++i;
      continue;
    }
    if (static_cast<unsigned char>(bytes[i]) >= 32) ++printable;
    FUZZ_CHECK(printable <= 80, "printer line too long at byte " + std::to_string(i));
  }
}

// Whether two records hold the same texts in every field of their table.
template <typename Record, std::size_t N>
bool SameFields(const Record& a, const Record& b, const RecordField<Record> (&fields)[N]) {
  for (const RecordField<Record>& field : fields) {
    if (a.*field.member != b.*field.member) return false;
  }
  return true;
}

bool SameViews(const JournalView& view, const JournalRecord& record) {
  return view.date == record.date && view.description == record.description &&
         view.amount == record.amount && view.debitAccount == record.debitAccount &&
         view.creditAccount == record.creditAccount;
}

// ReadJournal, ViewJournal and ReadAccount against Decode of ReadRecord, for every record
// number from -1 to two past the end, read in turn into one record of each kind.
void CheckReadPath(const std::string (&files)[3]) {
  ScratchFileOps ops;
  LedgerFiles ledger(ops);
  ledger.Open("1");
  JournalRecord journal;
  JournalView view;
  AccountRecord account;
  const long last = static_cast<long>(std::max(files[0].size(), files[1].size()) / kRecordSize);
  for (long n = -1; n <= last + 2; ++n) {
    const std::string what = "record " + std::to_string(n);
    RecordBytes bytes;
    bool present = ledger.ReadRecord(LedgerFile::Journal, n, bytes);
    FUZZ_CHECK(ledger.ReadJournal(n, journal) == present, "journal " + what);
    FUZZ_CHECK(SameFields(journal, JournalRecord::Decode(bytes), kJournalFields),
               "journal " + what);
    FUZZ_CHECK(ledger.ViewJournal(n, view) == present, "journal view " + what);
    FUZZ_CHECK(SameViews(view, journal), "journal view " + what);
    present = ledger.ReadRecord(LedgerFile::Accounts, n, bytes);
    FUZZ_CHECK(ledger.ReadAccount(n, account) == present, "accounts " + what);
    FUZZ_CHECK(SameFields(account, AccountRecord::Decode(bytes), kAccountFields),
               "accounts " + what);
  }
  ledger.Close();
}

void RunOption(int choice, OptionProcedure option, const std::vector<std::string>& replies,
               const std::string (&files)[3]) {
  ScriptedTerminal terminal;
  RecordingPrinter printerSink;
  Console console(terminal);
  PrinterChannel printer(printerSink);
  ScratchFileOps ops;
  LedgerFiles ledger(ops);
  Session session(console, printer, ledger);
  session.fileNumber = "1";
  session.todaysDate = "12/30/26";
  for (const std::string& reply : replies) terminal.Reply(reply);

  const std::string what = "option " + std::to_string(choice);
  try {
    StartCycle(session);
    const Reentry reentry = RunProcedure(session, option);
    FUZZ_CHECK((reentry == Reentry::MenuRedisplay) == ledger.isOpen(), what);
  } catch (const RunEnded& ended) {
    FUZZ_CHECK(std::string(ended.what()) == kBreakMessage, what + ": " + ended.what());
  }
  const Screen& screen = console.screen();
  FUZZ_CHECK(screen.row() >= 1 && screen.row() <= Screen::kScrollRows, what);
  FUZZ_CHECK(screen.column() >= 1 && screen.column() <= Screen::kColumns, what);
  FUZZ_CHECK(screen.TrimmedRow(Screen::kRows).empty(), what + ": row 25 written");
  CheckPrinterLines(printerSink.bytes());
  ledger.Close();
  for (int i = 0; i < 3; ++i)
    FUZZ_CHECK(Contents(kLedgerNames[i]) == files[i], what + " changed " + kLedgerNames[i]);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::string pattern = (std::filesystem::temp_directory_path() / "ledger-fuzz-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) std::abort();
  scratch = pattern;
  std::atexit(RemoveScratch);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::ByteReader in(data, size);
  std::vector<std::uint8_t> picks(in.Byte() % 16);
  for (std::uint8_t& pick : picks) pick = in.Byte();
  const std::size_t journalLength = in.U16();
  const std::size_t accountsLength = in.U16();
  std::string files[3];
  files[0] = in.Text(journalLength);
  files[1] = in.Text(accountsLength);
  files[2] = in.Rest();
  for (int i = 0; i < 3; ++i) Put(kLedgerNames[i], files[i]);

  std::vector<std::string> picked;
  for (std::uint8_t pick : picks) {
    if (pick < std::size(kReplyPool)) {
      picked.push_back(kReplyPool[pick]);
    } else {
      // The account number of one of the first accounts, so one account can be chosen.
      const std::size_t record = (pick - std::size(kReplyPool)) % 4;
      picked.push_back(files[1].substr(std::min(files[1].size(), record * kRecordSize), 2));
    }
  }

  CheckReadPath(files);
  for (int choice : kReportChoices) {
    const MenuOption* option = FindMenuOption(choice);
    if (option == nullptr) continue;  // not in the menu (yet): nothing to run
    RunOption(choice, option->procedure, WholeReport(choice), files);
    RunOption(choice, option->procedure, picked, files);
  }
  return 0;
}
