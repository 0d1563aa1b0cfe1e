/*
 * Settles which rules file goes with a CSV file, confirms that both can be found, and then has the
 * statement read. Each failure becomes an exit status for the command, while an empty result lets
 * it go on.
 */
#include "bank/StatementFiles.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "books/ExitStatus.h"
#include "storage/Records.h"

namespace tallymore {

// The returned option keeps a reference to `call`, which must therefore outlive it.
CommandOption RulesOption(StatementCall& call) {
  return {"rules", true, [&call](const std::string& value) -> std::string {
            if (value.empty()) return "--rules needs a rules file";
            call.rulesPath = value;
            return "";
          }};
}

std::string RulesPathOf(const StatementCall& call) {
  return call.rulesPath.empty() ? call.csvPath + ".rules" : call.rulesPath;
}

std::optional<int> ReadStatementFiles(CommandCall& call, const StatementCall& files,
                                      Statement& out) {
  const std::string rules = RulesPathOf(files);
  for (const auto& [path, what] :
       {std::pair{files.csvPath, "the CSV file"}, std::pair{rules, "the rules file"}}) {
    struct stat status;
    if (call.ops.Stat(path, status) != 0) {
      // Saved at once, because building the message may change errno.
      const int error = errno;
      return call.WrongCall(std::string(what) + " " + path +
                            " cannot be read: " + std::strerror(error));
    }
  }
  std::string error;
  // No statement of more rows than a journal holds can be imported or reconciled whole.
  if (!ReadStatement(call.ops, files.csvPath, rules, out, error,
                     static_cast<std::size_t>(kMostTransactions))) {
    call.err << call.Prefix() << error << "\n";
    return kFailed;
  }
  return std::nullopt;
}

}  // namespace tallymore
