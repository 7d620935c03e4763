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

} // namespace quorbel_test

#endif
