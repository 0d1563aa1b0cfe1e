// Fuzzes the text-reply rules with arbitrary replies of up to 255 bytes: InterpretTextReply
// must take or refuse every one, and what it takes is a piece of the reply as typed. An
// unquoted reply loses only its leading blanks, tabs and line feeds and its trailing blanks,
// so reading the result again gives it back unchanged; one with a comma is refused.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/Replies.h"
#include "fuzz/FuzzSupport.h"

using namespace tallymore;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view reply =
      std::string_view(reinterpret_cast<const char*>(data), size).substr(0, kMaxReplyLength);
  const std::optional<std::string> text = InterpretTextReply(reply);

  const std::size_t start = reply.find_first_not_of(" \t\n");
  const bool quoted = start != std::string_view::npos && reply[start] == '"';
  if (!quoted && reply.find(',') != std::string_view::npos) {
    FUZZ_CHECK(!text.has_value(), *text);
    return 0;
  }
  if (!text) {
    // Only a quoted reply with more than blanks after its closing quote is refused.
    FUZZ_CHECK(quoted, std::string(reply));
    const std::size_t close = reply.find('"', start + 1);
    FUZZ_CHECK(close != std::string_view::npos &&
                   reply.find_first_not_of(' ', close + 1) != std::string_view::npos,
               std::string(reply));
    return 0;
  }
  FUZZ_CHECK(text->size() <= reply.size(), *text);
  FUZZ_CHECK(reply.find(*text) != std::string_view::npos, *text);
  if (quoted) {
    FUZZ_CHECK(text->find('"') == std::string::npos, *text);
    return 0;
  }
  FUZZ_CHECK(text->empty() || (text->front() != ' ' && text->front() != '\t' &&
                               text->front() != '\n' && text->back() != ' '),
             *text);
  FUZZ_CHECK(InterpretTextReply(*text) == text, *text);
  return 0;
}
