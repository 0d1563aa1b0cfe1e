// The pager of the command-line outputs that are read a screen at a time (report, history),
// chosen as Debian's policy says: when standard output is a terminal, the text goes through
// the command in PAGER; when PAGER is not set, through "pager" (the system's choice of pager),
// or "less" where there is no "pager", or straight to the terminal where there is neither.
// PAGER empty or "cat" means no pager. The command is run by /bin/sh, so PAGER may hold
// options ("less -S"); LESS is set to FRX and LV to -c when they are not set, so that a text
// shorter than the screen is shown without waiting and without clearing the screen.
#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "storage/FileOps.h"

namespace tallymore {

// Whether a program of that name is found on the PATH, as the shell would find it.
using ProgramFinder = std::function<bool(const std::string& name)>;

// The pager command, or nothing for no pager. `installed` says whether "pager" and "less"
// are there.
std::optional<std::string> PagerCommand(bool outputIsTerminal, const char* pagerVariable,
                                        const ProgramFinder& installed);

// The finder of the PATH in the environment (/bin:/usr/bin when it is not set): a program
// that can be run, looked up through `ops`.
ProgramFinder ProgramsOnPath(FileOps& ops);

// Hands `text` to the command on its standard input and waits for it to end; the command's
// standard output is this program's. Quitting the pager before the end of the text is no
// fault. A pager that cannot be started, or that ends with any status but 0 (the shell's 127
// for a command it cannot find among them), has failed: false, with `error` naming the pager
// and how it ended ("the pager "false" failed: exited with status 1").
bool ShowThroughPager(const std::string& command, std::string_view text, std::string& error);

}  // namespace tallymore
