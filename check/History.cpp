/*
 * Prints a ledger's audit log as readable before-and-after listings. RunHistory settles the
 * argument, opens the log and tells a ledger without a log from no ledger at all; ListLog then
 * reads line by line, and DescribeAuditEntry turns each parsed entry into text using the field
 * table of the file it concerns. Lines that cannot be parsed are reported and passed over, so one
 * bad line costs only itself and the exit status. The log is opened for reading only.
 */
#include "check/History.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "books/FileNumberArgument.h"
#include "books/ShownText.h"
#include "storage/AuditLog.h"
#include "storage/FileNumber.h"
#include "storage/LineReader.h"
#include "storage/RegularFile.h"

namespace tallymore {

const char* const kHistoryUsage =
    "usage: tallymore history FILE_NUMBER\n"
    "\n"
    "Lists the audit log FILE_NUMBER.LOG of the ledger in the current folder: for every\n"
    "record the program overwrote, the time, the menu option, the file and record, and each\n"
    "field that changed, old -> new. Texts are shown in quotes without their filling blanks.\n";

namespace {

// A field as shown: in quotes, trailing blanks left out, by ShownText (code page 437 as
// UTF-8, control bytes as \xHH); a field of zero bytes only (never written) as (zero bytes).
std::string Shown(const RecordBytes& bytes, std::size_t offset, std::size_t width) {
  // The whole field is tested for zeros before any blanks are cut, which keeps a field of zero
  // bytes apart from one of blanks, shown as "".
  const auto first = bytes.begin() + static_cast<std::ptrdiff_t>(offset);
  if (std::all_of(first, first + static_cast<std::ptrdiff_t>(width),
                  [](unsigned char c) { return c == 0; }))
    return "(zero bytes)";
  // One past the last byte to show. Only blanks are cut: a NUL at the end of a partly filled field
  // stays and appears as \x00.
  std::size_t end = offset + width;
  while (end > offset && bytes[end - 1] == ' ') --end;
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()) + offset, end - offset);
  return "\"" + ShownText(text) + "\"";
}

// Lists the fields that differ between the two copies of a record. The table must belong to the
// record type of the entry's file, since its offsets and widths are applied to the raw bytes.
template <typename Record, std::size_t N>
void DescribeFields(const RecordField<Record> (&fields)[N], const AuditEntry& entry,
                    std::string& out) {
  for (const RecordField<Record>& f : fields) {
    const std::string before = Shown(entry.before, f.offset, f.width);
    const std::string after = Shown(entry.after, f.offset, f.width);
    // Compared in the form shown, so a line is printed only when its two sides look different.
    if (before == after) continue;
    std::string label = f.name;
    // Pads a short name, or cuts a long one, to 18 characters; with the 4 blanks in front, each
    // old value starts at column 23, where "changed" stands in the reserved line below.
    label.resize(18, ' ');
    out += "    " + label + before + " -> " + after + "\n";
  }
  // Bytes behind the last field have no name to list them by, yet a change there should not pass
  // unseen. One line covers them, however many differ.
  for (std::size_t i = FieldsEnd(fields); i < kRecordSize; ++i) {
    if (entry.before[i] != entry.after[i]) {
      out += "    reserved bytes    changed\n";
      break;
    }
  }
}

}  // namespace

// The time is escaped as raw bytes, since it is not code page 437 text like the activity. The
// entry's file chooses both the heading and the field table, and these must stay paired.
std::string DescribeAuditEntry(const AuditEntry& entry, const std::string& fileNumber) {
  std::string out =
      EscapeBytes(entry.time) + "  " +
      (entry.activity.empty() ? std::string("(activity not named)") : ShownText(entry.activity)) +
      "\n";
  const std::string name = LedgerFiles::FileName(fileNumber, entry.file);
  const std::string n = std::to_string(entry.record);
  switch (entry.file) {
    case LedgerFile::Journal:
      out += "  journal file " + name + ", transaction " + n + "\n";
      DescribeFields(kJournalFields, entry, out);
      break;
    case LedgerFile::Accounts:
      out += "  accounts file " + name + ", sequence number " + n + "\n";
      DescribeFields(kAccountFields, entry, out);
      break;
    case LedgerFile::Company:
      out += "  company file " + name + ", record " + n + "\n";
      DescribeFields(kCompanyFields, entry, out);
      break;
  }
  // The extra line feed leaves an empty line between entries.
  return out + "\n";
}

