#include "options/accounts/EstablishChart.h"

#include <optional>
#include <string>

#include "base/ChannelLines.h"
#include "session/FieldReply.h"
#include "storage/Records.h"

namespace tallymore {

namespace {

constexpr const char* kCompanyPrompt = "ENTER COMPANY NAME ";
constexpr const char* kNumberPrompt = "ENTER ACCOUNT NUMBER (EXIT = E)       ";
constexpr const char* kNamePrompt = "ENTER ACCOUNT NAME (EXIT =E)          ";
constexpr const char* kCodePrompt = "ENTER ACCOUNT CODE (A, C, R, L, OR E) ";
constexpr const char* kTooLong = "LENGTH OF ENTRY TOO LONG.  TRY AGAIN";
constexpr const char* kWrongCode = "SOMETHING WRONG WITH ACCOUNT CODE";
constexpr const char* kChartFull = "THE CHART OF ACCOUNTS IS FULL (100 ACCOUNTS)";
static_assert(kMostAccounts == 100, "the message names the most a chart holds");
constexpr const char* kExit = "E";

bool IsAccountCode(const std::string& code) {
  return code == "A" || code == "L" || code == "E" || code == "R" || code == "C";
}

// Asks until the reply is "E" (nothing returned) or at most `width` characters long.
std::optional<std::string> AskNumberOrName(Session& session, const char* prompt,
                                           std::size_t width) {
  std::string reply = AskField(session, {prompt, width, kTooLong, kExit});
  if (reply == kExit) return std::nullopt;
  return reply;
}

std::string AskCode(Session& session) {
  for (;;) {
    std::string code = session.console.AskText(kCodePrompt, false);
    if (IsAccountCode(code)) return code;
    session.screen().BlankLine();
    session.screen().Line(kWrongCode);
  }
}

void ShowEntry(Channel& screen, const AccountRecord& entry) {
  screen.BlankLine();
  screen.Line("IS THE FOLLOWING CORRECT (Y OR N)?");
  screen.BlankLine();
  LineOf(screen, {"ACCOUNT NUMBER =    ", entry.accountNumber});
  LineOf(screen, {"ACCOUNT NAME =      ", entry.accountName});
  LineOf(screen, {"ACCOUNT CODE =      ", entry.accountType});
}

}  // namespace

Reentry EstablishChartOfAccounts(Session& session) {
  long sequence = 0;
  session.console.ClearScreen();

  // The name is written at once; the last transaction number goes back as it was read.
  CompanyRecord company = session.company;
  company.companyName = session.console.AskText(kCompanyPrompt, false);
  session.files.WriteCompany(company);

  for (;;) {
    AccountRecord entry;
    std::optional<std::string> number =
        AskNumberOrName(session, kNumberPrompt, AccountRecord::kNumberWidth);
    if (!number) return Reentry::CycleStart;
    entry.accountNumber = *number;
    std::optional<std::string> name =
        AskNumberOrName(session, kNamePrompt, AccountRecord::kNameWidth);
    if (!name) return Reentry::CycleStart;
    entry.accountName = *name;
    // Here "E" is the expense type, not an exit.
    entry.accountType = AskCode(session);

    ShowEntry(session.screen(), entry);
    const std::string confirm = session.console.AskText("", true);
    if (confirm == "N") continue;  // discarded; the sequence number is not used up
    if (confirm == kExit) return Reentry::CycleStart;

    session.files.WriteAccount(++sequence, entry);
    if (sequence == kMostAccounts) {
      // Records beyond it would never be loaded, listed or found.
      session.screen().Line(kChartFull);
      return Reentry::CycleStart;
    }
  }
}

}  // namespace tallymore
