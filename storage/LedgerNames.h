// Which file names of a folder belong to which ledger. A ledger's files are named by its file
// number and a suffix (storage/FileNumber.h): the journal 1, the chart 1A, the company file 1N
// and the audit log 1.LOG. Those names can meet: the journal of file number 1A is the chart of
// ledger 1, and a file named by --printer or --output may be any of them. These functions tell,
// from the names that exist in the folder, whether a name is taken by a ledger, so that no
// ledger is given another's file and nothing the program writes lands on a ledger's file.
//
// A ledger exists in a folder when one of its four files does; a name is a file of a ledger when
// that ledger exists by one of its other files (the name itself proves nothing: a printer file
// named 7 is not ledger 7 until 7A, 7N or 7.LOG is there). Suffixes are matched without regard
// to the case of letters, as some file systems compare names. Existence is asked through the
// FileOps seam, without following a symbolic link (a link in a ledger's place takes its name).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "storage/FileOps.h"

namespace tallymore {

// The journal name (UTF-8) of the ledger of `folder` ("" for the current folder) that the file
// `name` belongs to, if that ledger exists there.
std::optional<std::string> LedgerOwningName(FileOps& ops, const std::string& folder,
                                            std::string_view name);

// The journal name of an existing ledger of the current folder, other than the one whose
// journal is `journal`, that one of `journal`'s four files would belong to: file number 1A's
// journal is ledger 1's chart, and file number 1's chart is ledger 1A's journal.
std::optional<std::string> LedgerSharingFiles(FileOps& ops, std::string_view journal);

// How a file is written: through the name, as an open for writing follows a symbolic link, or
// over the name, as a rename replaces the link itself.
enum class Writing { ThroughLinks, OverTheName };

// What the file a path names is to a ledger of its folder, for a message: "the chart of
// accounts of ledger 1"; "" when it is no ledger's file. The folder is resolved, and the last
// part too when it is written through links.
std::string LedgerFileRole(FileOps& ops, const std::string& path,
                           Writing writing = Writing::ThroughLinks);

// Whether two paths name the same file: by identity (device and inode) when both exist; when
// neither does, by the names they would have, folders resolved and letters compared without
// regard to case; never when only one exists.
bool SameFile(FileOps& ops, const std::string& a, const std::string& b);

// Whether `path` names the same file as one of `others`, by the rule of SameFile; the status
// of `path`, and the name it would have, are asked for once however many the others are.
bool SameFileAsOneOf(FileOps& ops, const std::string& path, const std::vector<std::string>& others);

// Why the program may not write the file `path` names (a printer file, an --output file), or
// "" when it may: "it is the journal of ledger 1", or "it is the file the command reads" when
// it is the same file as one of `inputs`.
std::string WriteRefusal(FileOps& ops, const std::string& path,
                         const std::vector<std::string>& inputs = {},
                         Writing writing = Writing::ThroughLinks);

}  // namespace tallymore
