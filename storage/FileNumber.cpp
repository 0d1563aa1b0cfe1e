/*
 * Converts between a ledger's file number, held in code page 437, and its UTF-8 file name, and
 * checks whether a number can serve as a name. CheckFileNumber first runs CheckFileNumberName,
 * then adds the length limit of the current folder's file system. The checks look at the text
 * alone, not at whether a file exists.
 */
#include "storage/FileNumber.h"

#include <unistd.h>

#include <algorithm>
#include <climits>

#include "base/CodePage437.h"
#include "storage/ReplaceWhole.h"

namespace tallymore {

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The sizes are compared first because std::equal reads as many characters from `b` as `a` has.
bool SameLetters(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return Lower(x) == Lower(y); });
}

// Whether a file name is one the program writes for itself.
bool IsProgramsOwn(std::string_view name) {
  const std::string_view log = kAuditLogSuffix;
  const std::string_view temporary = kTemporaryFilePrefix;
  return (name.size() >= log.size() && SameLetters(name.substr(name.size() - log.size()), log)) ||
         SameLetters(name, kPrinterFileName) ||
         SameLetters(name.substr(0, temporary.size()), temporary);
}

}  // namespace

std::string FileNameOf(std::string_view fileNumber, std::string_view suffix) {
  std::string name;
  for (char c : fileNumber) AppendUtf8(name, Cp437ToUnicode(static_cast<unsigned char>(c)));
  return name.append(suffix);
}

std::optional<std::string> FileNumberOfName(std::string_view utf8) { return Utf8ToCp437(utf8); }

FileNumberFault CheckFileNumberName(std::string_view fileNumber) {
  if (fileNumber.empty() || fileNumber == "." || fileNumber == "..")
    return FileNumberFault::NotAName;
  // The explicit length 2 keeps the zero byte in the set; as a plain literal it would end after
  // the slash.
  if (fileNumber.find_first_of(std::string_view("/\0", 2)) != std::string_view::npos)
    return FileNumberFault::NotAName;
  // Each name the ledger would use is tested, since a number harmless alone may match a reserved
  // name once a suffix is added.
  const std::string journal = FileNameOf(fileNumber);
  for (const char* suffix : {"", kAccountsSuffix, kCompanySuffix}) {
    if (IsProgramsOwn(journal + suffix)) return FileNumberFault::ProgramsOwn;
  }
  return FileNumberFault::None;
}

// Length is counted in UTF-8 bytes, where a character beyond ASCII takes two or more. With a limit
// of 255, ".LOG" leaves 251 bytes for the number.
FileNumberFault CheckFileNumber(std::string_view fileNumber) {
  if (const FileNumberFault fault = CheckFileNumberName(fileNumber); fault != FileNumberFault::None)
    return fault;
  // The audit log has the longest name of the ledger's files.
  if (FileNameOf(fileNumber).size() + std::string_view(kAuditLogSuffix).size() > LongestFileName())
    return FileNumberFault::TooLong;
  return FileNumberFault::None;
}

std::size_t LongestFileName() {
  const long longest = ::pathconf(".", _PC_NAME_MAX);
  // pathconf gives -1 both on failure and when there is no fixed limit; NAME_MAX then stands in.
  return longest > 0 ? static_cast<std::size_t>(longest) : NAME_MAX;
}

}  // namespace tallymore
