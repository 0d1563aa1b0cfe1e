#include "app/HardCopyNames.h"

namespace tallymore {

const char* HardCopyName(int choice) {
  // Only options 2, 4, 5, 7 and 9 print; the others are named all the same, so that a hard
  // copy from any of them would still say where it came from.
  static const char* const kNames[] = {
      "input-data",         "general-journal",   "journal-correction",
      "account-activity",   "accounts-summary",  "chart-of-accounts-setup",
      "chart-of-accounts",  "account-change",    "income-statement-and-balance-sheet",
  };
  if (choice >= 1 && choice <= 9) return kNames[choice - 1];
  return "hard-copy";
}

}  // namespace tallymore
