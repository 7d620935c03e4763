// SPDX-License-Identifier: MIT
// Finding the words of a text that are made of numeral letters only, 64 bytes at a time: what
// find_numeral looks at. Each kernel classifies a block into three masks, one bit per byte; the rest
// is plain arithmetic on them, the same for every kernel.
#ifndef QUORBEL_LETTER_WORDS_H
#define QUORBEL_LETTER_WORDS_H

#include <cstddef>
#include <cstdint>
#include <cstring>

#include <quorbel/quorbel.h>

namespace quorbel::detail {

// Bit n for byte n of a block: one of the fourteen letters; a letter or an overline byte (0xCC, 0x85),
// what a numeral's run is made of; a word byte (see is_word_byte).
struct word_masks {
    std::uint64_t letters;
    std::uint64_t run;
    std::uint64_t word;
};

inline unsigned highest_bit(std::uint64_t bits) noexcept
{
    return 63U - unsigned(__builtin_clzll(bits));
}

// next_letter_word along a kernel's `classify`.
//
// A run's start adds 1 to its bits and carries through it, so the sum's bit just past a run is set
// exactly for runs that begin at a word start. For "I mix it, vi." from bit 0:
//
//   text    I _ m i x _ i t , _ v i .      (_ a blank)
//   run     1 . 1 1 1 . 1 . . . 1 1 .
//   word    1 . 1 1 1 . 1 1 . . 1 1 .
//   starts  1 . 1 . . . 1 . . . 1 . .      letters & ~(word << 1)
//   sum     . 1 . . . 1 . 1 . . . . 1      run + starts: each run from a start carries to its end
//   ends    . 1 . . . 1 . . . . . . 1      sum & ~run & ~word: "it" goes on with t, a word byte
//
// The first end, at bit 1, is one past the run that begins at the highest start below it: I. The carry
// out of bit 63 is a run that goes on into the next block.
template <typename Classify>
letter_word find_letter_word(const char* text, std::size_t length, std::size_t from,
                             Classify classify) noexcept
{
    constexpr std::size_t block_bytes = 64;
    std::uint64_t word_before = from > 0 && is_word_byte(text[from - 1]) ? 1 : 0;
    std::uint64_t carry = 0;
    std::size_t carried_start = length; // where the run that carries into the next block begins
    for (std::size_t at = from; at < length; at += block_bytes) {
        word_masks masks{};
        if (length - at >= block_bytes) {
            masks = classify(text + at);
        } else {
            // Zero bytes past the text belong to no run and no word: a run at its end ends there.
            char last[block_bytes] = {};
            std::memcpy(last, text + at, length - at);
            masks = classify(last);
        }
        const std::uint64_t starts = masks.letters & ~(masks.word << 1 | word_before);
        const std::uint64_t partial = masks.run + starts;
        const std::uint64_t sum = partial + carry;
        const std::uint64_t carry_out = (partial < masks.run || sum < partial) ? 1 : 0;
        const std::uint64_t ends = sum & ~masks.run & ~masks.word;
        if (ends != 0) {
            const unsigned end = unsigned(__builtin_ctzll(ends));
            const std::uint64_t starts_below = starts & ((std::uint64_t{1} << end) - 1);
            return {starts_below != 0 ? at + highest_bit(starts_below) : carried_start, at + end};
        }
        if (carry_out != 0 && starts != 0) {
            carried_start = at + highest_bit(starts);
        }
        carry = carry_out;
        word_before = masks.word >> 63;
    }
    return carry != 0 ? letter_word{carried_start, length} : letter_word{length, length};
}

} // namespace quorbel::detail

#endif
