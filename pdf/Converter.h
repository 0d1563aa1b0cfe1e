// The converter program, tallymore-pdf, as the programs that run it see it: its name (it is
// installed beside tallymore) and the exit statuses it promises. It reads printer bytes and
// writes one PDF document; on any failure it says why in one line on standard error,
// "tallymore-pdf: WHAT: REASON", and leaves no document under the output's name.
#pragma once

namespace tallymore {

inline constexpr const char* kConverterProgram = "tallymore-pdf";

enum ConverterStatus {
  kConverted = 0,
  kConverterInputFailed = 1,     // the printer file cannot be read, or holds nothing to print
  kConverterWrongArguments = 2,  // wrong arguments
  kConverterCannotWrite = 3,     // the output cannot be made or written
  kConverterDiskFull = 4,        // no room for the output: a full file system, quota or size limit
  kConverterFailed = 5,          // the font is missing, or cairo could not make the document
};

}  // namespace tallymore
