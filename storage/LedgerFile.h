// LedgerFile names one of the three files of a ledger: the journal file, the accounts file and
// the company file, in the order they are opened. It is all the audit log and the read-only
// tools need to say which file a record belongs to, without the ledger files themselves; its
// values are the files' places in LedgerFiles, from 0.
#pragma once

namespace tallymore {

enum class LedgerFile { Journal = 0, Accounts = 1, Company = 2 };

}  // namespace tallymore
