#include "options/accounts/ChangeAccount.h"

#include <algorithm>
#include <string>

#include "base/ChannelLines.h"
#include "base/NumberForms.h"
#include "session/FieldReply.h"
#include "storage/LedgerFiles.h"
#include "storage/Records.h"

namespace tallymore {

namespace {

// 89 characters: it wraps, and the reply is typed on the second row.
constexpr const char* kSequencePrompt =
    "SEQUENCE NUMBER OF ACCOUNT TO CHANGE OR NEXT SEQUENCE NUMBER TO ADD AN ACCOUNT (EXIT = E)";
constexpr const char* kNoSuchSequence = "NO SUCH SEQUENCE NUMBER.  TRY AGAIN";
// Replies longer than their fields get the messages establishing the chart gives them.
constexpr const char* kTooLong = "LENGTH OF ENTRY TOO LONG.  TRY AGAIN";
constexpr const char* kWrongCode = "SOMETHING WRONG WITH ACCOUNT CODE";

// Asks for the sequence number of the account to show. Nothing when the reply is "E".
// A number that names no record gets a message and the prompt again; so does one past the
// next free sequence number (a write there would leave a gap of records nobody typed) or
// past kMostAccounts (an account there would never be loaded).
std::optional<long> AskSequence(Session& session) {
  for (;;) {
    const std::string reply = session.console.AskText(kSequencePrompt, false);
    if (reply == "E") return std::nullopt;
    const std::optional<long> n = RecordNumberOf(NumericValue(reply));
    if (!n) {
      session.screen().Line(kNoSuchSequence);
      continue;
    }
    const long nextFree = session.files.RecordCount(LedgerFile::Accounts) + 1;
    const long largest = std::min(nextFree, kMostAccounts);
    if (*n > largest) {
      session.screen().Line("SEQUENCE NUMBER MUST BE 1 TO " + std::to_string(largest) +
                            ".  TRY AGAIN");
      continue;
    }
    return n;
  }
}

// The stored record: each value right after its label.
void ShowStored(Channel& screen, const AccountRecord& account) {
  screen.Line("PRESENTLY THIS ACCOUNT IS LISTED AS");
  screen.BlankLine();
  screen.WriteText("ACCOUNT NUMBER ");
  screen.WriteText(account.accountNumber);
  screen.NextZone();
  screen.Line(account.accountName);
  LineOf(screen, {"TYPE =         ", account.accountType});
  screen.BlankLine();
}

// The replacement values: each value in the next print zone.
void ShowReplacement(Channel& screen, const AccountRecord& account) {
  screen.BlankLine();
  screen.WriteText("ACCOUNT NUMBER ");
  screen.NextZone();
  screen.WriteText(account.accountNumber);
  screen.NextZone();
  screen.Line(account.accountName);
  screen.WriteText("TYPE = ");
  screen.NextZone();
  screen.Line(account.accountType);
  screen.BlankLine();
}

Reentry Leave(Session& session) {
  session.console.ClearScreen();
  return Reentry::CycleStart;
}

}  // namespace

Reentry ChangeOrAddAccount(Session& session) {
  Console& console = session.console;
  console.ClearScreen();
  for (;;) {
    const std::optional<long> n = AskSequence(session);
    if (!n) return Leave(session);
    AccountRecord stored;
    // The next free one shows as a zero record, also when a part record stands there.
    if (!session.files.ReadAccount(*n, stored)) stored = AccountRecord::Decode(RecordBytes{});
    ShowStored(session.screen(), stored);
    if (console.AskText("IS THIS CORRECT (Y OR N)", true) == "Y") return Leave(session);

    // Taken as typed when they fit, so that the confirmed account is the one stored: "E" is an
    // ordinary value here.
    console.ClearScreen();
    AccountRecord replacement;
    replacement.accountNumber = AskField(
        session, {"ENTER NEW ACCOUNT NUMBER              ", AccountRecord::kNumberWidth, kTooLong});
    replacement.accountName = AskField(
        session, {"ENTER NEW ACCOUNT NAME                ", AccountRecord::kNameWidth, kTooLong});
    // The type gets the message of a wrong account code, after a one-blank line, as in
    // establishing the chart.
    replacement.accountType =
        AskField(session, {"ENTER ACCOUNT TYPE (A ,C, R, L, OR E) ", AccountRecord::kTypeWidth,
                           kWrongCode, nullptr, /*blankLineFirst=*/true});
    ShowReplacement(session.screen(), replacement);

    const std::string confirm = console.AskText("IS THIS CORRECT (E=EXIT)", true);
    if (confirm == "E" || confirm == "N") return Leave(session);
    session.files.WriteAccount(*n, replacement);

    if (console.AskText("ARE THERE MORE ENTRIES (Y OR N)", true) == "N") return Leave(session);
  }
}

}  // namespace tallymore
