// ProgramBeside finds another program of the same build or installation as the running one,
// never a stranger found on the PATH. The running program is found through the link
// /proc/self/exe. An installation keeps the programs that only other programs run out of the
// PATH, in the folder TALLYMORE_LIBEXECDIR names relative to the running program's folder
// (../libexec/tallymore from bin/); a build folder holds them beside the running program.
#pragma once

#include <string>

#include "storage/FileOps.h"

namespace tallymore {

// The path of `name` for the running program: the installation's place for it when a program
// that can be run is there, the running program's own folder otherwise; empty when the system
// does not say where the running program is.
std::string ProgramBeside(const std::string& name, FileOps& ops = RealFileOps());

// The same for a running program at `self` (an absolute path).
std::string ProgramBesideOf(const std::string& self, const std::string& name, FileOps& ops);

}  // namespace tallymore
