/*
 * Turns the words of one call into one graph file. RunGraph first checks everything that can be
 * judged from the words alone and answers a mistake there as a wrong call. Only then does it read
 * the ledger, look up the accounts and ask whether the output name may be written, each of which
 * ends in kFailed with a message. The graph is built once, and the output's extension decides
 * whether its SVG text is written here or its text form goes to the converter.
 */
#include "drawings/GraphCommand.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <vector>

#include "base/NumberForms.h"
#include "books/ExitStatus.h"
#include "books/LedgerImage.h"
#include "books/TodaysDate.h"
#include "drawings/ConverterRun.h"
#include "drawings/GraphSvg.h"
#include "graphs/GraphModel.h"
#include "pdf/Converter.h"
#include "storage/FileNumber.h"
#include "storage/LedgerNames.h"
#include "storage/ProgramBeside.h"
#include "storage/ReplaceWhole.h"

namespace tallymore {

namespace {

// Filled by the option callbacks in RunGraph. An empty output means the option was not given,
// because its callback refuses an empty value.
struct Arguments {
  std::string output;
  std::optional<std::string> date;    // code page 437
  std::vector<std::string> accounts;  // their text forms, as the chart lookup takes them
  std::vector<std::string> typed;     // as typed, for messages
};

}  // namespace

std::string GraphFormatOf(const std::string& output) {
  const std::size_t dot = output.rfind('.');
  const std::size_t slash = output.rfind('/');
  // A dot before the last slash belongs to a folder, not to the file: in "out.d/graph" the dot is
  // at 3 and the slash at 5, so there is no extension.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  std::string extension = output.substr(dot + 1);
  // Lowers only A to Z, whatever the locale, so "Graph.PNG" gives "png".
  for (char& c : extension) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  if (extension == "svg" || extension == "png" || extension == "pdf") return extension;
  return "";
}

int RunGraph(CommandCall& call) { return RunGraph(call, ProgramBeside(kConverterProgram)); }

int RunGraph(CommandCall& call, const std::string& converter) {
  Arguments a;
  const CommandOption options[] = {
      {"output", true,
       [&a](const std::string& value) -> std::string {
         if (value.empty()) return "--output needs a value";
         a.output = value;
         return "";
       }},
      {"date", true, [&a](const std::string& value) { return TakeDateOption(value, a.date); }},
      {"account", true,
       [&a](const std::string& value) -> std::string {
         double number = 0;
         const std::string wrong = TakeAccountOption(value, number);
         if (!wrong.empty()) return wrong;
         // Both lists grow together, and only for an accepted value, so accounts[i] and typed[i]
         // are the same account; the lookup message below relies on it.
         a.accounts.push_back(NumberText(number, NumberKind::Single));
         a.typed.push_back(value);
         return "";
       }},
  };
  std::vector<std::string> operands;
  // A value here means the command ends at once with that status; otherwise operands holds the
  // kind and then the file number.
  if (const std::optional<int> done = call.ReadWords(options, {"KIND", "FILE_NUMBER"}, operands))
    return *done;
  const std::optional<GraphKind> kind = GraphKindNamed(operands[0]);
  if (!kind) {
    return call.WrongCall("unknown graph \"" + operands[0] +
                          "\" (monthly, balances, expenses or capital)");
  }
  if (a.output.empty()) return call.WrongCall("--output FILE is needed");
  const std::string format = GraphFormatOf(a.output);
  if (format.empty())
    return call.WrongCall("--output " + a.output + " ends in none of .svg, .png and .pdf");
  if (!a.accounts.empty() && *kind != GraphKind::kBalances)
    return call.WrongCall("--account is for the balances graph only");

  const std::string prefix = call.Prefix();
  std::string fileNumber;
  LedgerImage image;
  if (!call.ReadLedger(operands[1], fileNumber, image)) return kFailed;
  const std::string shown = FileNameOf(fileNumber);
  GraphRequest request;
  request.kind = *kind;
  request.date = a.date ? *a.date : TodaysDate();
  for (std::size_t i = 0; i < a.accounts.size(); ++i) {
    std::string error;
    // The lookup needs the ledger image, so an account the ledger lacks is a failure and not a
    // wrong call. The first one that cannot be used ends the command before the output is touched.
    const std::optional<long> sequence = BalanceAccount(image, a.accounts[i], error);
    if (!sequence) {
      call.err << prefix << "--account " << a.typed[i] << " in the ledger " << shown << ": "
               << error << "\n";
      return kFailed;
    }
    request.accounts.push_back(*sequence);
  }
  // The file is renamed over the name when written: never over a ledger's file.
  if (const std::string refusal = WriteRefusal(call.ops, a.output, {}, Writing::OverTheName);
      !refusal.empty()) {
    call.err << prefix << "cannot write " << a.output << ": " << refusal << "; nothing written\n";
    return kFailed;
  }
  const GraphData graph = BuildGraph(image, request);
  if (format == "svg") {
    // 0666 is less the user's umask, as for any new file.
    if (ReplaceWhole(call.ops, a.output, GraphSvg(graph), 0666)) return kDone;
    call.err << prefix << "cannot write " << a.output << ": " << std::strerror(errno)
             << "; nothing written\n";
    return kFailed;
  }
  // The converter takes a word beginning with "-" for an option.
  const std::string output = a.output[0] == '-' ? "./" + a.output : a.output;
  // Whatever is still buffered here goes out first, so that it stands ahead of messages the
  // converter writes to the same standard error.
  call.out.flush();
  call.err.flush();
  return RunConverterOn(converter, {"--graph", format, "--output", output}, WriteGraphText(graph),
                        call.err, prefix);
}

}  // namespace tallymore