namespace {

// No entry is longer than this (two records of 128 bytes, each byte at most four characters
// escaped, and a short time and activity); a longer line is not an entry and is not kept.
constexpr std::size_t kLongestLine = 64 * 1024;

// Lists the entries of an open log; the exit status.
int ListLog(FileOps& ops, int fd, const std::string& path, const std::string& fileNumber,
            std::ostream& out, std::ostream& err) {
  const char* const prefix = "tallymore history: ";
  LineReader lines(ops, fd, kLongestLine);
  int result = 0;
  long lineNumber = 0, entries = 0;
  std::string line;
  while (lines.Next(line)) {
    // Counted before anything is skipped, so the number in a message is the line's place in the
    // log, comments and empty lines included.
    ++lineNumber;
    if (line.empty() || line[0] == '#') continue;
    // An overlong line is refused without being parsed, and is then reported like any other line
    // that is no entry.
    const std::optional<AuditEntry> entry = lines.tooLong() ? std::nullopt : ParseAuditLine(line);
    if (!entry) {
      // A last line without its line feed is an entry whose writing failed, and the record
      // it names was then left unchanged.
      err << prefix << path << " line " << lineNumber
          << (lines.unterminated() ? ": an entry cut short (its change was not made)"
                                   : ": not an audit entry")
          << ", skipped\n";
      // Remembered rather than returned: the entries after a bad line are still listed, and the
      // command fails at the end.
      result = 1;
      continue;
    }
    ++entries;
    out << DescribeAuditEntry(*entry, fileNumber);
  }
  // The loop ends both at the end of the log and on a read error, so the two are told apart here.
  // Entries already printed stay printed, and the caller closes the descriptor.
  if (lines.failed()) {
    err << prefix << "cannot read " << path << ": " << std::strerror(errno) << "\n";
    return 1;
  }
  // Said only when no line was refused either; after a skipped line it would be wrong to claim
  // that nothing was recorded.
  if (entries == 0 && result == 0)
    out << "No overwritten records recorded for the ledger " << FileNameOf(fileNumber) << ".\n";
  return result;
}

}  // namespace

int RunHistory(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
               FileOps& ops) {
  const char* const prefix = "tallymore history: ";
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    out << kHistoryUsage;
    return 0;
  }
  if (args.size() != 1 || (args[0].starts_with("-") && args[0] != "-")) {
    err << prefix << (args.empty() ? "FILE_NUMBER is needed" : "wrong arguments") << "\n"
        << kHistoryUsage;
    return 2;
  }
  std::string fileNumber, complaint;
  if (!TakeFileNumberArgument(args[0], fileNumber, complaint)) {
    err << prefix << complaint << "\n";
    return 1;
  }
  const std::string path = AuditLog::PathFor(fileNumber);
  std::string reason;
  const int fd = OpenRegularFile(ops, path, O_RDONLY | O_CLOEXEC, 0, reason);
  // A missing log is handled apart from other failures because it can be an ordinary state. The
  // reason is checked before errno, so something that is there but is no regular file goes on to
  // the error below.
  if (fd < 0 && reason != kNotARegularFile && errno == ENOENT) {
    struct stat status;
    // The journal file alone decides whether the ledger exists. With it, a missing log means an
    // empty history and status 0; without it, the number is reported as no ledger and the status
    // is 1.
    if (ops.LStat(LedgerFiles::FileName(fileNumber, LedgerFile::Journal), status) != 0) {
      err << prefix << "there is no ledger " << args[0] << " (no file " << args[0]
          << ") in the current folder\n";
      return 1;
    }
    out << "No overwritten records recorded for the ledger " << args[0] << " (no " << path
        << " yet).\n";
    return 0;
  }
  if (fd < 0) {
    err << prefix << "cannot read " << path << ": " << reason << "\n";
    return 1;
  }
  // ListLog has several ways out and closes nothing, so the descriptor is closed here after all of
  // them.
  const int result = ListLog(ops, fd, path, fileNumber, out, err);
  ops.Close(fd);
  return result;
}

}  // namespace tallymore
