// SPDX-License-Identifier: MIT
// The AVX2 kernel: long texts 64 bytes at a time, as the SSSE3 kernel reads 16 (see ssse3.cpp), and
// the last 64 or fewer handed to that one. Short texts go to the SSSE3 kernel whole.
#include <immintrin.h>

#include <algorithm>
#include <cstring>

#include "../cpu_features.h"
#include "../implementation.h"
#include "../letter_words.h"
#include "letter_nibbles.h"
#include "ssse3.h"
#include "ssse3_registers.h"

#define QUORBEL_AVX2 __attribute__((target("avx2")))
#define QUORBEL_AVX2_INLINE [[gnu::always_inline]] inline QUORBEL_AVX2

namespace quorbel::detail::x86 {
namespace {

// The same 16 entries in both 128-bit lanes, since vpshufb looks up within each lane.
QUORBEL_AVX2_INLINE __m256i load(const nibble_table& entries) noexcept
{
    return _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(entries.data())));
}

struct tables32 {
    __m256i letter, rest, fifties, opener, closer;
};

// What the letters add to the total, in bytes: the biased parts of letter_nibbles.h, each at most 22, so
// that a byte can add up 11 of them before the bytes are folded into 64-bit sums.
struct byte_sums32 {
    __m256i rest, fifties;
};

QUORBEL_AVX2_INLINE __m256i load_text(const char* at) noexcept
{
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
}

// As add_letters of the SSSE3 kernel, on 32 bytes, into byte sums, but returning what tells the
// letters apart (see all_letters). vpalignr shifts within each
// 128-bit lane, so the bytes before each lane come from a permutation: the previous register's high
// lane under this one's low lane, and this one's low lane under its high lane. A letter that starts a
// pair looks its part up in its own slot, which takes its value away: IX adds -1 + 10.
QUORBEL_AVX2_INLINE __m256i add_letters(const tables32& t, __m256i bytes, __m256i next,
                                        __m256i& no_open_before, byte_sums32& sums) noexcept
{
    const __m256i no_open = _mm256_cmpeq_epi8(
        _mm256_and_si256(_mm256_shuffle_epi8(t.opener, bytes), _mm256_shuffle_epi8(t.closer, next)),
        _mm256_setzero_si256());
    const __m256i before = _mm256_permute2x128_si256(no_open_before, no_open, 0x21);
    const __m256i one_back = _mm256_alignr_epi8(no_open, before, 15);
    const __m256i two_back = _mm256_alignr_epi8(no_open, before, 14);
    const __m256i no_start = _mm256_or_si256(no_open, _mm256_andnot_si256(one_back, two_back));
    const __m256i slots =
        _mm256_xor_si256(bytes, _mm256_andnot_si256(no_start, _mm256_set1_epi8(start_slot_flip)));
    sums.rest = _mm256_add_epi8(sums.rest, _mm256_shuffle_epi8(t.rest, slots));
    sums.fifties = _mm256_add_epi8(sums.fifties, _mm256_shuffle_epi8(t.fifties, slots));
    no_open_before = no_open;
    return _mm256_xor_si256(_mm256_shuffle_epi8(t.letter, bytes), bytes);
}

// Whether every byte that add_letters has been given is a letter, from the or of what it returned: a
// letter leaves 0 or its case bit, 0x20; any other byte leaves another bit (see letter_or_never_table).
QUORBEL_AVX2_INLINE bool all_letters(__m256i misses) noexcept
{
    return _mm256_testz_si256(misses, _mm256_set1_epi8(static_cast<char>(~0x20))) != 0;
}

QUORBEL_AVX2_INLINE __m256i byte_sums(__m256i bytes) noexcept
{
    return _mm256_sad_epu8(bytes, _mm256_setzero_si256());
}

// The total of `sums`, into which `blocks` blocks of 64 bytes have been added, each byte with its bias.
QUORBEL_AVX2 std::int64_t total_of(const byte_sums32& sums, std::size_t blocks) noexcept
{
    alignas(32) std::int64_t parts[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(parts), byte_sums(sums.rest));
    _mm256_store_si256(reinterpret_cast<__m256i*>(parts + 4), byte_sums(sums.fifties));
    const auto biases = std::int64_t(64 * blocks);
    return parts[0] + parts[1] + parts[2] + parts[3] - biases * rest_bias +
           50 * (parts[4] + parts[5] + parts[6] + parts[7] - biases * fifties_bias);
}

constexpr std::size_t block_bytes = 64;

QUORBEL_AVX2_INLINE tables32 load_tables() noexcept
{
    return {load(letter_or_never_table), load(biased_rest_table), load(biased_fifties_table),
            load(opener_table), load(closer_table)};
}

