// The words of a command line split by glibc's getopt_long, as every command and the program
// itself read them, so that all take the same forms:
// - an option that takes a value comes as "--name value" or "--name=value" (the value may be
//   empty, and may begin with "-"); one that takes none refuses "--name=value";
// - a unique beginning of a long name stands for it ("--form" for "--format");
// - an option with a letter is also "-h", and letters may be grouped ("-hV");
// - options and the other words (operands) may come in any order, and "--" ends the options:
//   every word after it is an operand, "-" is always one.
// The words are read in the order given. getopt_long keeps its state in globals; every split
// starts it afresh, so a process may split any number of command lines, one at a time.
#pragma once

#include <span>
#include <string>
#include <vector>

namespace tallymore {

struct OptionSpec {
  const char* name;         // "date", given as --date
  bool takesValue = false;  // given as --date VALUE or --date=VALUE
  char letter = 0;          // 'h': given as -h too; 0 for none
};

struct GivenOption {
  const OptionSpec* spec;  // one of the specs given to SplitOptions
  std::string value;       // empty for an option that takes none
};

struct OptionWords {
  std::vector<GivenOption> options;   // in the order given
  std::vector<std::string> operands;  // the other words, in the order given
};

// Splits `args` (the words after the command's name) by `specs`. False with `error`, a phrase
// naming the word at fault: "unknown option --colour", "--date needs a value", "--help takes
// no value", "ambiguous option --c (--capital or --currency)".
bool SplitOptions(const std::vector<std::string>& args, std::span<const OptionSpec> specs,
                  OptionWords& out, std::string& error);

}  // namespace tallymore
