// SPDX-License-Identifier: MIT
// What the command writes, letter for letter, as its users' scripts match it.
#ifndef QUORBEL_TEST_COMMAND_TEXTS_H
#define QUORBEL_TEST_COMMAND_TEXTS_H

#include <string_view>

namespace quorbel_test {

inline constexpr std::string_view usage_text = "Useage: quorbel roman numeral [roman numeral...]\n";
inline constexpr std::string_view complaint_text =
    "All Characters must be 'M', 'D', 'C', 'L', 'X', 'V', or 'I'\n";

} // namespace quorbel_test

#endif