// What the bytes before the next block leave for it: bits 0 and 1 of finish_lenient_ssse3's
// opens_before, from lanes 31 and 30 of `no_open_before`.
QUORBEL_AVX2_INLINE unsigned opens_before_next(__m256i no_open_before) noexcept
{
    const unsigned no_open_bits = unsigned(_mm256_movemask_epi8(no_open_before)) >> 30;
    return (~no_open_bits & 2U) >> 1 | (~no_open_bits & 1U) << 1;
}

// Blocks a round: 10 registers, as many as the byte sums hold.
constexpr std::size_t blocks_a_round = 5;

QUORBEL_AVX2 numeral_reading read_lenient_avx2(const char* text, std::size_t length) noexcept
{
    if (length <= block_bytes) {
        return read_lenient_ssse3(text, length);
    }
    const tables32 t = load_tables();
    std::int64_t total = 0;
    __m256i no_open_before = _mm256_set1_epi8(-1);
    std::size_t at = 0;
    // Each block's look-ahead, the byte after it, is inside the text: a round takes the blocks that
    // have one, up to blocks_a_round.
    while (length - at > block_bytes) {
        const std::size_t blocks = std::min(blocks_a_round, (length - at - 1) / block_bytes);
        const __m256i zero = _mm256_setzero_si256();
        byte_sums32 sums = {zero, zero};
        __m256i misses = zero;
        for (std::size_t done = 0; done < blocks; ++done, at += block_bytes) {
            _mm_prefetch(text + at + 2048, _MM_HINT_T0);
            // In this order: each carries no_open_before on to the next.
            const char* const block = text + at;
            misses = _mm256_or_si256(
                misses, add_letters(t, load_text(block), load_text(block + 1), no_open_before, sums));
            misses = _mm256_or_si256(
                misses, add_letters(t, load_text(block + 32), load_text(block + 33), no_open_before, sums));
        }
        if (!all_letters(misses)) {
            return refuse_at_first_non_letter(text, length);
        }
        total += total_of(sums, blocks);
    }
    return finish_lenient_ssse3(text, length, at, opens_before_next(no_open_before), total);
}

QUORBEL_AVX2_INLINE std::uint64_t lanes(__m256i all_ones_where) noexcept
{
    return std::uint64_t{unsigned(_mm256_movemask_epi8(all_ones_where))};
}

// The lanes whose kinds are at least `n`, as the SSSE3 kernel tells them.
QUORBEL_AVX2_INLINE std::uint64_t kinds_at_least(__m256i kinds, unsigned n) noexcept
{
    return unsigned(
        _mm256_movemask_epi8(_mm256_adds_epu8(kinds, _mm256_set1_epi8(static_cast<char>(0x80 - n)))));
}

// find_numerals' masks for the 64 bytes at `block`, as the SSSE3 kernel makes them.
template <bool with_overlines>
QUORBEL_AVX2_INLINE word_masks classify_words(const char* block, __m256i low_kinds,
                                              __m256i high_kinds) noexcept
{
    word_masks masks{0, 0, 0};
    for (unsigned half = 0; half < 2; ++half) {
        const __m256i bytes = load_text(block + std::size_t{32} * half);
        const __m256i high_halves = _mm256_and_si256(_mm256_srli_epi16(bytes, 4), _mm256_set1_epi8(0x0F));
        const __m256i kinds = _mm256_and_si256(_mm256_shuffle_epi8(low_kinds, bytes),
                                               _mm256_shuffle_epi8(high_kinds, high_halves));
        const std::uint64_t letters = kinds_at_least(kinds, letter_kinds_from);
        const unsigned shift = 32 * half;
        masks.letters |= letters << shift;
        masks.word |=
            lanes(_mm256_or_si256(
                _mm256_adds_epu8(kinds, _mm256_set1_epi8(static_cast<char>(0x80 - word_kinds_from))), bytes))
            << shift;
        if (with_overlines) {
            const __m256i overlines =
                _mm256_or_si256(_mm256_cmpeq_epi8(bytes, _mm256_set1_epi8(overline_first)),
                                _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8(overline_second)));
            masks.run |= (letters | lanes(overlines)) << shift;
        } else {
            masks.run |= letters << shift;
        }
    }
    return masks;
}

