#include "app/MenuCycle.h"

namespace tallymore {

std::optional<OptionProcedure> FindOption(int choice) {
  switch (choice) {
    default:
      return std::nullopt;
  }
}

}  // namespace tallymore
