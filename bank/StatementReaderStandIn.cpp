// Stands in for the CSV reader until it is built: every statement is refused as unreadable.
#include "bank/Statement.h"

namespace tallymore {

bool ReadStatement(FileOps&, const std::string& csvPath, const std::string&, Statement& out,
                   std::string& error) {
  out = Statement{};
  error = "cannot read " + csvPath + ": the CSV reader is not built";
  return false;
}

}  // namespace tallymore
