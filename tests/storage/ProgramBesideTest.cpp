// A program finds the converter of its own installation: in the libexec folder of an
// installed tree, kept out of the PATH, before the one beside it; beside it in a build folder,
// or when what the libexec folder holds cannot be run.
#include "storage/ProgramBeside.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "support/TempDir.h"

namespace tallymore::testing {
namespace {

TEST(ProgramBesideTest, TheInstallationsLibexecFolderFirstThenBeside) {
  TempDir dir;
  ASSERT_EQ(::mkdir("bin", 0755), 0);
  ASSERT_EQ(::mkdir("libexec", 0755), 0);
  ASSERT_EQ(::mkdir("libexec/tallymore", 0755), 0);
  const std::string self = dir.path() + "/bin/tallymore";
  const std::string beside = dir.path() + "/bin/tallymore-pdf";
  const std::string installed = dir.path() + "/libexec/tallymore/tallymore-pdf";

  // A build folder: nothing in libexec, the converter beside the program (or not yet built).
  EXPECT_EQ(ProgramBesideOf(self, "tallymore-pdf", RealFileOps()), beside);

  // A file there that cannot be run is not the converter.
  dir.Write("libexec/tallymore/tallymore-pdf", "#!/bin/sh\n");
  EXPECT_EQ(ProgramBesideOf(self, "tallymore-pdf", RealFileOps()), beside);

  // An installed tree, with a stale converter on the PATH beside the program too.
  ASSERT_EQ(::chmod("libexec/tallymore/tallymore-pdf", 0755), 0);
  dir.Write("bin/tallymore-pdf", "#!/bin/sh\n");
  ASSERT_EQ(::chmod("bin/tallymore-pdf", 0755), 0);
  EXPECT_EQ(ProgramBesideOf(self, "tallymore-pdf", RealFileOps()), installed);

  EXPECT_EQ(ProgramBesideOf("tallymore", "tallymore-pdf", RealFileOps()), "");
}

TEST(ProgramBesideTest, TheRunningProgramsFolder) {
  // The test program runs from the build folder, where the converter is built beside it.
  const std::string found = ProgramBeside("tallymore-pdf");
  EXPECT_EQ(found, std::string(TALLYMORE_PDF_BINARY));
}

}  // namespace
}  // namespace tallymore::testing
