// The pager of the command-line reports, chosen and run as git does: when standard output is
// a terminal, the text goes through the command in PAGER, or "less" when PAGER is not set;
// PAGER empty or "cat" means no pager. The command is run by /bin/sh, so PAGER may hold
// options ("less -S"); LESS is set to FRX and LV to -c when they are not set, so that a text
// shorter than the screen is shown without waiting and without clearing the screen.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tallymore {

// The pager command, or nothing for no pager.
std::optional<std::string> PagerCommand(bool outputIsTerminal, const char* pagerVariable);

// Hands `text` to the command on its standard input and waits for it to end; the command's
// standard output is this program's. Quitting the pager before the end of the text is no
// fault. A pager that cannot be started, or that ends with any status but 0 (the shell's 127
// for a command it cannot find among them), has failed: false, with `error` naming the pager
// and how it ended ("the pager "false" failed: exited with status 1").
bool ShowThroughPager(const std::string& command, std::string_view text, std::string& error);

}  // namespace tallymore
