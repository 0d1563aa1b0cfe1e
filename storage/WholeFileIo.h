// Whole reads and writes over the FileOps seam. A transfer that the system cuts short is
// continued until every byte has moved, so callers see either all of it done or a failure
// with errno set and the count that did move; a read stops at the end of the file or at the
// limit the caller gives, so no file costs more memory than its format can use.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "storage/FileOps.h"

namespace tallymore {

// Writes all of `bytes` at the file position. True when every byte is written; false with
// errno set otherwise (a write that takes nothing without an error counts as ENOSPC).
// `*written` (when given) receives the count written either way.
bool WriteWhole(FileOps& ops, int fd, std::string_view bytes, std::size_t* written = nullptr);

// The same at `offset`, for files addressed by record.
bool PWriteWhole(FileOps& ops, int fd, std::string_view bytes, off_t offset,
                 std::size_t* written = nullptr);

// Reads from `offset` to the end of the file, or up to `limit` bytes, into `out`. True at the
// end of the file or the limit; false with errno set on a read error (`out` then holds what
// was read). `size` is the file's size when the caller knows it (-1 when not): `out` is then
// made that long at once, one byte more to see the end, so a file that keeps its size is read
// into one buffer of its length and never copied as it grows. A file that grows meanwhile is
// read on to its new end all the same.
bool ReadWhole(FileOps& ops, int fd, std::string& out, std::size_t limit, off_t offset = 0,
               off_t size = -1);

}  // namespace tallymore
