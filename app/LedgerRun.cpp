#include "app/LedgerRun.h"

#include <optional>
#include <string>
#include <string_view>

#include "app/MenuCycle.h"
#include "app/SignOn.h"
#include "app/TranscriptPlaces.h"
#include "base/RunEnded.h"
#include "console/Console.h"
#include "console/LineTerminal.h"
#include "session/Session.h"

namespace tallymore {

int RunLedgerOn(Terminal& terminal, PrinterSink& sink, JobLabel& label, LedgerFiles& files,
                std::size_t heldPrinterBytes) {
  Console console(terminal);
  PrinterChannel printer(sink, &label);
  std::optional<TranscriptPlaces> places;
  if (auto* transcript = dynamic_cast<LineTerminal*>(&terminal);
      transcript != nullptr && heldPrinterBytes > 0) {
    places.emplace(console.screen(), *transcript);
    printer.HoldLines(heldPrinterBytes, &*places);
  }
  Session session(console, printer, files);
  console.BeforeEachKey([&printer] { printer.Flush(); });

  std::optional<RunEnded> ended;
  try {
    SignOn(session);
    RunMenuCycle(session);
    printer.EndJob();
  } catch (const RunEnded& end) {
    ended = end;
  }
  if (!ended) {
    console.Show();
    return 0;
  }
  // The lines the printer still holds were printed before the run ended.
  try {
    printer.Flush();
  } catch (const RunEnded& fault) {
    ended = fault;
  }
  console.screen().LineEnd();
  // Each line of the message (a printer fault has its reason on a second) gets a row.
  std::string_view message = ended->what();
  for (std::size_t end; (end = message.find('\n')) != std::string_view::npos;
       message.remove_prefix(end + 1)) {
    console.channel().Line(message.substr(0, end));
  }
  console.channel().Line(message);
  try {
    files.Close();
  } catch (const RunEnded& closing) {
    console.channel().Line(closing.what());
  }
  // After a break the last job gets only a moment to finish, not the full time limit.
  if (std::string_view(ended->what()) == kBreakMessage) sink.SetBreakCheck([] { return true; });
  console.Show();  // the message shows while the printer finishes
  try {
    printer.EndJob();
  } catch (const RunEnded&) {
    // The printer already failed; the run ends on the first fault.
  }
  console.Show();
  return ended->exitStatus();
}

}  // namespace tallymore
