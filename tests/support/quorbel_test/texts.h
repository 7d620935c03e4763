// SPDX-License-Identifier: MIT
// Texts for the tests, the benchmarks and the fuzzers: every text over a few symbols, random texts,
// the lengths worth reading, and small letters.
#ifndef QUORBEL_TEST_TEXTS_H
#define QUORBEL_TEST_TEXTS_H

#include <cstddef>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace quorbel_test {

// The fourteen letters.
inline constexpr std::string_view all_letters = "MDCLXVImdclxvi";
// Pair openers and their partners most of the time, for long runs of would-be pairs.
inline constexpr std::string_view pair_heavy_letters = "IXCixcIXCixcMDLVmdlv";

// Calls `visit` with every text of `shortest` to `longest` of `symbols`, shorter ones first, each
// length counted like an odometer whose first wheel turns fastest.
template <typename Visit>
void for_each_text(std::string_view symbols, std::size_t shortest, std::size_t longest, Visit visit)
{
    for (std::size_t length = shortest; length <= longest; ++length) {
        std::vector<std::size_t> digits(length, 0);
        std::string text(length, symbols.empty() ? ' ' : symbols[0]);
        for (bool more = true; more;) {
            visit(static_cast<const std::string&>(text));
            more = false;
            for (std::size_t n = 0; n < length && !more; ++n) {
                more = ++digits[n] < symbols.size();
                digits[n] = more ? digits[n] : 0;
                text[n] = symbols[digits[n]];
            }
        }
    }
}

// `length` bytes drawn from `alphabet`.
inline std::string random_text(std::size_t length, std::string_view alphabet, std::mt19937_64& random)
{
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::string text(length, ' ');
    for (char& c : text) {
        c = alphabet[pick(random)];
    }
    return text;
}

// Every length from 0 to `up_to`, then the lengths around a page and a few long ones.
inline std::vector<std::size_t> lengths_up_to(std::size_t up_to)
{
    std::vector<std::size_t> all;
    for (std::size_t length = 0; length <= up_to; ++length) {
        all.push_back(length);
    }
    for (const std::size_t length : {1000U, 4095U, 4096U, 4097U, 16384U, 70001U}) {
        all.push_back(length);
    }
    return all;
}

// `text` with A to Z in small letters.
inline std::string to_lower(std::string text)
{
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c | 0x20);
        }
    }
    return text;
}

} // namespace quorbel_test

#endif
