// LedgerCheck finds in a ledger everything the program's reports take silently, each by its
// file and record number: amounts that are not plain numbers (counted by their value, $50 as
// 0.00) or that have more than two decimals (shown rounded, added unrounded), dates the
// export cannot read, journal accounts in no account of the chart, accounts that share an
// index, type letters other than A, L, C, R and E, records of zero bytes, a company record
// whose last transaction number disagrees with the journal, partial records, records past the
// last one the reports read, and missing files. It reads only the LedgerImage.
#pragma once

#include <string>
#include <vector>

#include "books/LedgerImage.h"
#include "storage/LedgerFiles.h"

namespace tallymore {

struct CheckFinding {
  LedgerFile file = LedgerFile::Journal;
  long record = 0;   // the record it is about (the first of a range); 0 for a whole file
  std::string line;  // the line listed, naming the file and the record
};

// Every finding, in the order of the files (journal, accounts, company) and their records.
std::vector<CheckFinding> CheckLedger(const LedgerImage& image);

}  // namespace tallymore