// standard_ending_at of the SSSE3 kernel for two numerals at once, one in each 128-bit lane: each
// of its steps but the numerals' tables stays within a lane.
QUORBEL_AVX2_INLINE void standard_pair_ending_at(const char* text, const std::size_t (&ends)[2],
                                                 std::size_t (&starts)[2], std::int64_t (&values)[2]) noexcept
{
    const __m256i ending = _mm256_inserti128_si256(
        _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(text + ends[0] - 16))),
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + ends[1] - 16)), 1);
    const __m256i ones = _mm256_set1_epi8(-1);
    const __m256i folded = _mm256_or_si256(ending, _mm256_set1_epi8(0x20));
    __m256i trailing = _mm256_cmpeq_epi8(_mm256_shuffle_epi8(load(letter_table), ending), folded);
    trailing = _mm256_and_si256(trailing, _mm256_alignr_epi8(ones, trailing, 1));
    trailing = _mm256_and_si256(trailing, _mm256_alignr_epi8(ones, trailing, 2));
    trailing = _mm256_and_si256(trailing, _mm256_alignr_epi8(ones, trailing, 4));
    trailing = _mm256_and_si256(trailing, _mm256_alignr_epi8(ones, trailing, 8));
    const __m256i letters = _mm256_and_si256(folded, trailing);
    const unsigned trailing_lanes = unsigned(_mm256_movemask_epi8(trailing));
    const __m256i pairs =
        _mm256_and_si256(_mm256_shuffle_epi8(load(opener_table), letters),
                         _mm256_shuffle_epi8(load(closer_table), _mm256_srli_si256(letters, 1)));
    const __m256i slots =
        _mm256_xor_si256(letters, _mm256_min_epu8(pairs, _mm256_set1_epi8(start_slot_flip)));
    const __m256i zero = _mm256_setzero_si256();
    const __m256i below_hundred =
        _mm256_sad_epu8(_mm256_shuffle_epi8(load(biased_below_hundred_table), slots), zero);
    const __m256i hundreds = _mm256_sad_epu8(_mm256_shuffle_epi8(load(biased_hundreds_table), slots), zero);
    const __m256i halves = _mm256_or_si256(below_hundred, _mm256_slli_epi64(hundreds, 32));
    const __m256i sums = _mm256_add_epi64(halves, _mm256_unpackhi_epi64(halves, halves));
    // Each lane's sums in its low 64 bits, stored as the SSSE3 kernel stores them (32-bit x86 has no
    // move of 64 bits into a general register).
    std::uint64_t lane_sums[2] = {};
    _mm_storel_epi64(reinterpret_cast<__m128i*>(&lane_sums[0]), _mm256_castsi256_si128(sums));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(&lane_sums[1]), _mm256_extracti128_si256(sums, 1));
    const numeral_places first = places_of_sums(lane_sums[0]);
    const numeral_places second = places_of_sums(lane_sums[1]);
    const __m256i numerals =
        _mm256_inserti128_si256(_mm256_castsi128_si256(numeral_at_top(first)), numeral_at_top(second), 1);
    const unsigned same = unsigned(_mm256_movemask_epi8(_mm256_cmpeq_epi8(numerals, letters)));
    starts[0] = ends[0] - unsigned(__builtin_popcount(trailing_lanes & 0xFFFFU));
    starts[1] = ends[1] - unsigned(__builtin_popcount(trailing_lanes >> 16));
    values[0] = (same & 0xFFFFU) == 0xFFFFU ? std::int64_t{100 * first.hundreds + first.below_hundred} : 0;
    values[1] = (same >> 16) == 0xFFFFU ? std::int64_t{100 * second.hundreds + second.below_hundred} : 0;
}

// Standard numerals one at a time as the SSSE3 kernel reads them, two at a time in both lanes.
struct standard_reader {
    QUORBEL_AVX2 std::int64_t operator()(const char* text, std::size_t end, std::size_t& start) const noexcept
    {
        return standard_ending_at(text, end, start);
    }
    QUORBEL_AVX2 void operator()(const char* text, const std::size_t (&ends)[2], std::size_t (&starts)[2],
                                 std::int64_t (&values)[2]) const noexcept
    {
        standard_pair_ending_at(text, ends, starts, values);
    }
};

QUORBEL_AVX2 std::size_t find_numerals_avx2(const char* text, std::size_t length, std::size_t from,
                                            find_options options, found_numeral* found,
                                            std::size_t capacity) noexcept
{
    const __m256i low_kinds = load(low_kinds_table);
    const __m256i high_kinds = load(high_kinds_table);
    return find_numerals_by_blocks(
        text, length, from, options, found, capacity,
        [low_kinds, high_kinds](const char* block, auto with_overlines) QUORBEL_AVX2 {
            return classify_words<decltype(with_overlines)::value>(block, low_kinds, high_kinds);
        },
        standard_reader{});
}

// A zero-terminated text: its first register as the SSSE3 kernel reads it, then pieces along this one.
// 0 in the first 64 bytes, all ones in the next 64: from 64 - k on, k lanes of 0 and then all ones.
struct zeros_then_ones_table {
    signed char bytes[2 * block_bytes];
};

constexpr zeros_then_ones_table make_zeros_then_ones() noexcept
{
    zeros_then_ones_table table{};
    for (std::size_t n = block_bytes; n != 2 * block_bytes; ++n) {
        table.bytes[n] = -1;
    }
    return table;
}

