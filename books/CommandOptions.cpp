#include "books/CommandOptions.h"

#include <getopt.h>

#include <string_view>

namespace tallymore {

namespace {

// The code getopt_long returns for a spec without a letter: past every character code.
constexpr int kFirstLongCode = 256;

// getopt_long's code for each spec: its letter, or a code of its own.
int CodeOf(std::span<const OptionSpec> specs, std::size_t i) {
  return specs[i].letter != 0 ? static_cast<unsigned char>(specs[i].letter)
                              : kFirstLongCode + static_cast<int>(i);
}

const OptionSpec* SpecOf(std::span<const OptionSpec> specs, int code) {
  for (std::size_t i = 0; i < specs.size(); ++i) {
    if (CodeOf(specs, i) == code) return &specs[i];
  }
  return nullptr;
}

// What is wrong with a long option that getopt_long did not take: none of the names begins
// with what was typed, or several do.
std::string UnknownLongOption(std::span<const OptionSpec> specs, const std::string& word) {
  std::string_view typed = word;
  typed.remove_prefix(2);
  typed = typed.substr(0, typed.find('='));
  std::vector<std::string> candidates;
  for (const OptionSpec& spec : specs) {
    if (std::string_view(spec.name).starts_with(typed)) candidates.push_back(spec.name);
  }
  if (typed.empty() || candidates.size() < 2) return "unknown option " + word;
  std::string error = "ambiguous option --" + std::string(typed) + " (";
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    if (i > 0) error += i + 1 == candidates.size() ? " or " : ", ";
    error += "--" + candidates[i];
  }
  return error + ")";
}

}  // namespace

bool SplitOptions(const std::vector<std::string>& args, std::span<const OptionSpec> specs,
                  OptionWords& out, std::string& error) {
  out = {};
  // "-": every word is returned in order, operands as code 1, so they may stand anywhere
  // whatever POSIXLY_CORRECT says; ":": a missing value is told apart from an unknown option.
  std::string letters = "-:";
  std::vector<option> longOptions;
  for (std::size_t i = 0; i < specs.size(); ++i) {
    const int hasArg = specs[i].takesValue ? required_argument : no_argument;
    longOptions.push_back({specs[i].name, hasArg, nullptr, CodeOf(specs, i)});
    if (specs[i].letter != 0) {
      letters += specs[i].letter;
      if (specs[i].takesValue) letters += ':';
    }
  }
  longOptions.push_back({nullptr, 0, nullptr, 0});

  // getopt_long reads a C argument vector; the name in front is never shown (opterr is 0).
  std::vector<std::string> words{"tallymore"};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const int argc = static_cast<int>(words.size());

  optind = 0;  // glibc starts afresh, forgetting a split before this one
  opterr = 0;  // the caller says what was wrong, in its own words
  int code;
  while ((code = getopt_long(argc, argv.data(), letters.c_str(), longOptions.data(), nullptr)) !=
         -1) {
    if (code == 1) {
      out.operands.emplace_back(optarg);
      continue;
    }
    if (code == ':') {
      error = "--" + std::string(SpecOf(specs, optopt)->name) + " needs a value";
      return false;
    }
    if (code == '?') {
      if (optopt == 0) {
        // An unknown or ambiguous long option; getopt_long has stepped past its word.
        error = UnknownLongOption(specs, words[static_cast<std::size_t>(optind - 1)]);
      } else if (const OptionSpec* spec = SpecOf(specs, optopt)) {
        // A known option is refused only when "--name=value" gives it a value it does not take.
        error = "--" + std::string(spec->name) + " takes no value";
      } else {
        error = "unknown option -" + std::string(1, static_cast<char>(optopt));
      }
      return false;
    }
    out.options.push_back({SpecOf(specs, code), optarg != nullptr ? optarg : ""});
  }
  // After "--", every word left is an operand.
  for (int i = optind; i < argc; ++i) out.operands.push_back(words[static_cast<std::size_t>(i)]);
  return true;
}

}  // namespace tallymore
