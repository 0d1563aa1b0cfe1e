// The words of a command line after the command's name, as every command reads them: an
// option that takes a value comes as "--name value" or "--name=value", any other word as it
// stands. The commands' parsers walk these words, so they all take both forms alike and say
// the same when a value is missing.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallymore {

struct CommandWord {
  std::string given;                 // the word as typed, "--date=04/01/26" included
  std::string word;                  // "--date", or the plain word
  std::optional<std::string> value;  // the option's value ("--name=value" gives one to any)
};

// Splits `args`; `valued` names the options that take a value. False with `error`
// ("--date needs a value") when such an option is the last word and has none.
bool SplitCommandWords(const std::vector<std::string>& args,
                       std::initializer_list<std::string_view> valued,
                       std::vector<CommandWord>& out, std::string& error);

}  // namespace tallymore
