#include "app/CommandLine.h"

#include <string_view>

namespace tallymore {

bool ParseCommandLine(int argc, char** argv, CommandLine& out, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      out.help = true;
    } else if (arg == "--version") {
      out.version = true;
    } else if (arg == "--printer") {
      if (i + 1 >= argc) {
        error = "--printer needs a destination";
        return false;
      }
      out.printer = argv[++i];
    } else if (arg.starts_with("--printer=")) {
      out.printer = std::string(arg.substr(10));
    } else {
      error = "unknown option " + std::string(arg);
      return false;
    }
    if (out.printer.empty()) {
      error = "--printer needs a destination";
      return false;
    }
  }
  return true;
}

}  // namespace tallymore
