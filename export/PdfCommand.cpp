#include "export/PdfCommand.h"

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "books/ExitStatus.h"
#include "export/PdfOutput.h"
#include "pdf/Converter.h"
#include "storage/ChildProcess.h"
#include "storage/LedgerNames.h"
#include "storage/ProgramBeside.h"

namespace tallymore {

namespace {

constexpr const char* kPrefix = "tallymore pdf: ";

struct PdfArguments {
  std::vector<std::string> printerFile;  // the one PRINTER_FILE
  std::string output;                    // empty: the default name
  std::string paper;                     // empty: the locale's
};

// Whether the converter knows the paper: letter or a4, capitals or not.
bool KnownPaper(std::string name) {
  for (char& c : name) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  return name == "letter" || name == "a4";
}

// Reads the words after "pdf" into `parsed`; the status to end with, when the command ends
// here.
std::optional<int> ReadArguments(CommandCall& call, PdfArguments& parsed) {
  const CommandOption options[] = {
      {"output", true,
       [&parsed](const std::string& value) -> std::string {
         if (value.empty()) return "--output needs a value";
         parsed.output = value;
         return "";
       }},
      {"paper", true,
       [&parsed](const std::string& value) -> std::string {
         if (value.empty()) return "--paper needs a value";
         if (!KnownPaper(value)) return "unknown paper " + value + " (letter or a4)";
         parsed.paper = value;
         return "";
       }},
  };
  if (const std::optional<int> done = call.ReadWords(options, {"PRINTER_FILE"}, parsed.printerFile))
    return done;
  if (parsed.printerFile[0].empty()) return call.WrongCall("an empty file name");
  return std::nullopt;
}

// The status of the command for the converter's: its failures are all failures of the work.
int CommandStatus(int converterStatus) {
  switch (converterStatus) {
    case kConverted:
      return kDone;
    case kConverterWrongArguments:
      return kWrongCall;
    default:
      return kFailed;
  }
}

// Runs the converter with `words` after its name, its output and errors where ours go;
// returns its exit status.
int RunConverterProgram(const std::string& converter, const std::vector<std::string>& words,
                        std::ostream& err) {
  ChildCommand command;
  command.words = {converter};
  command.words.insert(command.words.end(), words.begin(), words.end());
  ChildProcess child;
  if (const int error = child.Start(command); error != 0) {
    err << kPrefix << "cannot start " << (converter.empty() ? kConverterProgram : converter) << ": "
        << std::strerror(error) << "\n";
    return kConverterFailed;
  }
  const ExitStatus status = child.Wait();
  if (status.Exited()) return status.code();
  err << kPrefix << kConverterProgram << ": " << status.Text() << "\n";
  return kConverterFailed;
}

}  // namespace

std::string DefaultPdfName(const std::string& printerFile) {
  if (printerFile == "-") return "-";
  const std::size_t slash = printerFile.rfind('/');
  const std::size_t dot = printerFile.rfind('.');
  const bool hasExtension =
      dot != std::string::npos && dot > (slash == std::string::npos ? 0 : slash + 1);
  if (!hasExtension || printerFile.substr(dot) == ".pdf") return printerFile + ".pdf";
  return printerFile.substr(0, dot) + ".pdf";
}

int RunPdf(CommandCall& call) { return RunPdf(call, ProgramBeside(kConverterProgram)); }

int RunPdf(CommandCall& call, const std::string& converter) {
  PdfArguments parsed;
  if (const std::optional<int> done = ReadArguments(call, parsed)) return *done;
  const std::string& printerFile = parsed.printerFile[0];
  std::vector<std::string> words;
  if (!parsed.paper.empty()) words.insert(words.end(), {"--paper", parsed.paper});
  // The converter takes a word beginning with "-" for an option, and knows no "--".
  const bool optionLike = printerFile.size() > 1 && printerFile[0] == '-';
  const std::string output = parsed.output.empty() ? DefaultPdfName(printerFile) : parsed.output;
  if (output != "-") {
    if (const std::optional<std::string> refused = RefusedPdfOutput(call.ops, output)) {
      call.err << call.Prefix() << *refused << "\n";
      return kFailed;
    }
    // The converter renames the finished document over the name: never over a ledger's file
    // or the printer file it reads.
    if (const std::string refusal =
            WriteRefusal(call.ops, output, {printerFile}, Writing::OverTheName);
        !refusal.empty()) {
      call.err << call.Prefix() << "cannot write " << output << ": " << refusal
               << "; nothing written\n";
      return kFailed;
    }
  }
  words.insert(words.end(), {"--output", output, optionLike ? "./" + printerFile : printerFile});
  // Whatever this program has buffered goes before the converter's own output.
  call.out.flush();
  call.err.flush();
  return CommandStatus(RunConverterProgram(converter, words, call.err));
}

}  // namespace tallymore
