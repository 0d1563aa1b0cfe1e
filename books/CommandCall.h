// CommandCall is what every command beside the menu is handed, the same for all: the words
// after its name, standard output and standard error, the file operations every file goes
// through, and whether standard output is a terminal. It holds the steps every command opens
// with, so that all read their words alike and say the same when they refuse them:
// - the words are split by the command's options (books/CommandOptions.h), each option's
//   value handed to the option as it comes; --help (-h) shows the command's help and ends it;
// - a wrong call is one line naming what was wrong, "tallymore close: --date needs a value",
//   then "Try 'tallymore close --help'.", on standard error, and exit status 2, never the help;
// - a FILE_NUMBER is taken by the sign-on's rule (books/FileNumberArgument.h); one the rule
//   refuses names no ledger, a failed call of status 1, as a ledger that does not exist.
// Every message begins with the command's name. Writing standard output and reporting its
// failure is the runner's (app/CommandTable.h), once for all commands.
#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "books/LedgerImage.h"
#include "storage/FileOps.h"

namespace tallymore {

struct CommandOption {
  const char* name;  // "date", given as --date
  bool takesValue;
  // Takes the option's value (empty for an option that takes none) into the command's
  // arguments; returns what is wrong with it ("--date needs ..."), or nothing.
  std::function<std::string(const std::string& value)> take;
};

// The values of the options several commands share; each returns what is wrong with the
// value ("" when taken).
// --date: the date that heads a report, in the ledger's code page.
std::string TakeDateOption(const std::string& value, std::optional<std::string>& date);
// --account: an account number by the rules of a numeric reply; its value into `number`.
std::string TakeAccountOption(const std::string& value, double& number);

struct CommandCall {
  std::string name;  // "close"
  std::string help;  // what --help shows
  std::vector<std::string> args;
  std::ostream& out;
  std::ostream& err;
  FileOps& ops;
  bool outputIsTerminal = false;

  // "tallymore close: ", the beginning of every message.
  std::string Prefix() const;

  // Reads `args`: each option's value handed to its `take` in the order given, and as many
  // operands as `operandNames` names ("OLD", "NEW") into `operands`. Nothing when the command
  // goes on; otherwise the status it ends with: kDone once --help has shown the help,
  // kWrongCall after a wrong call (the first wrong word or value, or operands missing or too
  // many).
  std::optional<int> ReadWords(std::span<const CommandOption> options,
                               std::initializer_list<const char*> operandNames,
                               std::vector<std::string>& operands);

  // Writes the wrong call's line and the line that points to --help; kWrongCall.
  int WrongCall(const std::string& what);

  // The file number `argument` names; false, the rule's complaint written, when it names none.
  bool TakeFileNumber(const std::string& argument, std::string& fileNumber);

  // Takes the FILE_NUMBER `argument` names and reads its ledger whole into `image` (each
  // of the three files must be there). False, every fault and the files the ledger needs
  // written, when the file number is refused or a file cannot be read.
  bool ReadLedger(const std::string& argument, std::string& fileNumber, LedgerImage& image);
};

}  // namespace tallymore
