// SPDX-License-Identifier: MIT
// The block scan inside numeral_value: 64 bytes at a time, each property of a block as a 64-bit mask
// with one bit per byte (bit n for byte n).
#ifndef QUORBEL_NUMERAL_BLOCKS_H
#define QUORBEL_NUMERAL_BLOCKS_H

#include <cstddef>
#include <cstdint>
#include <optional>

#include <quorbel/quorbel.h>

namespace quorbel::detail {

inline constexpr std::size_t block_bytes = 64;

// Setting bit 5 gives a capital and its small letter one code: 'M' (0x4D) and 'm' (0x6D) both become
// 'm'. Only those two bytes fold to 'm', so comparing folded bytes never lets anything else in.
constexpr unsigned char fold(unsigned char byte) noexcept
{
    return static_cast<unsigned char>(byte | 0x20U);
}

inline constexpr std::uint64_t even_bits = 0x5555'5555'5555'5555;

// Which of the positions in `opens` start a pair, read greedily from the left as one letter at a time
// would. `opens` marks each letter that could open a pair with the letter after it (C before M or D, X
// before C or L, I before X or V); `first_taken` is 1 when the previous block's last letter already
// paired with this block's first.
//
// A pair takes the next letter with it, so in a run of consecutive openers only every other one opens
// a pair: the run's first, third, fifth... So runs that start on an even bit keep their even bits, and
// runs that start on an odd bit keep their odd bits. Adding its lowest bit to a run carries through the
// run and clears it, which picks out all the runs that start on even bits in one addition. For
// IXCMMIXCM, with bit 0 on the left as in the text (so `<< 1` moves a bit one letter to the right):
//
//   text            I X C M M I X C M
//   opens           1 1 1 . . 1 1 1 .    I before X, X before C, C before M
//   run_starts      1 . . . . 1 . . .    opens & ~(opens << 1)
//   even_bits       1 . 1 . 1 . 1 . 1
//   sum             . . . 1 . 1 1 1 .    opens + (run_starts & even_bits): the first run carries away
//   even_run_bits   1 1 1 . . . . . .    opens & ~sum
//   starts          1 . 1 . . 1 . 1 .    IX CM M IX CM: 9 + 900 + 1000 + 9 + 900 = 2818
constexpr std::uint64_t greedy_pair_starts(std::uint64_t opens, std::uint64_t first_taken) noexcept
{
    opens &= ~first_taken;
    const std::uint64_t run_starts = opens & ~(opens << 1);
    const std::uint64_t sum = opens + (run_starts & even_bits);
    const std::uint64_t even_run_bits = opens & ~sum;
    return (even_run_bits & even_bits) | (opens & ~even_run_bits & ~even_bits);
}

// The readings behind numeral_value and read_numeral at run time (lenient_total, read_lenient and
// read_standard_at_run_time, declared with them) are defined with the short path, which reads a
// numeral of up to 15 letters (16 in a view) whole in one 16-byte register where the processor has
// SSSE3: the common case of short numerals, without a branch per letter. What it leaves, they hand on
// to these, defined with the bytewise and block scans.
std::int64_t long_total(const char* text) noexcept;
numeral_reading read_lenient_long(const char* text, std::size_t length) noexcept;

// The ways of reading blocks: a plain loop, SSE2, and AVX2 where the processor has it.
enum class BlockPath { plain, sse2, avx2 };

bool block_path_available(BlockPath path) noexcept;
BlockPath fastest_block_path() noexcept;

// Adds whole blocks from `blocks` to `total`, up to `count` of them, and stops before the first block
// that holds a byte outside the letter table; returns how many it added. Every letter of the blocks is
// counted, a pair's first letter at its pair value less its second's. The byte after each added block
// must be readable (at worst the terminator): it is the last letter's look-ahead, and the caller checks
// it. The vector paths read the whole of a block before they check it, so that a block which may run
// past the end of the text must lie within one page. `first_taken` carries a pair across blocks, in and out:
// on the way out it is 1 when the last added letter opened a pair with the byte after it.
std::size_t add_blocks(BlockPath path, const unsigned char* blocks, std::size_t count,
                       std::uint64_t& first_taken, std::int64_t& total) noexcept;

// numeral_value past the short path, along `path`: for comparing each path with the bytewise reading.
// Its blocks start at the first 64-byte boundary in the text.
std::optional<std::int64_t> numeral_value_by_blocks(const char* text, BlockPath path) noexcept;

} // namespace quorbel::detail

#endif
