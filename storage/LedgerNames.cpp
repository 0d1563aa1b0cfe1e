#include "storage/LedgerNames.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>

#include "storage/FileNumber.h"

namespace tallymore {

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EndsWithLetters(std::string_view name, std::string_view suffix) {
  return name.size() > suffix.size() &&
         std::equal(suffix.begin(), suffix.end(), name.end() - suffix.size(),
                    [](char x, char y) { return Lower(x) == Lower(y); });
}

// The four files of the ledger whose journal is `journal`.
std::array<std::string, 4> FilesOf(std::string_view journal) {
  const std::string base(journal);
  return {base, base + kAccountsSuffix, base + kCompanySuffix, base + kAuditLogSuffix};
}

// The journals of the ledgers whose file `name` could be: its own as a journal, and the name
// without each of the other suffixes.
std::array<std::string, 4> PossibleOwners(std::string_view name) {
  std::array<std::string, 4> owners{std::string(name)};
  std::size_t i = 1;
  for (std::string_view suffix : {kAccountsSuffix, kCompanySuffix, kAuditLogSuffix}) {
    if (EndsWithLetters(name, suffix))
      owners[i] = std::string(name.substr(0, name.size() - suffix.size()));
    ++i;
  }
  return owners;
}

bool SameLetters(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return Lower(x) == Lower(y); });
}

template <std::size_t N>
bool Among(std::string_view name, const std::array<std::string, N>& names) {
  return std::any_of(names.begin(), names.end(),
                     [&](const std::string& n) { return SameLetters(n, name); });
}

// Whether a journal name is one a ledger can have: an audit log or the printer file cannot.
bool CanBeLedger(const std::string& journal) {
  const std::optional<std::string> number = FileNumberOfName(journal);
  if (!number) return false;
  const FileNumberFault fault = CheckFileNumber(*number);
  return fault != FileNumberFault::NotAName && fault != FileNumberFault::ProgramsOwn;
}

std::string InFolder(const std::string& folder, const std::string& name) {
  return folder.empty() ? name : folder + "/" + name;
}

// Whether the ledger with journal `journal` exists in `folder` by a file not among `besides`.
template <std::size_t N>
bool ExistsBesides(FileOps& ops, const std::string& folder, std::string_view journal,
                   const std::array<std::string, N>& besides) {
  for (const std::string& file : FilesOf(journal)) {
    if (Among(file, besides)) continue;
    struct stat status {};
    if (ops.LStat(InFolder(folder, file), status) == 0) return true;
  }
  return false;
}

}  // namespace

std::optional<std::string> LedgerOwningName(FileOps& ops, const std::string& folder,
                                            std::string_view name) {
  const std::array<std::string, 1> itself{std::string(name)};
  for (const std::string& owner : PossibleOwners(name)) {
    if (!CanBeLedger(owner)) continue;
    if (ExistsBesides(ops, folder, owner, itself)) return owner;
  }
  return std::nullopt;
}

std::optional<std::string> LedgerSharingFiles(FileOps& ops, std::string_view journal) {
  const std::array<std::string, 4> own = FilesOf(journal);
  for (const std::string& file : own) {
    for (const std::string& owner : PossibleOwners(file)) {
      if (!CanBeLedger(owner) || SameLetters(owner, journal)) continue;
      if (ExistsBesides(ops, "", owner, own)) return owner;
    }
  }
  return std::nullopt;
}

}  // namespace tallymore
