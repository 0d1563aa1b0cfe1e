/*
 * Reads the system clock in the local time zone, so the date changes at local midnight.
 */
#include "books/TodaysDate.h"

#include <ctime>

namespace tallymore {

std::string TodaysDate() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%m/%d/%y", &local);
  return text;
}

}  // namespace tallymore
