// SPDX-License-Identifier: MIT
// Texts in heap blocks of exactly their size, so that AddressSanitizer and valgrind see a read past
// them, and random texts to fill them with.
#ifndef QUORBEL_TEST_BUFFERS_H
#define QUORBEL_TEST_BUFFERS_H

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <string_view>

namespace quorbel_test {

// A copy of `text` in a block of exactly its size: no terminator.
inline std::unique_ptr<char[]> exact_view(std::string_view text)
{
    auto copy = std::make_unique<char[]>(text.size());
    if (!text.empty()) {
        std::memcpy(copy.get(), text.data(), text.size());
    }
    return copy;
}

// A copy of `text` and its terminator in a block of exactly that size.
inline std::unique_ptr<char[]> exact_zero_terminated(std::string_view text)
{
    auto copy = std::make_unique<char[]>(text.size() + 1);
    if (!text.empty()) {
        std::memcpy(copy.get(), text.data(), text.size());
    }
    copy[text.size()] = '\0';
    return copy;
}

// The fourteen letters.
inline constexpr std::string_view all_letters = "MDCLXVImdclxvi";
// Pair openers and their partners most of the time, for long runs of would-be pairs.
inline constexpr std::string_view pair_heavy_letters = "IXCixcIXCixcMDLVmdlv";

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

} // namespace quorbel_test

#endif
