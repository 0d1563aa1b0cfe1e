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
// The length limit does not matter here (a ledger whose files exist had names that fit).
bool CanBeLedger(const std::string& journal) {
  const std::optional<std::string> number = FileNumberOfName(journal);
  return number && CheckFileNumberName(*number) == FileNumberFault::None;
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

// A path split at its last slash: the folder ("." for none, "/" for the root) and the name.
struct PathParts {
  std::string folder;
  std::string name;
};

PathParts Split(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {".", path};
  return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

// The absolute name a path that names nothing yet would have once it exists: its folder's
// with its last part after it; the path as it is when not even its folder resolves.
std::string NameWhenMade(FileOps& ops, const std::string& path) {
  const PathParts parts = Split(path);
  std::string resolved;
  if (ops.RealPath(parts.folder, resolved) != 0) return path;
  return resolved == "/" ? "/" + parts.name : resolved + "/" + parts.name;
}

// Whether two paths that name nothing yet would name the same file once made, when that can
// be told from how they are written: two paths written the same up to their last slash
// resolve to the same folder (or both fail to), so then only what follows counts, letters
// compared without regard to case. Nothing when their folders must be resolved to tell.
std::optional<bool> SameAsWritten(std::string_view a, std::string_view b) {
  const std::size_t aName = a.rfind('/') + 1;  // 0 when there is no slash
  const std::size_t bName = b.rfind('/') + 1;
  if (a.substr(0, aName) != b.substr(0, bName)) return std::nullopt;
  return SameLetters(a.substr(aName), b.substr(bName));
}

// Whether two paths that name nothing yet would name the same file once made: by the names
// they would have, letters compared without regard to case. `aResolved` keeps the name of `a`
// once it was needed.
bool SameWhenMade(FileOps& ops, const std::string& a, const std::string& b,
                  std::optional<std::string>& aResolved) {
  if (const std::optional<bool> same = SameAsWritten(a, b)) return *same;
  if (!aResolved) aResolved = NameWhenMade(ops, a);
  return SameLetters(*aResolved, NameWhenMade(ops, b));
}

// Whether a last part is a name of its own in its folder, not one that only resolution can
// tell ("", "." or "..").
bool IsPlainName(const std::string& name) { return !name.empty() && name != "." && name != ".."; }

// The folder and name whose neighbours tell which ledger the file a path names belongs to. A
// path whose last part is a plain name that is no symbolic link (or is not there), or that is
// written over, is taken as it is written: the folder may be reached through links, but its
// files are the same by either name. Otherwise it is the absolute name of what the path leads
// to, or of its folder with its last part after it.
PathParts PlaceOf(FileOps& ops, const std::string& path, Writing writing) {
  PathParts parts = Split(path);
  if (!IsPlainName(parts.name)) {
    std::string resolved;
    if (writing != Writing::ThroughLinks || ops.RealPath(path, resolved) != 0)
      resolved = NameWhenMade(ops, path);
    parts = Split(resolved);
  } else if (writing == Writing::ThroughLinks) {
    struct stat status {};
    std::string resolved;
    if (ops.LStat(path, status) == 0 && S_ISLNK(status.st_mode) &&
        ops.RealPath(path, resolved) == 0)
      parts = Split(resolved);
  }
  if (parts.folder == ".") parts.folder.clear();
  return parts;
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
      if (SameLetters(owner, journal) || !CanBeLedger(owner)) continue;
      if (ExistsBesides(ops, "", owner, own)) return owner;
    }
  }
  return std::nullopt;
}

std::string LedgerFileRole(FileOps& ops, const std::string& path, Writing writing) {
  const PathParts place = PlaceOf(ops, path, writing);
  const std::string& name = place.name;
  const std::optional<std::string> owner = LedgerOwningName(ops, place.folder, name);
  if (!owner) return "";
  const std::string ledger = FileNumberOfName(*owner).value_or(*owner);
  const char* role = "the journal";
  if (SameLetters(name, *owner + kAccountsSuffix)) role = "the chart of accounts";
  if (SameLetters(name, *owner + kCompanySuffix)) role = "the company file";
  if (SameLetters(name, *owner + kAuditLogSuffix)) role = "the audit log";
  return std::string(role) + " of ledger " + ledger;
}

bool SameFileAsOneOf(FileOps& ops, const std::string& path,
                     const std::vector<std::string>& others) {
  struct stat own {};
  const bool exists = ops.Stat(path, own) == 0;
  std::optional<std::string> resolved;  // the name `path` would have, once it was needed
  for (const std::string& other : others) {
    // A path that names nothing is the same as no file, so only a name can make it another:
    // one written otherwise needs no look.
    if (!exists && SameAsWritten(path, other) == false) continue;
    struct stat status {};
    if ((ops.Stat(other, status) == 0) != exists) continue;
    if (exists ? own.st_dev == status.st_dev && own.st_ino == status.st_ino
               : SameWhenMade(ops, path, other, resolved))
      return true;
  }
  return false;
}

bool SameFile(FileOps& ops, const std::string& a, const std::string& b) {
  return SameFileAsOneOf(ops, a, {b});
}

std::string WriteRefusal(FileOps& ops, const std::string& path,
                         const std::vector<std::string>& inputs, Writing writing) {
  if (const std::string role = LedgerFileRole(ops, path, writing); !role.empty())
    return "it is " + role;
  if (!inputs.empty() && SameFileAsOneOf(ops, path, inputs))
    return "it is the file the command reads";
  return "";
}

}  // namespace tallymore
