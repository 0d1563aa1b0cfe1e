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

// The name a path would have once it exists: the absolute name of what it leads to, or of its
// folder with its last part after it; the path as it is when not even its folder resolves.
std::string ResolvedName(FileOps& ops, const std::string& path, bool lastPartToo = true) {
  std::string resolved;
  if (lastPartToo && ops.RealPath(path, resolved) == 0) return resolved;
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "."
                             : slash == 0               ? "/"
                                                        : path.substr(0, slash);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (ops.RealPath(folder, resolved) != 0) return path;
  return resolved == "/" ? "/" + name : resolved + "/" + name;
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

std::string LedgerFileRole(FileOps& ops, const std::string& path, Writing writing) {
  const std::string resolved = ResolvedName(ops, path, writing == Writing::ThroughLinks);
  const std::size_t slash = resolved.rfind('/');
  const std::string folder =
      slash == std::string::npos ? "" : resolved.substr(0, std::max<std::size_t>(slash, 1));
  const std::string name = slash == std::string::npos ? resolved : resolved.substr(slash + 1);
  const std::optional<std::string> owner = LedgerOwningName(ops, folder, name);
  if (!owner) return "";
  const std::string ledger = FileNumberOfName(*owner).value_or(*owner);
  const char* role = "the journal";
  if (SameLetters(name, *owner + kAccountsSuffix)) role = "the chart of accounts";
  if (SameLetters(name, *owner + kCompanySuffix)) role = "the company file";
  if (SameLetters(name, *owner + kAuditLogSuffix)) role = "the audit log";
  return std::string(role) + " of ledger " + ledger;
}

bool SameFile(FileOps& ops, const std::string& a, const std::string& b) {
  struct stat first {
  }, second{};
  const bool firstExists = ops.Stat(a, first) == 0;
  const bool secondExists = ops.Stat(b, second) == 0;
  if (firstExists && secondExists)
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
  if (firstExists || secondExists) return false;
  return SameLetters(ResolvedName(ops, a), ResolvedName(ops, b));
}

std::string WriteRefusal(FileOps& ops, const std::string& path,
                         const std::vector<std::string>& inputs, Writing writing) {
  if (const std::string role = LedgerFileRole(ops, path, writing); !role.empty())
    return "it is " + role;
  for (const std::string& input : inputs) {
    if (SameFile(ops, path, input)) return "it is the file the command reads";
  }
  return "";
}

}  // namespace tallymore
