/*
 * Turns two constant tables into the records of a small shop's ledger and writes them into a
 * folder. SampleLedger makes the records, WriteSampleLedger checks that the names are free, makes
 * the folder and hands the records to NewLedger, and RunSample wraps this as a command with
 * messages and an exit status. The steps of WriteSampleLedger depend on their order: the names are
 * looked at before anything is made, and whether the folder exists is asked before it is created,
 * because a failed write removes the folder only if it was not there before.
 */
#include "close/Sample.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <vector>

#include "base/NumberForms.h"
#include "books/ExitStatus.h"
#include "close/NewLedger.h"
#include "storage/AuditLog.h"
#include "storage/Folders.h"
#include "storage/LedgerFiles.h"

namespace tallymore {

namespace {

// The file names are formed from this, while the messages spell out ledger 1 as text and must be
// changed with it.
constexpr const char* kSampleFileNumber = "1";

// The tables are constant text, made into records only when the sample is written, so that
// no run of the program builds them at start-up or takes them down at exit.
struct SampleAccount {
  const char* number;
  const char* name;
  // A, L and C accounts stand on the balance sheet; R and E accounts make up the net income.
  const char* type;
};

struct SampleTransaction {
  const char* date;
  const char* description;
  // Written with a point and two decimals and without a sign; the direction comes from which
  // account is debited.
  const char* amount;
  const char* debited;
  const char* credited;
};

// The first digit follows the type: 1 for A, 2 for L, 3 for C, 4 for R and 5 for E. The owner's
// drawings are of type C, so they lower the capital and not the net income.
constexpr SampleAccount kAccounts[] = {
    {"10", "CASH", "A"},
    {"11", "ACCOUNTS RECEIVABLE", "A"},
    {"12", "INVENTORY", "A"},
    {"13", "PREPAID INSURANCE", "A"},
    {"14", "SHOP EQUIPMENT", "A"},
    {"20", "ACCOUNTS PAYABLE", "L"},
    {"21", "SALES TAX PAYABLE", "L"},
    {"22", "BANK LOAN", "L"},
    {"30", "OWNER CAPITAL", "C"},
    {"31", "OWNER DRAWINGS", "C"},
    {"40", "BICYCLE SALES", "R"},
    {"41", "REPAIR SERVICES", "R"},
    {"42", "PARTS & ACCESSORIES", "R"},
    {"50", "COST OF GOODS SOLD", "E"},
    {"51", "RENT", "E"},
    {"52", "WAGES", "E"},
    {"53", "UTILITIES", "E"},
    {"54", "ADVERTISING", "E"},
    {"55", "INSURANCE", "E"},
    {"56", "BANK INTEREST", "E"},
};

// Rows stand in date order and use only account numbers found in kAccounts. The figures hang
// together, so a changed amount calls for its partners. Each cost of bikes sold is 60 percent of
// the sale or order in the row above it (3150.00 gives 1890.00). Both orders on account and both
// sales tax amounts are paid in full later, so accounts 11 and 21 end at zero. The insurance used
// by March is three twelfths of 1440.00, which is 360.00. Account 12 ends at 30650.00 - 17982.00 =
// 12668.00.
constexpr SampleTransaction kJournal[] = {
    {"01/02/26", "OWNER INVESTMENT", "25000.00", "10", "30"},
    {"01/02/26", "BANK LOAN RECEIVED", "10000.00", "10", "22"},
    {"01/03/26", "WORKSHOP TOOLS", "4200.00", "14", "10"},
    {"01/03/26", "BIKES FROM SUPPLIER", "12500.00", "12", "20"},
    {"01/05/26", "JANUARY RENT", "1800.00", "51", "10"},
    {"01/05/26", "INSURANCE FOR YEAR", "1440.00", "13", "10"},
    {"01/07/26", "BIKE SALES WEEK 1", "3150.00", "10", "40"},
    {"01/07/26", "COST OF BIKES SOLD", "1890.00", "50", "12"},
    {"01/09/26", "REPAIRS WEEK 1", "420.00", "10", "41"},
    {"01/12/26", "NEWSPAPER ADVERT", "250.00", "54", "10"},
    {"01/14/26", "BIKE SALES WEEK 2", "2780.00", "10", "40"},
    {"01/14/26", "COST OF BIKES SOLD", "1668.00", "50", "12"},
    {"01/15/26", "WAGES 1ST HALF JAN", "1350.00", "52", "10"},
    {"01/16/26", "PARTS SALES JAN", "615.50", "10", "42"},
    {"01/19/26", "CLUB ORDER ON ACCT", "1960.00", "11", "40"},
    {"01/19/26", "COST OF BIKES SOLD", "1176.00", "50", "12"},
    {"01/21/26", "PAY SUPPLIER", "6000.00", "20", "10"},
    {"01/23/26", "REPAIRS WEEK 3", "385.00", "10", "41"},
    {"01/26/26", "ELECTRIC AND WATER", "212.40", "53", "10"},
    {"01/30/26", "WAGES 2ND HALF JAN", "1350.00", "52", "10"},
    {"01/30/26", "SALES TAX FOR JAN", "498.25", "40", "21"},
    {"01/31/26", "OWNER DRAWINGS", "1000.00", "31", "10"},
    {"01/31/26", "LOAN INTEREST JAN", "62.50", "56", "10"},
    {"02/02/26", "FEBRUARY RENT", "1800.00", "51", "10"},
    {"02/03/26", "CLUB PAYS ACCOUNT", "1960.00", "10", "11"},
    {"02/04/26", "BIKES FROM SUPPLIER", "8400.00", "12", "20"},
    {"02/06/26", "BIKE SALES WEEK 5", "2240.00", "10", "40"},
    {"02/06/26", "COST OF BIKES SOLD", "1344.00", "50", "12"},
    {"02/09/26", "REPAIRS WEEK 5", "510.00", "10", "41"},
    {"02/11/26", "PAY SALES TAX JAN", "498.25", "21", "10"},
    {"02/13/26", "BIKE SALES WEEK 6", "1995.00", "10", "40"},
    {"02/13/26", "COST OF BIKES SOLD", "1197.00", "50", "12"},
    {"02/13/26", "WAGES 1ST HALF FEB", "1350.00", "52", "10"},
    {"02/16/26", "PARTS SALES FEB", "742.80", "10", "42"},
    {"02/18/26", "RADIO ADVERT", "400.00", "54", "10"},
    {"02/20/26", "REPAIRS WEEK 7", "465.00", "10", "41"},
    {"02/23/26", "PAY SUPPLIER", "8000.00", "20", "10"},
    {"02/24/26", "ELECTRIC AND WATER", "198.75", "53", "10"},
    {"02/25/26", "SCHOOL ORDER ACCT", "6240.00", "11", "40"},
    {"02/25/26", "COST OF BIKES SOLD", "3744.00", "50", "12"},
    {"02/27/26", "WAGES 2ND HALF FEB", "1350.00", "52", "10"},
    {"02/27/26", "SALES TAX FOR FEB", "512.60", "40", "21"},
    {"02/28/26", "LOAN PAYMENT FEB", "500.00", "22", "10"},
    {"02/28/26", "LOAN INTEREST FEB", "60.00", "56", "10"},
    {"02/28/26", "OWNER DRAWINGS", "1000.00", "31", "10"},
    {"03/02/26", "MARCH RENT", "1800.00", "51", "10"},
    {"03/03/26", "BIKES FROM SUPPLIER", "9750.00", "12", "20"},
    {"03/05/26", "BIKE SALES WEEK 9", "5480.00", "10", "40"},
    {"03/05/26", "COST OF BIKES SOLD", "3288.00", "50", "12"},
    {"03/09/26", "REPAIRS WEEK 9", "590.00", "10", "41"},
    {"03/10/26", "PAY SALES TAX FEB", "512.60", "21", "10"},
    {"03/12/26", "SCHOOL PAYS ACCOUNT", "6240.00", "10", "11"},
    {"03/13/26", "WAGES 1ST HALF MAR", "1350.00", "52", "10"},
    {"03/16/26", "PARTS SALES MAR", "836.40", "10", "42"},
    {"03/19/26", "BIKE SALES WEEK 11", "6125.00", "10", "40"},
    {"03/19/26", "COST OF BIKES SOLD", "3675.00", "50", "12"},
    {"03/23/26", "PAY SUPPLIER", "7500.00", "20", "10"},
    {"03/25/26", "ELECTRIC AND WATER", "187.20", "53", "10"},
    {"03/27/26", "WAGES 2ND HALF MAR", "1350.00", "52", "10"},
    {"03/31/26", "INSURANCE JAN - MAR", "360.00", "55", "13"},
};

}  // namespace

LedgerSnapshot SampleLedger() {
  LedgerSnapshot ledger;
  ledger.fileNumber = std::string(kSampleFileNumber);
  const long last = static_cast<long>(std::size(kJournal));
  // Stored as journal entry stores it: the number's printed form by the store rule.
  ledger.company = CompanyRecord::Decode(
      CompanyRecord{"HILLSIDE BICYCLE SHOP", NumberText(last, NumberKind::Single)}.Encode());
  // Each record goes through Encode and Decode, so the snapshot holds the fields as they come out
  // of stored bytes, not as the tables spell them.
  for (const SampleAccount& a : kAccounts)
    ledger.accounts.push_back(
        AccountRecord::Decode(AccountRecord{a.number, a.name, a.type}.Encode()));
  for (const SampleTransaction& t : kJournal) {
    const JournalRecord record{t.date, t.description, t.amount, t.debited, t.credited};
    ledger.journal.push_back(JournalRecord::Decode(record.Encode()));
  }
  return ledger;
}

bool WriteSampleLedger(FileOps& ops, const std::string& folder, std::string& error) {
  auto inFolder = [&](const std::string& name) {
    return (std::filesystem::path(folder) / name).string();
  };
  // The log's name is looked for as well although the sample writes none: an old log left there
  // would otherwise appear to belong to the new ledger.
  const std::string names[] = {
      inFolder(LedgerFiles::FileName(kSampleFileNumber, LedgerFile::Journal)),
      inFolder(LedgerFiles::FileName(kSampleFileNumber, LedgerFile::Accounts)),
      inFolder(LedgerFiles::FileName(kSampleFileNumber, LedgerFile::Company)),
      inFolder(AuditLog::PathFor(kSampleFileNumber))};
  for (const std::string& name : names) {
    struct stat status;
    // A link that leads nowhere counts too, since LStat does not follow it. When the folder is
    // missing, every call fails and the loop passes.
    if (ops.LStat(name, status) == 0) {
      error = name + " exists already; the sample is written only where there is no ledger 1";
      return false;
    }
  }
  struct stat existing;
  const bool made = ops.Stat(folder, existing) != 0;  // the folder is made for the sample
  if (!MakeFolders(ops, folder)) {
    error = "cannot create the folder " + folder + ": " + std::strerror(errno);
    return false;
  }
  const LedgerSnapshot sample = SampleLedger();
  std::vector<RecordBytes> accounts;
  for (const AccountRecord& a : sample.accounts) accounts.push_back(a.Encode());
  // Kept outside the block, whose end runs the destructor of NewLedger; the folder can be removed
  // only once that has deleted the files.
  bool written = false;
  {
    // Written whole or not at all, as close writes a new ledger; no audit log.
    NewLedger ledger(ops, folder, kSampleFileNumber);
    written = ledger.Write(accounts, sample.journal, sample.company, "", error);
  }  // what a failed write made is gone here
  // A folder made for the sample goes again with it (only when nothing else is in it).
  if (!written && made) ops.RemoveDir(folder);
  return written;
}

int RunSample(CommandCall& call) {
  std::vector<std::string> operands;
  if (const std::optional<int> done = call.ReadWords({}, {"DIR"}, operands)) return *done;
  const std::string& folder = operands[0];
  // With an empty folder the joined paths would be bare names, which means the current folder;
  // that has to be asked for by a name, such as a dot.
  if (folder.empty()) return call.WrongCall("DIR may not be empty");
  std::string error;
  if (!WriteSampleLedger(call.ops, folder, error)) {
    call.err << call.Prefix() << error << "\n";
    return kFailed;
  }
  // The counts follow the tables, but the shop's name is repeated here and in SampleLedger and has
  // to be changed in both.
  call.out << "Wrote the sample ledger 1 (HILLSIDE BICYCLE SHOP, " << std::size(kAccounts)
           << " accounts, " << std::size(kJournal) << " transactions) into " << folder
           << ".\nStart tallymore in that folder and type 1 as the file number.\n";
  return kDone;
}

}  // namespace tallymore
