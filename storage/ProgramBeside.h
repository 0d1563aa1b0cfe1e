// ProgramBeside finds a program installed in the same folder as the running one, through the
// link /proc/self/exe, so that one program of the project runs another one of the same build
// or installation, never a stranger found on the PATH.
#pragma once

#include <string>

namespace tallymore {

// The path of `name` in the running program's folder; empty when the system does not say
// where the running program is.
std::string ProgramBeside(const std::string& name);

}  // namespace tallymore
