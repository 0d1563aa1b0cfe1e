/*
 * Walks the words once, left to right, pairing each valued option with what follows its "=" or
 * with the next word.
 */
#include "books/CommandWords.h"

#include <algorithm>

namespace tallymore {

bool SplitCommandWords(const std::vector<std::string>& args,
                       std::initializer_list<std::string_view> valued,
                       std::vector<CommandWord>& out, std::string& error) {
  out.clear();
  for (std::size_t i = 0; i < args.size(); ++i) {
    CommandWord w{args[i], args[i], std::nullopt};
    // Only the first "=" splits, and "--date=" gives an empty value, which counts as given.
    if (const auto eq = w.word.find('='); w.word.starts_with("--") && eq != std::string::npos) {
      w.value = w.word.substr(eq + 1);
      w.word.resize(eq);
    }
    const bool takesValue = std::find(valued.begin(), valued.end(), w.word) != valued.end();
    if (takesValue && !w.value) {
      if (i + 1 >= args.size()) {
        error = w.word + " needs a value";
        return false;
      }
      // Taken even if it begins with "--"; the step keeps it from being read again.
      w.value = args[++i];
    }
    out.push_back(std::move(w));
  }
  return true;
}

}  // namespace tallymore
