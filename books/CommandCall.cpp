/*
 * Takes a command from its raw words to checked arguments and, where it asks for one, a ledger in
 * memory. ReadWords splits the words, passes option values to their `take` functions and hands
 * back the operands; a refusal goes through WrongCall, which gives the status to end with.
 * TakeFileNumber and ReadLedger write their complaints to `err` too but return only false, leaving
 * the status to the caller.
 */
#include "books/CommandCall.h"

#include "base/CodePage437.h"
#include "base/Replies.h"
#include "books/CommandOptions.h"
#include "books/ExitStatus.h"
#include "books/FileNumberArgument.h"
#include "storage/FileNumber.h"

namespace tallymore {

namespace {

// "A", "A and B", "A, B and C".
std::string Listed(const std::vector<std::string>& names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += i + 1 == names.size() ? " and " : ", ";
    text += names[i];
  }
  return text;
}

}  // namespace

std::string CommandCall::Prefix() const { return "tallymore " + name + ": "; }

std::optional<int> CommandCall::ReadWords(std::span<const CommandOption> options,
                                          std::initializer_list<const char*> operandNames,
                                          std::vector<std::string>& operands) {
  std::vector<OptionSpec> specs;
  for (const CommandOption& o : options) specs.push_back({o.name, o.takesValue});
  // Last, so that the specs before it keep the positions of `options`. The split's results point
  // into `specs`, so nothing may be added to it after this.
  specs.push_back({"help", false, 'h'});
  OptionWords words;
  std::string error;
  if (!SplitOptions(args, specs, words, error)) return WrongCall(error);
  // Help is looked for before any value is taken, so a bad --date value does not hide it; words
  // that fail to split have already ended the call.
  for (const GivenOption& given : words.options) {
    if (given.spec == &specs.back()) {
      out << help;
      return kDone;
    }
  }
  for (const GivenOption& given : words.options) {
    const CommandOption& option = options[static_cast<std::size_t>(given.spec - specs.data())];
    if (const std::string wrong = option.take(given.value); !wrong.empty()) return WrongCall(wrong);
  }
  const std::vector<std::string> names(operandNames.begin(), operandNames.end());
  // With OLD and NEW expected and one operand given, `missing` starts at the second name: "NEW is
  // needed".
  if (words.operands.size() < names.size()) {
    const std::vector<std::string> missing(names.begin() + words.operands.size(), names.end());
    return WrongCall(Listed(missing) + (missing.size() == 1 ? " is needed" : " are needed"));
  }
  if (words.operands.size() > names.size()) {
    return WrongCall(names.size() == 1 ? "only one " + names[0] + " may be given"
                                       : "only " + Listed(names) + " may be given");
  }
  // A refused call leaves `operands` as it was, though options ahead of the refused one have
  // already been taken.
  operands = std::move(words.operands);
  return std::nullopt;
}

int CommandCall::WrongCall(const std::string& what) {
  err << Prefix() << what << "\nTry 'tallymore " << name << " --help'.\n";
  return kWrongCall;
}

bool CommandCall::TakeFileNumber(const std::string& argument, std::string& fileNumber) {
  std::string complaint;
  if (TakeFileNumberArgument(ops, argument, fileNumber, complaint)) return true;
  err << Prefix() << complaint << "\n";
  return false;
}

bool CommandCall::ReadLedger(const std::string& argument, std::string& fileNumber,
                             LedgerImage& image) {
  if (!TakeFileNumber(argument, fileNumber)) return false;
  std::vector<std::string> errors;
  if (ReadLedgerImage(fileNumber, image, errors, true, ops)) return true;
  const std::string prefix = Prefix();
  const std::string shown = FileNameOf(fileNumber);  // as its files are named, in UTF-8
  for (const std::string& e : errors) err << prefix << e << "\n";
  err << prefix << "the ledger " << shown << " needs the files " << shown << ", " << shown
      << "A and " << shown << "N in the current folder\n";
  return false;
}

std::string TakeDateOption(const std::string& value, std::optional<std::string>& date) {
  // Text that does not convert leaves `date` empty, so a refusal also clears an earlier date.
  date = Utf8ToCp437(value);
  return date ? "" : "--date holds a character the ledger's code page lacks";
}

std::string TakeAccountOption(const std::string& value, double& number) {
  const NumericReply reply = InterpretNumericReply(value, NumberKind::Single);
  if (reply.status != NumericReply::Status::Ok)
    return "--account needs an account number, such as 10";
  number = reply.value;
  return "";
}

}  // namespace tallymore
