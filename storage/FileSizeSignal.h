// A file size limit (ulimit -f) makes the system send SIGXFSZ to a program whose write would
// pass it, and that signal ends the program on the spot, in the middle of whatever it was
// writing. With the signal ignored the write fails with EFBIG instead, like a full disk: every
// program and command here ignores it, so such a write is reported, what it had written is
// undone or removed, and the exit status says that nothing was written.
#pragma once

namespace tallymore {

// Ignores SIGXFSZ for the rest of the process (and the programs it starts).
void IgnoreFileSizeSignal();

}  // namespace tallymore
