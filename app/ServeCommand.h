// The "serve" command: a read-only web view of one ledger in a browser (doc/web.md). The
// command reads its words and checks that the ledger can be read, then becomes the web
// server program, tallymore-web, found beside the running program (storage/ProgramBeside.h):
// only that program links the HTTP library, so the ledger program never loads it. The server
// prints "serving ledger N on http://ADDRESS:PORT/" first, serves until SIGINT or SIGTERM and
// then ends with status 0.
//
//   tallymore serve FILE_NUMBER [--port PORT] [--bind ADDRESS]
#pragma once

#include <string>

#include "books/CommandCall.h"

namespace tallymore {

inline constexpr const char* kWebProgram = "tallymore-web";
inline constexpr int kDefaultWebPort = 8093;

// Runs the command: on success it does not return (the server program takes its place).
int RunServe(CommandCall& call);

// The same with the server program given.
int RunServe(CommandCall& call, const std::string& server);

}  // namespace tallymore
