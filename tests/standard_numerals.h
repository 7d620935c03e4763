// SPDX-License-Identifier: MIT
// The standard way of writing 1 to 3999 in Roman numerals, built independently of the scanner: the
// oracle of the tests, and the short-numeral load of the benchmarks.
#ifndef QUORBEL_TESTS_STANDARD_NUMERALS_H
#define QUORBEL_TESTS_STANDARD_NUMERALS_H

#include <string>

namespace quorbel_test {

inline std::string to_roman(int number)
{
    static constexpr struct {
        int value;
        const char* letters;
    } places[] = {{1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"},
                  {40, "XL"},  {10, "X"},   {9, "IX"},  {5, "V"},    {4, "IV"},  {1, "I"}};
    std::string roman;
    for (const auto& place : places) {
        for (; number >= place.value; number -= place.value) {
            roman += place.letters;
        }
    }
    return roman;
}

// 4,000 to 3,999,999 with the thousands overlined (U+0305 after each of their letters), the rest as
// above: 4,000 is I̅V̅, 1,994,000 is M̅C̅M̅X̅C̅I̅V̅.
inline std::string to_roman_vinculum(int number)
{
    if (number < 4000) {
        return to_roman(number);
    }
    std::string roman;
    for (const char letter : to_roman(number / 1000)) {
        roman += letter;
        roman += "\xCC\x85";
    }
    return roman + to_roman(number % 1000);
}

} // namespace quorbel_test

#endif
