/*
 * Turns audit entries into lines of tab-separated text and back, and decides which overwrites
 * deserve an entry. Formatting escapes the activity and both records, so a tab or line feed inside
 * them cannot split a field or a line; parsing therefore splits on tabs first and unescapes
 * afterwards. A line with one bad field gives nothing at all, not a partly filled entry. No state
 * is kept between calls.
 */
#include "storage/AuditEntry.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <vector>

namespace tallymore {

namespace {

constexpr RecordField<CompanyRecord> kLastNumber =
    FieldOf(kCompanyFields, &CompanyRecord::lastTransactionNumber);

// Empty parts are kept, so n tabs give n + 1 parts: "a", tab, tab, "b" gives "a", "" and "b". The
// parts are views into `line` and last no longer than its characters.
std::vector<std::string_view> SplitTabs(std::string_view line) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', start);
    parts.push_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
    if (tab == std::string_view::npos) return parts;
    start = tab + 1;
  }
}

// Cuts only the run of zeros at the end; a zero between other bytes is written as \x00. A record
// of zeros alone becomes empty text.
std::string EscapeRecord(const RecordBytes& bytes) {
  std::size_t used = bytes.size();
  while (used > 0 && bytes[used - 1] == 0) --used;
  return EscapeBytes(std::string_view(reinterpret_cast<const char*>(bytes.data()), used));
}

std::optional<RecordBytes> UnescapeRecord(std::string_view text) {
  const std::optional<std::string> bytes = UnescapeBytes(text);
  if (!bytes || bytes->size() > kRecordSize) return std::nullopt;
  // Starts as all zeros, which restores the bytes EscapeRecord left out.
  RecordBytes record{};
  std::copy(bytes->begin(), bytes->end(), record.begin());
  return record;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

bool NeedsAuditEntry(LedgerFile file, long record, const RecordBytes& before,
                     const RecordBytes& after) {
  if (before == after) return false;
  if (file != LedgerFile::Company || record != 1) return true;
  for (std::size_t i = 0; i < kRecordSize; ++i) {
    // True for the bytes from offset up to, not including, offset + width. A difference there is
    // passed over, but the loop goes on, so a change to another field in the same overwrite still
    // counts.
    const bool lastNumber = i >= kLastNumber.offset && i < kLastNumber.offset + kLastNumber.width;
    if (!lastNumber && before[i] != after[i]) return true;
  }
  return false;
}

const char* FileWord(LedgerFile file) {
  switch (file) {
    case LedgerFile::Journal:
      return "journal";
    case LedgerFile::Accounts:
      return "accounts";
    case LedgerFile::Company:
      return "company";
  }
  return "journal";
}

std::string EscapeBytes(std::string_view bytes) {
  std::string out;
  for (char c : bytes) {
    // Where char is signed, byte 0xE9 would be negative and print as FFFFFFE9; as unsigned it
    // prints as E9.
    const auto code = static_cast<unsigned char>(c);
    if (c == '\\') {
      out += "\\\\";
    } else if (code >= 0x20 && code < 0x7F) {
      out += c;
    } else {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", code);
      out += hex;
    }
  }
  return out;
}

std::optional<std::string> UnescapeBytes(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto code = static_cast<unsigned char>(text[i]);
    // EscapeBytes writes printable ASCII only, so any other byte means the text did not come from
    // it.
    if (code < 0x20 || code >= 0x7F) return std::nullopt;
    if (text[i] != '\\') {
      out += text[i];
    } else if (i + 1 < text.size() && text[i + 1] == '\\') {
      out += '\\';
      ++i;
    } else if (i + 3 < text.size() && text[i + 1] == 'x' && HexDigit(text[i + 2]) >= 0 &&
               HexDigit(text[i + 3]) >= 0) {
      // The two digits make one byte: \xE9 gives 14 * 16 + 9 = 233. The test above needs i + 3
      // inside the text, so a sequence cut short, such as \xE, is refused.
      out += static_cast<char>(HexDigit(text[i + 2]) * 16 + HexDigit(text[i + 3]));
      i += 3;
    } else {
      return std::nullopt;
    }
  }
  return out;
}

std::string FormatAuditLine(const AuditEntry& entry) {
  return entry.time + "\t" + EscapeBytes(entry.activity) + "\t" + FileWord(entry.file) + "\t" +
         std::to_string(entry.record) + "\t" + EscapeRecord(entry.before) + "\t" +
         EscapeRecord(entry.after) + "\n";
}

std::optional<AuditEntry> ParseAuditLine(std::string_view line) {
  const std::vector<std::string_view> parts = SplitTabs(line);
  if (parts.size() != 6 || parts[0].empty()) return std::nullopt;
  AuditEntry entry;
  entry.time = std::string(parts[0]);
  const std::optional<std::string> activity = UnescapeBytes(parts[1]);
  if (!activity) return std::nullopt;
  entry.activity = *activity;
  if (parts[2] == "journal")
    entry.file = LedgerFile::Journal;
  else if (parts[2] == "accounts")
    entry.file = LedgerFile::Accounts;
  else if (parts[2] == "company")
    entry.file = LedgerFile::Company;
  else
    return std::nullopt;
  const std::string_view number = parts[3];
  const auto [end, ec] =
      std::from_chars(number.data(), number.data() + number.size(), entry.record);
  // from_chars stops at the first character that is not a digit, so the check on `end` is what
  // refuses "12x". An empty field fails through `ec`.
  if (ec != std::errc() || end != number.data() + number.size() || entry.record < 1)
    return std::nullopt;
  const std::optional<RecordBytes> before = UnescapeRecord(parts[4]);
  const std::optional<RecordBytes> after = UnescapeRecord(parts[5]);
  if (!before || !after) return std::nullopt;
  entry.before = *before;
  entry.after = *after;
  return entry;
}

std::string LocalTimestamp(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char text[40];
  // Gives 24 characters, such as 2026-03-01T14:05:09+0100; the colon then goes in at index 22,
  // before the last two digits.
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S%z", &local);
  std::string out = text;
  // %z gives +0100; ISO 8601's extended form, used for the rest, writes +01:00.
  if (out.size() >= 5) out.insert(out.size() - 2, ":");
  return out;
}

}  // namespace tallymore
