// Which names of a folder are files of an existing ledger, and which file numbers would share
// files with another ledger.
#include "storage/LedgerNames.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "support/TempDir.h"

namespace tallymore {
namespace {

using testing::TempDir;

void Make(const TempDir& dir, std::initializer_list<const char*> names) {
  for (const char* name : names) dir.Write(name, "x");
}

TEST(LedgerNamesTest, ANameIsALedgersFileWhenThatLedgerExistsByAnotherOfItsFiles) {
  TempDir dir;
  Make(dir, {"1", "1A", "1N", "1.LOG", "notes", "7"});
  struct Case {
    const char* name;
    const char* owner;  // nullptr: no ledger's file
  } cases[] = {
      {"1", "1"},         {"1A", "1"},
      {"1N", "1"},        {"1.LOG", "1"},
      {"1a", "1"},        {"1.log", "1"},  // suffixes of either case
      {"notes", nullptr},                  // a plain file
      {"7", nullptr},                      // a lone file proves no ledger 7
      {"7A", "7"},                         // but beside it, 7A is its chart
      {"2", nullptr},     {"PRINTER.PRN", nullptr},
      {"A", nullptr},     {".LOG", nullptr},
  };
  for (const Case& c : cases) {
    const std::optional<std::string> owner = LedgerOwningName(RealFileOps(), "", c.name);
    if (c.owner == nullptr) {
      EXPECT_FALSE(owner) << c.name << " taken by " << owner.value_or("");
    } else {
      EXPECT_EQ(owner.value_or("(none)"), c.owner) << c.name;
    }
  }
  // The same names looked up from another folder.
  EXPECT_EQ(LedgerOwningName(RealFileOps(), dir.path(), "1A").value_or(""), "1");
}

TEST(LedgerNamesTest, AFileNumberWhoseFilesAreAnotherLedgersIsFoundEitherWay) {
  TempDir dir;
  Make(dir, {"1", "1A", "1N"});
  EXPECT_FALSE(LedgerSharingFiles(RealFileOps(), "1"));
  EXPECT_FALSE(LedgerSharingFiles(RealFileOps(), "2"));
  EXPECT_EQ(LedgerSharingFiles(RealFileOps(), "1A").value_or(""), "1");  // journal = 1's chart
  EXPECT_EQ(LedgerSharingFiles(RealFileOps(), "1N").value_or(""), "1");  // journal = 1's company
  // Ledger 12A made first: ledger 12's chart would be its journal.
  Make(dir, {"12A", "12AA", "12AN"});
  EXPECT_EQ(LedgerSharingFiles(RealFileOps(), "12").value_or(""), "12A");
  EXPECT_FALSE(LedgerSharingFiles(RealFileOps(), "12A"));
  // A folder of one ledger: its own files never count against it.
  Make(dir, {"5", "5A", "5N", "5.LOG"});
  EXPECT_FALSE(LedgerSharingFiles(RealFileOps(), "5"));
}

}  // namespace
}  // namespace tallymore