constexpr zeros_then_ones_table zeros_then_ones = make_zeros_then_ones();

// A long zero-terminated text in one pass: the terminator is looked for in each block as it is read.
// The blocks are read from a 64-byte boundary, so that none crosses a page; a block's look-ahead, the
// byte after it, is read only once the block has shown no terminator, so that it is part of the text
// or its terminator. The bytes up to the boundary, at least 64 of them, are read as a view first,
// ending where no pair crosses (as lenient_total_in_pieces ends its pieces), so that the blocks begin
// with nothing carried in; the bytes of the first block before that are cleared unread. The loads may
// hold bytes past the text's block, which AddressSanitizer would report; they are never counted.
__attribute__((no_sanitize("address"))) QUORBEL_AVX2 std::int64_t long_total_avx2(const char* text) noexcept
{
    const std::size_t head = 2 * block_bytes - reinterpret_cast<std::uintptr_t>(text) % block_bytes;
    const std::size_t known = strnlen(text, head);
    if (known < head) {
        const numeral_reading whole = read_lenient_avx2(text, known);
        return whole ? whole.value : no_total;
    }
    std::size_t end = head; // text[head] is at worst the terminator
    while (opens_pair(letter_index(text[end - 1]), letter_index(text[end]))) {
        --end;
    }
    const numeral_reading first = read_lenient_avx2(text, end);
    if (!first) {
        return no_total;
    }
    const tables32 t = load_tables();
    const __m256i zero = _mm256_setzero_si256();
    std::int64_t total = first.value;
    __m256i no_open_before = _mm256_set1_epi8(-1);
    std::size_t at = head - block_bytes; // where the block that holds text[end] begins
    // The first block's lanes before `end`: 0 bytes, which count for nothing, and taken as letters.
    const __m256i* const before_end =
        reinterpret_cast<const __m256i*>(zeros_then_ones.bytes + block_bytes - (end - at));
    __m256i cleared[2] = {_mm256_loadu_si256(before_end), _mm256_loadu_si256(before_end + 1)};
    for (;;) {
        byte_sums32 sums = {zero, zero};
        __m256i misses = zero;
        std::size_t blocks = 0;
        std::uint64_t terminator = 0;
        for (; blocks < blocks_a_round; ++blocks, at += block_bytes) {
            const char* const block = text + at;
            _mm_prefetch(block + 2048, _MM_HINT_T0);
            // Each load holds at least one byte of the text: the high half is read only when the low
            // one holds no terminator.
            const __m256i low = _mm256_load_si256(reinterpret_cast<const __m256i*>(block));
            terminator = lanes(_mm256_cmpeq_epi8(low, zero));
            if (terminator != 0) {
                break;
            }
            const __m256i high = _mm256_load_si256(reinterpret_cast<const __m256i*>(block + 32));
            terminator = lanes(_mm256_cmpeq_epi8(high, zero)) << 32;
            if (terminator != 0) {
                break;
            }
            const __m256i kept[2] = {_mm256_and_si256(low, cleared[0]), _mm256_and_si256(high, cleared[1])};
            misses = _mm256_or_si256(
                misses, _mm256_and_si256(
                            cleared[0], add_letters(t, kept[0], load_text(block + 1), no_open_before, sums)));
            misses = _mm256_or_si256(
                misses, _mm256_and_si256(cleared[1], add_letters(t, kept[1], load_text(block + 33),
                                                                 no_open_before, sums)));
            cleared[0] = cleared[1] = _mm256_set1_epi8(-1);
        }
        if (!all_letters(misses)) {
            return no_total;
        }
        total += total_of(sums, blocks);
        if (terminator != 0) {
            // The block with the terminator: from `end` on when it is the first.
            const std::size_t length = at + std::size_t(__builtin_ctzll(terminator));
            const std::size_t from = at < end ? end : at;
            if (from == length) {
                return total;
            }
            const numeral_reading rest = finish_lenient_ssse3(
                text, length, from, from == end ? 0 : opens_before_next(no_open_before), 0);
            return rest ? total + rest.value : no_total;
        }
    }
}

std::int64_t lenient_total_avx2(const char* text) noexcept
{
    return lenient_total_ssse3(text, long_total_avx2);
}

bool usable() noexcept
{
    return cpu_has(cpu_avx2) && cpu_has(cpu_ssse3);
}

} // namespace
} // namespace quorbel::detail::x86

const quorbel::detail::implementation quorbel::detail::avx2_implementation = {"avx2",
                                                                              x86::usable,
                                                                              x86::read_lenient_avx2,
                                                                              x86::lenient_total_avx2,
                                                                              x86::read_standard_ssse3,
                                                                              x86::find_numerals_avx2};
