// SPDX-License-Identifier: MIT
// The standard way of writing 1 to 3999 in Roman numerals, built independently of the scanner: the
// oracle of the tests and the fuzzer, and the short-numeral load of the benchmarks.
#ifndef QUORBEL_TESTS_STANDARD_NUMERALS_H
#define QUORBEL_TESTS_STANDARD_NUMERALS_H

#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include <quorbel/quorbel.h>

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

// The standard numerals by their text, and every start of one: what the standard reading must accept,
// and where it must refuse a text (after its longest start in `starts`).
struct StandardForms {
    std::unordered_map<std::string, int> numerals;
    std::unordered_set<std::string> starts;
};

inline const StandardForms& standard_forms()
{
    static const StandardForms forms = [] {
        StandardForms all;
        for (int number = 1; number <= 3999; ++number) {
            const std::string roman = to_roman(number);
            all.numerals.emplace(roman, number);
            for (std::size_t length = 0; length <= roman.size(); ++length) {
                all.starts.insert(roman.substr(0, length));
            }
        }
        return all;
    }();
    return forms;
}

// What the standard reading must give for `text`: the numeral's value, or the error after the longest
// start of a standard numeral, not_standard or, where a byte that is no letter stands, invalid_character.
inline quorbel::numeral_reading expected_standard_reading(std::string_view text)
{
    const auto is_letter = [](char byte) {
        return byte != '\0' && std::strchr("MDCLXVImdclxvi", byte) != nullptr;
    };
    std::string capitals(text);
    for (char& c : capitals) {
        if (is_letter(c)) {
            c = static_cast<char>(c & ~0x20);
        }
    }
    const StandardForms& forms = standard_forms();
    if (const auto found = forms.numerals.find(capitals); found != forms.numerals.end()) {
        return {found->second, quorbel::numeral_errc::none, text.size()};
    }
    std::size_t start = 0;
    while (start < capitals.size() && forms.starts.count(capitals.substr(0, start + 1)) != 0) {
        ++start;
    }
    const bool invalid = start < text.size() && !is_letter(text[start]);
    return {0, invalid ? quorbel::numeral_errc::invalid_character : quorbel::numeral_errc::not_standard,
            start};
}

} // namespace quorbel_test

#endif
