/*
 * Starts the converter as a child process, feeds it one text through a pipe and turns the way it
 * ended into a command status. The overload that takes a finished string wraps it in a function
 * and calls the other, which does the work. SIGPIPE is ignored from before the start until the
 * child has been waited for, then its previous handling is restored.
 */
#include "drawings/ConverterRun.h"

#include <csignal>
#include <cstring>

#include "books/ExitStatus.h"
#include "pdf/Converter.h"
#include "storage/ChildProcess.h"
#include "storage/ProgramBeside.h"
#include "storage/WholeFileIo.h"

namespace tallymore {

std::string ConverterBeside() { return ProgramBeside(kConverterProgram); }

int RunConverterOn(const std::string& converter, const std::vector<std::string>& words,
                   const std::string& input, std::ostream& err, const std::string& prefix) {
  return RunConverterOn(
      converter, words, [&input] { return input; }, err, prefix);
}

int RunConverterOn(const std::string& converter, const std::vector<std::string>& words,
                   const std::function<std::string()>& makeInput, std::ostream& err,
                   const std::string& prefix) {
  ChildCommand command;
  command.words = {converter};
  command.words.insert(command.words.end(), words.begin(), words.end());
  command.input = ChildStream::Pipe();
  // A converter that ends early closes the pipe; the write then fails with EPIPE, not a
  // signal, and the converter's own status says why.
  struct sigaction ignore {
  }, previous{};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGPIPE, &ignore, &previous);
  ChildProcess child;
  const int error = child.Start(command);
  ExitStatus status = ExitStatus::Unseen();
  if (error == 0) {
    // makeInput runs only once the child has started, so a failed start costs no drawing work.
    WriteWhole(RealFileOps(), child.input(), makeInput());
    // Closed before the wait: a converter that reads to the end of its input would otherwise never
    // see that end, and both sides would wait.
    child.CloseInput();
    status = child.Wait();
  }
  ::sigaction(SIGPIPE, &previous, nullptr);
  if (error != 0) {
    err << prefix << "cannot start " << (converter.empty() ? kConverterProgram : converter) << ": "
        << std::strerror(error) << "\n";
    return kFailed;
  }
  // An end without an exit code, such as by a signal, is reported here, as the converter may have
  // had no chance to say anything.
  if (!status.Exited()) {
    err << prefix << kConverterProgram << ": " << status.Text() << "\n";
    return kFailed;
  }
  if (status.code() == kConverted) return kDone;
  return status.code() == kConverterWrongArguments ? kWrongCall : kFailed;
}

}  // namespace tallymore
