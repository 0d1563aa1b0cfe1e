// Which names of a folder are files of an existing ledger, which file numbers would share
// files with another ledger, and when two paths name the same file.
#include "storage/LedgerNames.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <initializer_list>
#include <string>
#include <vector>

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

TEST(LedgerNamesTest, APathIsALedgersFileByWhatItLeadsToWhenWrittenThroughLinks) {
  TempDir dir;
  Make(dir, {"1", "1A", "1N", "2A", "notes"});
  ASSERT_EQ(::mkdir("sub", 0755), 0);
  ASSERT_EQ(::mkdir("2", 0755), 0);  // a folder in the place of ledger 2's journal
  ASSERT_EQ(::symlink("1A", "chart"), 0);
  ASSERT_EQ(::symlink(".", "here"), 0);
  ASSERT_EQ(::symlink("nothing", "dangling"), 0);
  struct Case {
    std::string path;
    Writing writing;
    const char* role;
  } cases[] = {
      {"1A", Writing::ThroughLinks, "the chart of accounts of ledger 1"},
      {"./1n", Writing::ThroughLinks, "the company file of ledger 1"},
      {"1.LOG", Writing::OverTheName, "the audit log of ledger 1"},
      {"chart", Writing::ThroughLinks, "the chart of accounts of ledger 1"},
      {"chart", Writing::OverTheName, ""},  // the link itself is replaced
      {"here/1", Writing::ThroughLinks, "the journal of ledger 1"},
      {"here/1", Writing::OverTheName, "the journal of ledger 1"},
      {"sub/../1N", Writing::ThroughLinks, "the company file of ledger 1"},
      {dir.path() + "/1A", Writing::OverTheName, "the chart of accounts of ledger 1"},
      {"2/.", Writing::ThroughLinks, "the journal of ledger 2"},  // resolved to the folder 2
      {"2/.", Writing::OverTheName, ""},
      {"sub/1A", Writing::ThroughLinks, ""},
      {"missing/1A", Writing::ThroughLinks, ""},
      {"notes", Writing::ThroughLinks, ""},
      {"dangling", Writing::ThroughLinks, ""},
      {"PRINTER.PRN", Writing::ThroughLinks, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LedgerFileRole(RealFileOps(), c.path, c.writing), c.role) << c.path;
}

TEST(LedgerNamesTest, TwoPathsAreTheSameFileByIdentityOrByTheNamesTheyWouldHave) {
  TempDir dir;
  Make(dir, {"x", "y"});
  ASSERT_EQ(::mkdir("sub", 0755), 0);
  ASSERT_EQ(::link("x", "hard"), 0);
  ASSERT_EQ(::symlink("x", "soft"), 0);
  ASSERT_EQ(::symlink("sub", "tosub"), 0);
  struct Case {
    std::string a, b;
    bool same;
  } cases[] = {
      {"x", "x", true},
      {"x", "hard", true},
      {"x", "soft", true},
      {"x", "sub/../x", true},
      {"x", "y", false},
      {"x", "new", false},
      {"new", "x", false},
      {"new", "NEW", true},
      {"new", "./new", true},
      {"new", "other", false},
      {"y", "Y", false},  // only one of them is there
      {"sub/new", "tosub/NEW", true},
      {"sub/new", "new", false},
      {"sub/new", dir.path() + "/sub/new", true},
      // A folder that is not there: the paths as they are written.
      {"gone/new", "gone/New", true},
      {"gone/new", "./gone/new", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SameFile(RealFileOps(), c.a, c.b), c.same) << c.a << " and " << c.b;
    EXPECT_EQ(SameFile(RealFileOps(), c.b, c.a), c.same) << c.b << " and " << c.a;
  }
  // Against several: the same answer as against each of them.
  const std::vector<std::string> others = {"y", "sub/new", "NEW"};
  EXPECT_TRUE(SameFileAsOneOf(RealFileOps(), "new", others));
  EXPECT_FALSE(SameFileAsOneOf(RealFileOps(), "x", others));
  EXPECT_TRUE(SameFileAsOneOf(RealFileOps(), "hard", {"new", "soft"}));
  EXPECT_FALSE(SameFileAsOneOf(RealFileOps(), "x", {}));
}

}  // namespace
}  // namespace tallymore
