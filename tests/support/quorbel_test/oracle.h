// SPDX-License-Identifier: MIT
// The oracles of the tests, the fuzzers and the benchmarks, written apart from the library: the
// lenient reading letter by letter as the command's documentation states it, and the standard way of
// writing 1 to 3,999.
#ifndef QUORBEL_TEST_ORACLE_H
#define QUORBEL_TEST_ORACLE_H

#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <quorbel/quorbel.h>

namespace quorbel_test {

// The lenient reading: each letter adds its value, except that C before M or D, X before C or L and
// I before X or V, taken greedily from the left, add the pair's value. The error is the first byte
// that is no letter.
inline quorbel::numeral_reading lenient_reading(std::string_view text)
{
    const auto value = [](char letter) -> std::int64_t {
        switch (letter | 0x20) {
        case 'm': return 1000;
        case 'd': return 500;
        case 'c': return 100;
        case 'l': return 50;
        case 'x': return 10;
        case 'v': return 5;
        case 'i': return 1;
        default: return 0;
        }
    };
    std::int64_t total = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const std::int64_t here = value(text[at]);
        const std::int64_t next = at + 1 < text.size() ? value(text[at + 1]) : 0;
        if (here == 0) {
            return {0, quorbel::numeral_errc::invalid_character, at};
        }
        const bool pair = (here == 1 || here == 10 || here == 100) && (next == 5 * here || next == 10 * here);
        total += pair ? next - here : here;
        at += pair ? 1 : 0;
    }
    return {total, quorbel::numeral_errc::none, text.size()};
}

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

// The longest start of `text` that is a standard numeral, by looking each start up in the set.
inline std::size_t longest_standard_start(std::string_view text)
{
    std::string capitals(text);
    for (char& c : capitals) {
        if (std::string_view("mdclxvi").find(c) != std::string_view::npos) {
            c = static_cast<char>(c & ~0x20);
        }
    }
    for (std::size_t length = capitals.size(); length > 0; --length) {
        if (quorbel_test::standard_forms().numerals.count(capitals.substr(0, length)) != 0) {
            return length;
        }
    }
    return 0;
}

// The numerals of `text` as a plain loop over its words sees them: a word is a run of word bytes,
// and it is a numeral when it is all letters (with overlines, in the vinculum reading) that read whole.
// A word byte is an ASCII letter or digit or '_', or a byte of a UTF-8 character that is a letter, a
// mark or a number, or a byte of no well-formed character; the text is walked character by character
// from its start. (Which code points are letters, marks and numbers is the library's table, checked
// against Python's in word_boundaries_test.cpp.)
inline std::vector<quorbel::found_numeral> numerals_by_words(std::string_view text,
                                                             const quorbel::find_options& options)
{
    std::vector<bool> is_word(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const auto b = static_cast<unsigned char>(text[at]);
        if (b < 0x80) {
            is_word[at++] =
                b == '_' || (b >= '0' && b <= '9') || (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z');
            continue;
        }
        const auto character = quorbel::detail::utf8_character_at(text, at);
        const bool word = character.length == 0 || quorbel::detail::is_word_code_point(character.code_point);
        for (std::size_t n = 0; n < (character.length == 0 ? 1 : character.length); ++n) {
            is_word[at++] = word;
        }
    }
    const auto word_byte = [&](std::size_t at) { return bool(is_word[at]); };
    std::vector<quorbel::found_numeral> found;
    for (std::size_t at = 0; at < text.size();) {
        if (!word_byte(at)) {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < text.size() && word_byte(end)) {
            ++end;
        }
        std::string word(text.substr(at, end - at));
        std::string letters;
        for (std::size_t k = 0; k < word.size(); ++k) {
            if (options.how == quorbel::reading::vinculum && word.compare(k, 2, "\xCC\x85") == 0 && k > 0) {
                ++k;
                continue;
            }
            letters += word[k];
        }
        const bool only_letters = letters.find_first_not_of("MDCLXVImdclxvi") == std::string::npos;
        const bool capitals = letters.find_first_of("mdclxvi") == std::string::npos;
        const auto value = quorbel::read_numeral(word, options.how);
        if (only_letters && value && (capitals || !options.capitals_only) &&
            (letters.size() >= 2 || !options.skip_single_letters)) {
            found.push_back({at, end - at, value.value});
        }
        at = end;
    }
    return found;
}

} // namespace quorbel_test

#endif // QUORBEL_TEST_ORACLE_H
