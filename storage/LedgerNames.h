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

}  // namespace tallymore
