// SPDX-License-Identifier: MIT
// The portable implementation: the readings of the header, one byte at a time, with the lenient reading
// table-driven and a block at a time. It is the one taken where no other can run, and the tests hold it,
// as every other, to the oracles.
#include "compiler.h"
#include "implementation.h"
#include "letter_words.h"

namespace quorbel::detail {
namespace {

// What the lenient reading needs of a byte, in one word: its value (bits 0 to 10), its own bit among
// the letters (bits 16 to 22), the bits of the letters it pairs with when it comes first (bits 24 to
// 30), and bit 31 where it is no letter. X is 10 | X << 16 | (L | C) << 24.
struct byte_facts {
    std::uint32_t of[256];
};

constexpr byte_facts facts_by_byte = [] {
    byte_facts facts{};
    for (unsigned byte = 0; byte < 256; ++byte) {
        const int letter = letter_of_byte(byte);
        if (letter == no_letter) {
            facts.of[byte] = std::uint32_t{1} << 31;
            continue;
        }
        std::uint32_t partners = 0;
        for (int next = letter_i; next <= letter_m; ++next) {
            partners |= opens_pair(letter, next) ? std::uint32_t{1} << next : 0U;
        }
        facts.of[byte] = static_cast<std::uint32_t>(letter_values[letter]) |
                         std::uint32_t{1} << (16 + letter) | partners << 24;
    }
    return facts;
}();

// The lenient reading 64 bytes at a time, as read_lenient_portable reads it, with one table look-up a
// byte and no branch on the letters. A letter starts a pair when it opens one, unless the letter before
// opens and is itself a run's first (see lenient.h): over a block that is a few operations on the
// word of the block's openers, with the last two of the block before shifted in,
//
//   opens        I X C M I V  ->  1 1 1 0 1 0
//   starts = opens & ~(opens before & ~opens two before)   ->  1 0 1 0 1 0
//
// and a pair's first letter takes twice its value away from the sum of all.
numeral_reading lenient(const char* text, std::size_t length) noexcept
{
    constexpr std::size_t block = 64;
    const auto facts_at = [text](std::size_t at) {
        return facts_by_byte.of[static_cast<unsigned char>(text[at])];
    };
    std::int64_t total = 0;
    std::uint64_t opens_before = 0; // the block before's openers, its last two at the top
    for (std::size_t start = 0; start < length; start += block) {
        const std::size_t count = length - start < block ? length - start : block;
        std::uint64_t opens = 0;
        std::uint32_t seen = 0;
        std::int64_t sum = 0;
        // The byte after each: after the last one comes no letter, so that the last opens nothing.
        const bool last_block = start + count == length;
        const std::size_t with_next = last_block ? count - 1 : count;
        std::uint32_t current = facts_at(start);
        for (std::size_t n = 0; n < with_next; ++n) {
            const std::uint32_t next = facts_at(start + n + 1);
            opens |= std::uint64_t{(current >> 24 & next >> 16) & 0x7FU ? 1U : 0U} << n;
            sum += current & 0x7FFU;
            seen |= current;
            current = next;
        }
        if (last_block) {
            sum += current & 0x7FFU;
            seen |= current;
        }
        if (seen >> 31 != 0) {
            return refuse_at_first_non_letter(text, length, start);
        }
        const std::uint64_t one_back = opens << 1 | opens_before >> 63;
        const std::uint64_t two_back = opens << 2 | opens_before >> 62;
        for (std::uint64_t starts = opens & ~(one_back & ~two_back); starts != 0; starts &= starts - 1) {
            sum -= 2 * static_cast<std::int64_t>(facts_at(start + count_trailing_zeros(starts)) & 0x7FFU);
        }
        total += sum;
        opens_before = opens;
    }
    return {total, numeral_errc::none, length};
}

std::int64_t total(const char* text) noexcept
{
    return lenient_total_in_pieces(text, lenient);
}

numeral_reading standard(const char* text, std::size_t length) noexcept
{
    return read_standard({text, length});
}

// What each byte is for find_numerals: bit 0 a letter, bit 1 an overline byte, bit 2 an ASCII word byte,
// bit 3 a capital letter.
struct byte_kinds {
    unsigned char of[256];
};

constexpr byte_kinds kinds_by_byte = [] {
    byte_kinds kinds{};
    for (unsigned byte = 0; byte < 256; ++byte) {
        const bool letter = letter_of_byte(byte) != no_letter;
        const bool overline = byte == 0xCC || byte == 0x85;
        const bool word = is_ascii_word_byte(static_cast<char>(byte));
        const bool capital = letter && (byte & 0x20U) == 0;
        kinds.of[byte] = static_cast<unsigned char>((letter ? 1 : 0) | (overline ? 2 : 0) | (word ? 4 : 0) |
                                                    (capital ? 8 : 0));
    }
    return kinds;
}();

// The masks as the x86 kernels make them: the letters (capitals alone when asked), and the run their
// letters and, in the vinculum reading, the overline bytes.
word_masks classify_words(const char* block, bool with_overlines, bool capitals_only) noexcept
{
    word_masks masks{0, 0, 0};
    const unsigned letter_bit = capitals_only ? 3 : 0;
    const unsigned overline_bit = with_overlines ? 2U : 0U;
    for (unsigned n = 0; n < 64; ++n) {
        const unsigned kind = kinds_by_byte.of[static_cast<unsigned char>(block[n])];
        const std::uint64_t letter = kind >> letter_bit & 1U;
        masks.letters |= letter << n;
        masks.run |= (letter | std::uint64_t{(kind & overline_bit) != 0}) << n;
        masks.word |= std::uint64_t{kind >> 2 & 1U} << n;
    }
    return masks;
}

std::size_t find(const char* text, std::size_t length, std::size_t from, find_options options,
                 found_numeral* found, std::size_t capacity) noexcept
{
    return find_numerals_by_blocks(
        text, length, from, options, found, capacity,
        [](const char* block, auto with_overlines, auto capitals_only) {
            return classify_words(block, with_overlines, capitals_only);
        },
        nullptr);
}

} // namespace

const implementation portable_implementation = {"portable", 0, lenient, total, standard, find};

} // namespace quorbel::detail
