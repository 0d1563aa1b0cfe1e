// The file-number rule that sign-on and the tools share.
#include "storage/FileNumber.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace tallymore {
namespace {

TEST(FileNumberTest, NamesFilesOfTheCurrentFolderThatTheFileSystemCanHold) {
  struct Case {
    std::string fileNumber;
    FileNumberFault fault;
  } cases[] = {
      {"1", FileNumberFault::None},
      {"17", FileNumberFault::None},
      {"A B", FileNumberFault::None},
      {"..1", FileNumberFault::None},
      {"x.y", FileNumberFault::None},
      {"", FileNumberFault::NotAName},
      {".", FileNumberFault::NotAName},
      {"..", FileNumberFault::NotAName},
      {"a/1", FileNumberFault::NotAName},
      {"/tmp/1", FileNumberFault::NotAName},
      {"1/", FileNumberFault::NotAName},
      {std::string("1\0", 2), FileNumberFault::NotAName},
      {std::string(NAME_MAX - 1, '7'), FileNumberFault::None},
      {std::string(NAME_MAX, '7'), FileNumberFault::TooLong},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CheckFileNumber(c.fileNumber), c.fault) << c.fileNumber;
  }
}

}  // namespace
}  // namespace tallymore
