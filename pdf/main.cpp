// tallymore-pdf: turns printer bytes into a PDF document (see ConverterCommand.h). A program
// of its own, so that the ledger program never loads cairo or fontconfig.
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "base/ShownControls.h"
#include "pdf/ConverterCommand.h"
#include "pdf/MonospaceFont.h"
#include "storage/FileSizeSignal.h"

int main(int argc, char** argv) {
  // A reader that goes away shows as a write error, not as a silent end.
  std::signal(SIGPIPE, SIG_IGN);
  // A write past a file size limit fails and is reported, and the document is not left half made.
  tallymore::IgnoreFileSizeSignal();
  const std::vector<std::string> args(argv + 1, argv + argc);
  // A name in a message reaches the terminal with its control bytes shown.
  tallymore::ShownControlsBuffer shown(*std::cerr.rdbuf());
  std::ostream err(&shown);
  err.setf(std::ios::unitbuf);
  const int status = tallymore::RunConverter(args, tallymore::RealFileOps(), std::cout, err);
  tallymore::ReleaseFontLibraries();
  return status;
}
