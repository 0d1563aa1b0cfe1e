/*
 * Reads the program's own options and decides whether they call for a ledger run. IsLedgerRun
 * turns away a first word without a dash, then leans on ParseCommandLine, which takes no operands.
 */
#include "app/CommandLine.h"

#include "books/CommandOptions.h"

namespace tallymore {

bool ParseCommandLine(const std::vector<std::string>& words, CommandLine& out, std::string& error) {
  static constexpr OptionSpec kSpecs[] = {
      {"printer", true},
      {"help", false, 'h'},
      {"version", false, 'V'},
  };
  OptionWords given;
  if (!SplitOptions(words, kSpecs, given, error)) return false;
  if (!given.operands.empty()) {
    // A command comes first; after the program's options no other word is taken.
    error = "unexpected argument \"" + given.operands[0] + "\"";
    return false;
  }
  for (const GivenOption& option : given.options) {
    // Options are told apart by their place in kSpecs, so a change of its order has to be made
    // here too; the last branch takes every other entry.
    if (option.spec == &kSpecs[0]) {
      if (option.value.empty()) {
        error = "--printer needs a destination";
        return false;
      }
      out.printer = option.value;
    } else if (option.spec == &kSpecs[1]) {
      out.help = true;
    } else {
      out.version = true;
    }
  }
  return true;
}

bool IsLedgerRun(const std::vector<std::string>& words, CommandLine& options) {
  if (!words.empty() && !words[0].starts_with("-")) return false;  // a command, or a wrong one
  std::string error;
  return ParseCommandLine(words, options, error) && !options.help && !options.version;
}

}  // namespace tallymore
