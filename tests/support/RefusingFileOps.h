// RefusingFileOps is the real file system with one kind of look or change refused: every
// MakeDir, Stat or Access (the one chosen) of a path that holds `part` fails with `error`. It
// counts the calls it refused, so a test can show that the code reached the seam at all
// before it shows what the code made of the refusal.
#pragma once

#include <cerrno>
#include <string>

#include "support/ForwardingFileOps.h"

namespace tallymore::testing {

class RefusingFileOps : public ForwardingFileOps {
 public:
  enum class Call { MakeDir, Stat, Access };

  RefusingFileOps(Call call, int error, std::string part = "")
      : call_(call), error_(error), part_(std::move(part)) {}

  int MakeDir(const std::string& path, mode_t mode) override {
    return Refuses(Call::MakeDir, path) ? Refuse() : ForwardingFileOps::MakeDir(path, mode);
  }
  int Stat(const std::string& path, struct stat& out) override {
    return Refuses(Call::Stat, path) ? Refuse() : ForwardingFileOps::Stat(path, out);
  }
  int Access(const std::string& path, int mode) override {
    return Refuses(Call::Access, path) ? Refuse() : ForwardingFileOps::Access(path, mode);
  }

  int refused() const { return refused_; }

 private:
  bool Refuses(Call call, const std::string& path) const {
    return call == call_ && path.find(part_) != std::string::npos;
  }
  int Refuse() {
    ++refused_;
    errno = error_;
    return -1;
  }

  Call call_;
  int error_;
  std::string part_;
  int refused_ = 0;
};

}  // namespace tallymore::testing
