/*
 * Checks the words and the ledger while errors can still be reported as the command's own, then
 * replaces the process with the web server. The server gets the file number, port and address as
 * plain arguments, so none of the state built here reaches it.
 */
#include "app/ServeCommand.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "books/ExitStatus.h"
#include "books/LedgerImage.h"
#include "storage/FileNumber.h"
#include "storage/ProgramBeside.h"

namespace tallymore {

int RunServe(CommandCall& call) { return RunServe(call, ProgramBeside(kWebProgram)); }

int RunServe(CommandCall& call, const std::string& server) {
  std::string port = std::to_string(kDefaultWebPort), bind = "127.0.0.1";
  const CommandOption options[] = {
      {"port", true,
       [&port](const std::string& value) -> std::string {
         // The length and digit tests come first so that std::stol can neither throw nor overflow:
         // "65535" passes, "65536" fails the last test, "123456" the length.
         if (value.empty() || value.size() > 5 ||
             value.find_first_not_of("0123456789") != std::string::npos || std::stol(value) > 65535)
           return "--port takes a number from 0 to 65535";
         port = value;
         return "";
       }},
      {"bind", true,
       [&bind](const std::string& value) -> std::string {
         if (value.empty()) return "--bind needs an address";
         bind = value;
         return "";
       }},
  };
  std::vector<std::string> operands;
  if (const std::optional<int> done = call.ReadWords(options, {"FILE_NUMBER"}, operands))
    return *done;
  std::string fileNumber;
  LedgerImage image;
  if (!call.ReadLedger(operands[0], fileNumber, image)) return kFailed;
  const std::string prefix = call.Prefix();
  // execv discards unwritten stream buffers, so they are flushed first.
  call.out.flush();
  call.err.flush();
  std::vector<std::string> words = {server, fileNumber, port, bind};
  std::vector<char*> argv;
  // These pointers reach into `words`, which must stay unchanged until execv.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  // The server takes this process's place, so Ctrl-C and SIGTERM reach it alone.
  ::execv(server.c_str(), argv.data());
  // Reached only when execv failed.
  call.err << prefix << "cannot start " << kWebProgram << ": " << std::strerror(errno) << "\n";
  return kFailed;
}

}  // namespace tallymore
