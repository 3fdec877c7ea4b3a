/*
 * Makes a new account's default name from the first eight characters of its id, hyphens skipped.
 */
#include "services/scores/display_name.h"

namespace eatery::scores {

std::string DefaultDisplayName(std::string_view accountId) {
  std::string digits;
  for (char c : accountId) {
    if (c != '-') digits += c;
    if (digits.size() == 8) break;
  }
  return "Player-" + digits;
}

}  // namespace eatery::scores
