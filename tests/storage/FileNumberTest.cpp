// The file-number rule that sign-on and the tools share: which file numbers name a ledger,
// and the names its files have.
#include "storage/FileNumber.h"

#include <gtest/gtest.h>

#include <string>

namespace tallymore {
namespace {

TEST(FileNumberTest, NamesFilesOfTheCurrentFolderThatAreNoneOfTheProgramsOwn) {
  const std::size_t longest = LongestFileName();
  const std::string e = "\x90";  // É in code page 437, two bytes in a UTF-8 name
  struct Case {
    std::string fileNumber;
    FileNumberFault fault;
  } cases[] = {
      {"1", FileNumberFault::None},
      {"17", FileNumberFault::None},
      {"A B", FileNumberFault::None},
      {"..1", FileNumberFault::None},
      {"x.y", FileNumberFault::None},
      {"CAF" + e, FileNumberFault::None},
      {"PRINTER", FileNumberFault::None},
      {"LOG", FileNumberFault::None},
      {"1.LOGS", FileNumberFault::None},
      {"", FileNumberFault::NotAName},
      {".", FileNumberFault::NotAName},
      {"..", FileNumberFault::NotAName},
      {"a/1", FileNumberFault::NotAName},
      {"/tmp/1", FileNumberFault::NotAName},
      {"1/", FileNumberFault::NotAName},
      {std::string("1\0", 2), FileNumberFault::NotAName},
      // Its journal would be the audit log of ledger 1, or the printer file; the company file
      // of PRINTER.PR would be the printer file.
      {"1.LOG", FileNumberFault::ProgramsOwn},
      {"1.log", FileNumberFault::ProgramsOwn},
      {".LOG", FileNumberFault::ProgramsOwn},
      {"PRINTER.PRN", FileNumberFault::ProgramsOwn},
      {"printer.prn", FileNumberFault::ProgramsOwn},
      {"PRINTER.PR", FileNumberFault::ProgramsOwn},
      {".tallymore-7", FileNumberFault::ProgramsOwn},
      // The audit log's name, four characters longer, must fit; in UTF-8.
      {std::string(longest - 4, '7'), FileNumberFault::None},
      {std::string(longest - 3, '7'), FileNumberFault::TooLong},
      {std::string(longest - 6, '7') + e, FileNumberFault::None},
      {std::string(longest - 5, '7') + e, FileNumberFault::TooLong},
  };
  for (const Case& c : cases) EXPECT_EQ(CheckFileNumber(c.fileNumber), c.fault) << c.fileNumber;
}

TEST(FileNumberTest, FileNamesAreTheCharactersTypedInUtf8AndBack) {
  EXPECT_EQ(FileNameOf("17"), "17");
  EXPECT_EQ(FileNameOf("17", kAccountsSuffix), "17A");
  EXPECT_EQ(FileNameOf("CAF\x90", kCompanySuffix), "CAF\xC3\x89N");
  EXPECT_EQ(FileNameOf("\x01\x09\xE1"), "\xE2\x98\xBA\xE2\x97\x8B\xC3\x9F");  // ☺ ○ ß
  EXPECT_EQ(FileNumberOfName("CAF\xC3\x89"), "CAF\x90");
  // Every character code page 437 holds comes back as the code it was.
  for (int code = 1; code < 256; ++code) {
    const std::string fileNumber(1, static_cast<char>(code));
    EXPECT_EQ(FileNumberOfName(FileNameOf(fileNumber)), fileNumber) << code;
  }
  for (const std::string name : {"CAF\xC3", "\xC3\x28", "\xE2\x82\xAC", "\x09", "\xC0\xAF",
                                 "\xED\xA0\x80"})  // cut short, no continuation, €, a tab,
    EXPECT_FALSE(FileNumberOfName(name).has_value()) << name;  // overlong, a surrogate
}

}  // namespace
}  // namespace tallymore
