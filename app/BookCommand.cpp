#include "app/BookCommand.h"

#include <optional>
#include <vector>

#include "app/ReportCommand.h"
#include "base/CodePage437.h"
#include "books/ExitStatus.h"
#include "books/ExportRules.h"
#include "books/LedgerSnapshot.h"
#include "books/TodaysDate.h"
#include "drawings/ConverterRun.h"
#include "drawings/GraphCommand.h"
#include "graphs/GraphModel.h"
#include "storage/FileNumber.h"
#include "storage/LedgerNames.h"

namespace tallymore {

namespace {

// Printer bytes of a line set in the middle of the sheet's 80 columns.
std::string CentredLine(const std::string& cp437) {
  const std::size_t width = std::min<std::size_t>(cp437.size(), 80);
  return std::string((80 - width) / 2, ' ') + cp437.substr(0, width) + "\r\n";
}

// The title page as printer bytes: the company, the ledger, the date and the period, a third
// of the way down the sheet.
std::string TitlePage(const LedgerImage& image, const std::string& fileNumber,
                      const std::string& date, const std::string& company) {
  std::string page;
  for (int i = 0; i < 20; ++i) page += "\r\n";
  page += CentredLine(company);
  page += "\r\n";
  page += CentredLine("BOOK OF ACCOUNTS");
  page += "\r\n";
  page += CentredLine("LEDGER " + fileNumber);
  page += CentredLine(date);
  page += "\r\n";
  const std::string period = JournalPeriod(image);
  page += CentredLine(period.empty() ? "NO DATED TRANSACTIONS" : period);
  return page + "\f\r\n";
}

void AddPart(std::string& stream, const std::string& name, const std::string& bytes) {
  stream += "PART\t" + name + "\t" + std::to_string(bytes.size()) + "\n" + bytes;
}

// The company name as stored, without its filling blanks (code page 437).
std::string CompanyName(const LedgerImage& image) {
  if (image.company.RecordsRead() < 1) return "";
  std::string name = CompanyRecord::Decode(image.company.Record(1)).companyName;
  while (!name.empty() && (name.back() == ' ' || name.back() == '\0')) name.pop_back();
  return name;
}

}  // namespace

std::string BookStream(const LedgerImage& image, const std::string& fileNumber,
                       const std::string& date) {
  const std::string company = CompanyName(image);
  const std::string companyUtf8 = Cp437ToUtf8(company);
  std::string stream = "BOOK\t" + (companyUtf8.empty() ? "" : companyUtf8 + ": ") +
                       "BOOK OF LEDGER " + Cp437ToUtf8(fileNumber) + "\t" + companyUtf8 + "\n";
  AddPart(stream, "TITLE PAGE", TitlePage(image, fileNumber, date, company));
  stream += "CONTENTS\n";
  for (GraphKind kind : kEveryGraphKind) {
    const GraphData graph = BuildGraph(image, {kind, date, {}});
    stream += "GRAPH\t" + graph.title + "\n" + WriteGraphText(graph);
  }
  const auto report = [&](ReportKind kind) {
    return HardCopyBytes(image, fileNumber, kind, date).value_or("");
  };
  AddPart(stream, "CHART OF ACCOUNTS", report(ReportKind::Chart));
  AddPart(stream, "GENERAL JOURNAL", report(ReportKind::Journal));
  AddPart(stream, "ACCOUNT ACTIVITY", report(ReportKind::Activity));
  AddPart(stream, "ACCOUNTS SUMMARY", report(ReportKind::Summary));
  // The statements' hard copy is the income statement, a form feed, then the balance sheet:
  // two parts, split where the printer would start the balance sheet's sheet (the line end
  // after the form feed belongs to it).
  const std::string statements = report(ReportKind::Statements);
  std::size_t split = statements.find('\f');
  split = split == std::string::npos ? statements.size() : split + 1;
  if (statements.compare(split, 2, "\r\n") == 0) split += 2;
  AddPart(stream, "INCOME STATEMENT", statements.substr(0, split));
  AddPart(stream, "BALANCE SHEET", statements.substr(split));
  return stream;
}

int RunBook(CommandCall& call) { return RunBook(call, ConverterBeside()); }

int RunBook(CommandCall& call, const std::string& converter) {
  std::string output, paper;
  std::optional<std::string> date;
  const CommandOption options[] = {
      {"output", true,
       [&output](const std::string& value) -> std::string {
         if (value.empty()) return "--output needs a value";
         output = value;
         return "";
       }},
      {"date", true, [&date](const std::string& value) { return TakeDateOption(value, date); }},
      {"paper", true,
       [&paper](const std::string& value) -> std::string {
         std::string name = value;
         for (char& c : name) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
         if (name != "letter" && name != "a4") return "unknown paper " + value + " (letter or a4)";
         paper = name;
         return "";
       }},
  };
  std::vector<std::string> operands;
  if (const std::optional<int> done = call.ReadWords(options, {"FILE_NUMBER"}, operands))
    return *done;
  if (output.empty()) return call.WrongCall("--output FILE.pdf is needed");
  if (GraphFormatOf(output) != "pdf")
    return call.WrongCall("--output " + output + " does not end in .pdf");

  const std::string prefix = call.Prefix();
  std::string fileNumber;
  LedgerImage image;
  if (!call.ReadLedger(operands[0], fileNumber, image)) return kFailed;
  const std::string shown = FileNameOf(fileNumber);
  // The converter renames the finished document over the name: never over a ledger's file.
  if (const std::string refusal = WriteRefusal(call.ops, output, {}, Writing::OverTheName);
      !refusal.empty()) {
    call.err << prefix << "cannot write " << output << ": " << refusal << "; nothing written\n";
    return kFailed;
  }
  std::vector<std::string> words = {"--book"};
  if (!paper.empty()) words.insert(words.end(), {"--paper", paper});
  words.insert(words.end(), {"--output", output[0] == '-' ? "./" + output : output});
  call.out.flush();
  call.err.flush();
  // The book is made while the converter starts.
  return RunConverterOn(
      converter, words, [&] { return BookStream(image, fileNumber, date ? *date : TodaysDate()); },
      call.err, prefix);
}

}  // namespace tallymore
