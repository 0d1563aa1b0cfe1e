// ConverterRun hands a graph or a book to the converter program (tallymore-pdf, found beside
// this program), which draws it with cairo, so that the ledger program itself never loads
// cairo: the converter's words, the text on its standard input, its messages on our standard
// error, and its status turned into the command's (books/ExitStatus.h).
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace tallymore {

// The converter installed beside the running program.
std::string ConverterBeside();

// Runs `converter` with `words` and `input` on its standard input; kDone when it wrote the
// document, kWrongCall when it took the words for a wrong call, kFailed for anything else
// (the reason on `err`, after `prefix` when it is this program's).
int RunConverterOn(const std::string& converter, const std::vector<std::string>& words,
                   const std::string& input, std::ostream& err, const std::string& prefix);

// As above, the input made by `makeInput` once the converter is started, so that the
// converter's own start (loading its libraries) goes on while the input is made.
int RunConverterOn(const std::string& converter, const std::vector<std::string>& words,
                   const std::function<std::string()>& makeInput, std::ostream& err,
                   const std::string& prefix);

}  // namespace tallymore
