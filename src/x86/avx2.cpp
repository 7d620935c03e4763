// SPDX-License-Identifier: MIT
// The AVX2 kernel: long texts 32 bytes at a time, each letter's facts looked up by pshufb from the
// tables of letter_nibbles.h, and the last 32 bytes or fewer, short texts and standard numerals read
// 16 bytes to a register (the readings of src/generic/letters16.h over x86's 16-byte vector), all
// compiled for AVX2.
#include "../implementation.h"

#if QUORBEL_FAMILY_X86 // the whole file: nothing of it is built for another processor

#include <immintrin.h>

#include <algorithm>
#include <cstring>

#include "../compiler.h"
#include "../cpu_features.h"
#include "../find_blocks.h"
#include "../generic/letter_nibbles.h"
#include "constants16.h"

QUORBEL_TARGET_REGION("avx2")
namespace quorbel::detail::x86::avx2 {

// The 16-byte readings, for short texts and the ends of long ones, apart from the 32-byte functions
// below, whose names they share.
namespace letters16 {
#include "vector16.h"

#include "../generic/letters16.h"
} // namespace letters16

// Finding's classifier, 32 bytes at a time.
namespace letters32 {
using namespace nibbles;
#include "vector32.h"

#include "../generic/classify_words.h"
} // namespace letters32

using namespace nibbles;

namespace {

// The same 16 entries in both 128-bit lanes, since vpshufb looks up within each lane.
QUORBEL_ALWAYS_INLINE __m256i load(const nibble_table& entries) noexcept
{
    return _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(entries.data())));
}

QUORBEL_ALWAYS_INLINE __m256i load_alike(const bytes_alike& alike) noexcept
{
    return _mm256_broadcastsi128_si256(letters16::load_aligned(alike.bytes));
}

struct tables32 {
    __m256i letter, rest, fifties, opener, closer, next_run_opener, third_run_opener;
};

// What the letters add to the total, in bytes: the biased parts of letter_nibbles.h, each at most 22, so
// that a byte can add up 11 of them before the bytes are folded into 64-bit sums.
struct byte_sums32 {
    __m256i rest, fifties;
};

QUORBEL_ALWAYS_INLINE __m256i load_text(const char* at) noexcept
{
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
}

// The 32 letters of `bytes` into byte sums, `next` being the bytes one further on, and `one_back` and
// `two_back` the bytes one and two before. Where the SSSE3 kernel carries what the letters before a
// register opened, this one reads those letters again, since vpalignr would need a permutation across
// the 128-bit lanes first, and shuffles are what this kernel waits for. The neighbour rule of
// read_lenient_portable then comes from the letters alone. An opener starts its pair unless the letter
// before is the one a tenth of it (I before X, X before C), which took it; but the C of I X C starts,
// since I and X pair with each other:
//
//   text           I X C M X X L
//   opens          i x c . . x .    the pair bit of a letter that the next one closes
//   after one back . x c . . c c    the opener ten times the letter before
//   after two back . . c . . . .    the opener a hundred times the letter two before
//   starts         i . c . . x .    opens and not (after one back and not after two back)
//
//   IX CM X XL: 9 + 900 + 10 + 40 = 959
//
// Each row holds pair bits, so that a letter before takes only the opener it names: the C bit over the
// second X leaves that X's own pair, XL, alone.
//
// A letter that starts a pair looks its part up in its own slot, which takes its value away.
QUORBEL_ALWAYS_INLINE void add_values(const tables32& t, __m256i bytes, __m256i next, __m256i one_back,
                                      __m256i two_back, byte_sums32& sums) noexcept
{
    const __m256i opens =
        _mm256_and_si256(_mm256_shuffle_epi8(t.opener, bytes), _mm256_shuffle_epi8(t.closer, next));
    const __m256i taken = _mm256_andnot_si256(_mm256_shuffle_epi8(t.third_run_opener, two_back),
                                              _mm256_shuffle_epi8(t.next_run_opener, one_back));
    const __m256i starts =
        _mm256_min_epu8(_mm256_andnot_si256(taken, opens), _mm256_set1_epi8(start_slot_flip));
    const __m256i slots = _mm256_xor_si256(bytes, starts);
    sums.rest = _mm256_add_epi8(sums.rest, _mm256_shuffle_epi8(t.rest, slots));
    sums.fifties = _mm256_add_epi8(sums.fifties, _mm256_shuffle_epi8(t.fifties, slots));
}

// add_values for the 32 bytes at `at`, whose two bytes before and one after are in the text.
QUORBEL_ALWAYS_INLINE void add_values_at(const tables32& t, const char* at, __m256i bytes,
                                         byte_sums32& sums) noexcept
{
    add_values(t, bytes, load_text(at + 1), load_text(at - 1), load_text(at - 2), sums);
}

// What tells the letters of `bytes` apart from any other byte: a letter leaves 0 or its case bit,
// 0x20; any other byte leaves another bit (see letter_or_never_table).
QUORBEL_ALWAYS_INLINE __m256i letter_misses(const tables32& t, __m256i bytes) noexcept
{
    return _mm256_xor_si256(_mm256_shuffle_epi8(t.letter, bytes), bytes);
}

// The lanes of `bytes` that hold a letter, as bits. Where a zero-terminated text ends inside the
// register, the lanes past it may hold bytes outside the text's heap block, which memcheck takes as
// undefined: the terminator's own bit, clear, still tells that not all are letters.
QUORBEL_ALWAYS_INLINE unsigned letter_lanes(const tables32& t, __m256i bytes) noexcept
{
    return unsigned(_mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_shuffle_epi8(t.letter, bytes),
                                                           _mm256_or_si256(bytes, _mm256_set1_epi8(0x20)))));
}

// Whether every byte that gave `misses`, or the or of several letter_misses, is a letter.
QUORBEL_ALWAYS_INLINE bool all_letters(__m256i misses) noexcept
{
    return _mm256_testz_si256(misses, _mm256_set1_epi8(static_cast<char>(~0x20))) != 0;
}

QUORBEL_ALWAYS_INLINE __m256i byte_sums(__m256i bytes) noexcept
{
    return _mm256_sad_epu8(bytes, _mm256_setzero_si256());
}

constexpr std::size_t register_bytes = 32;
constexpr std::size_t block_bytes = 2 * register_bytes;

// The total of `sums`, into which `registers` registers have been added, each byte with its bias.
std::int64_t total_of(const byte_sums32& sums, std::size_t registers) noexcept
{
    alignas(32) std::int64_t parts[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(parts), byte_sums(sums.rest));
    _mm256_store_si256(reinterpret_cast<__m256i*>(parts + 4), byte_sums(sums.fifties));
    const auto biases = std::int64_t(register_bytes * registers);
    return parts[0] + parts[1] + parts[2] + parts[3] - biases * rest_bias +
           50 * (parts[4] + parts[5] + parts[6] + parts[7] - biases * fifties_bias);
}

QUORBEL_ALWAYS_INLINE tables32 load_tables() noexcept
{
    return {load(letter_or_never_table), load(biased_rest_table), load(biased_fifties_table),
            load(opener_table),          load(closer_table),      load(next_run_opener_table),
            load(third_run_opener_table)};
}

// The 16-byte readings of short texts and of long texts' ends, each a function of its own: inlined
// into the loops below, their frames and the loops' would be one, and every short text would pay
// for the wide registers of the long ones.
QUORBEL_NOINLINE numeral_reading read_short(const char* text, std::size_t length) noexcept
{
    return letters16::read_lenient_by_registers(text, length);
}

QUORBEL_NOINLINE numeral_reading finish(const char* text, std::size_t length, std::size_t at,
                                        unsigned opens_before, std::int64_t total_before) noexcept
{
    return letters16::finish_lenient(text, length, at, opens_before, total_before);
}

// finish's opens_before for the bytes from `at` on, read from the two letters before.
unsigned opens_before(const char* text, std::size_t at) noexcept
{
    const int one_back = letter_index(text[at - 1]);
    return (opens_pair(one_back, letter_index(text[at])) ? 1U : 0U) |
           (opens_pair(letter_index(text[at - 2]), one_back) ? 2U : 0U);
}

// Registers a round, as many as the byte sums hold.
constexpr std::size_t registers_a_round = 10;
constexpr std::size_t prefetch_distance = 4096;

numeral_reading read_lenient(const char* text, std::size_t length) noexcept
{
    if (length <= block_bytes) {
        return read_short(text, length);
    }
    const tables32 t = load_tables();
    const __m256i zero = _mm256_setzero_si256();
    byte_sums32 sums = {zero, zero};
    // Before the first register there are no letters: its bytes moved up one and two lanes, with
    // zero bytes, which open nothing, below.
    const __m256i first = load_text(text);
    const __m256i below_first = _mm256_permute2x128_si256(first, first, 0x08);
    __m256i misses = letter_misses(t, first);
    add_values(t, first, load_text(text + 1), _mm256_alignr_epi8(first, below_first, 15),
               _mm256_alignr_epi8(first, below_first, 14), sums);
    std::int64_t total = 0;
    std::size_t at = register_bytes;
    std::size_t registers = 1;
    std::size_t round_start = 0;
    // Each register's look-ahead, the byte after it, is inside the text.
    for (;;) {
        const std::size_t more = std::min(registers_a_round - registers, (length - at - 1) / register_bytes);
        for (std::size_t done = 0; done < more; ++done, at += register_bytes) {
            if (done % 2 == 0) { // once a cache line
                _mm_prefetch(text + at + prefetch_distance, _MM_HINT_T0);
            }
            const __m256i bytes = load_text(text + at);
            misses = _mm256_or_si256(misses, letter_misses(t, bytes));
            add_values_at(t, text + at, bytes, sums);
        }
        if (!all_letters(misses)) {
            return refuse_at_first_non_letter(text, length, round_start);
        }
        total += total_of(sums, registers + more);
        if (length - at <= register_bytes) {
            break;
        }
        sums = {zero, zero};
        registers = 0;
        round_start = at;
    }
    return finish(text, length, at, opens_before(text, at), total);
}

QUORBEL_ALWAYS_INLINE std::uint64_t lanes(__m256i all_ones_where) noexcept
{
    return std::uint64_t{unsigned(_mm256_movemask_epi8(all_ones_where))};
}

// letters16::standard_ending_at for two numerals at once, one in each 128-bit lane: each
// of its steps but the numerals' tables stays within a lane.
QUORBEL_ALWAYS_INLINE void standard_pair_ending_at(const char* text, const std::size_t (&ends)[2],
                                                   std::size_t (&starts)[2],
                                                   std::int64_t (&values)[2]) noexcept
{
    const __m256i ending = _mm256_inserti128_si256(
        _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(text + ends[0] - 16))),
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + ends[1] - 16)), 1);
    const __m256i ones = _mm256_set1_epi8(-1);
    const __m256i folded = _mm256_or_si256(ending, load_alike(case_bits));
    __m256i trailing = _mm256_cmpeq_epi8(_mm256_shuffle_epi8(load(folded_letter_table), ending), folded);
    trailing = _mm256_and_si256(trailing, _mm256_alignr_epi8(ones, trailing, 1));
    trailing = _mm256_and_si256(trailing, _mm256_alignr_epi8(ones, trailing, 2));
    trailing = _mm256_and_si256(trailing, _mm256_alignr_epi8(ones, trailing, 4));
    trailing = _mm256_and_si256(trailing, _mm256_alignr_epi8(ones, trailing, 8));
    const __m256i letters = _mm256_and_si256(folded, trailing);
    const unsigned trailing_lanes = unsigned(_mm256_movemask_epi8(trailing));
    const __m256i pairs =
        _mm256_and_si256(_mm256_shuffle_epi8(load(opener_table), letters),
                         _mm256_shuffle_epi8(load(closer_table), _mm256_srli_si256(letters, 1)));
    const __m256i slots = _mm256_xor_si256(letters, _mm256_min_epu8(pairs, load_alike(start_slot_flips)));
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
    const letters16::numeral_places first = letters16::places_of_sums(lane_sums[0]);
    const letters16::numeral_places second = letters16::places_of_sums(lane_sums[1]);
    const __m256i numerals = _mm256_inserti128_si256(_mm256_castsi128_si256(letters16::numeral_at_top(first)),
                                                     letters16::numeral_at_top(second), 1);
    const unsigned same = unsigned(_mm256_movemask_epi8(_mm256_cmpeq_epi8(numerals, letters)));
    starts[0] = ends[0] - count_ones(trailing_lanes & 0xFFFFU);
    starts[1] = ends[1] - count_ones(trailing_lanes >> 16);
    values[0] = (same & 0xFFFFU) == 0xFFFFU ? std::int64_t{100 * first.hundreds + first.below_hundred} : 0;
    values[1] = (same >> 16) == 0xFFFFU ? std::int64_t{100 * second.hundreds + second.below_hundred} : 0;
}

// Standard numerals one at a time 16 bytes to a register, two at a time in both lanes.
struct standard_reader {
    std::int64_t operator()(const char* text, std::size_t end, std::size_t& start) const noexcept
    {
        return letters16::standard_ending_at(text, end, start);
    }
    void operator()(const char* text, const std::size_t (&ends)[2], std::size_t (&starts)[2],
                    std::int64_t (&values)[2]) const noexcept
    {
        standard_pair_ending_at(text, ends, starts, values);
    }
};

std::size_t find_numerals(const char* text, std::size_t length, std::size_t from, find_options options,
                          found_numeral* found, std::size_t capacity) noexcept
{
    const __m256i low_kinds = load(low_kinds_table);
    const __m256i high_kinds = load(high_kinds_table);
    return find_numerals_by_blocks(
        text, length, from, options, found, capacity,
        [low_kinds, high_kinds](const char* block, auto with_overlines, auto capitals_only) {
            return letters32::classify_words<decltype(with_overlines)::value, decltype(capitals_only)::value>(
                block, low_kinds, high_kinds);
        },
        standard_reader{});
}

// Twice the value of text[end - 1] when it starts a pair with text[end]: what a reading that ends at
// `end`, and so gives that letter its own value, must take away. It needs three letters before `end`.
std::int64_t taken_back_at(const char* text, std::size_t end) noexcept
{
    const int last = letter_index(text[end - 1]);
    const int before_last = letter_index(text[end - 2]);
    const bool starts =
        opens_pair(last, letter_index(text[end])) &&
        !(opens_pair(before_last, last) && !opens_pair(letter_index(text[end - 3]), before_last));
    return starts ? 2 * letter_values[last] : 0;
}

// A long zero-terminated text in one pass, with no look for the terminator of its own: the terminator
// is a byte that is no letter, so the letter check finds it. The registers are read from a 32-byte
// boundary, so that none crosses a page, and each is added only once all its bytes have shown to be
// letters: its look-ahead, the byte after it, is then part of the text or its terminator, and the next
// register holds at least one byte of the text. The register with the first byte that is no letter is
// read again as a view up to the terminator, if that byte is the terminator. The bytes before the
// third boundary, 65 to 96 of them, are read as a view first. The loads may hold bytes past the
// text's block, which AddressSanitizer would report; they are never counted.
// Not inlined into lenient_total, whose short texts would then pay for this one's registers.
[[maybe_unused]] QUORBEL_NOINLINE QUORBEL_NO_ADDRESS_SANITIZER std::int64_t
long_total(const char* text) noexcept
{
    std::size_t at = 3 * register_bytes - reinterpret_cast<std::uintptr_t>(text) % register_bytes;
    const std::size_t known = strnlen(text, at);
    const numeral_reading head = read_lenient(text, known);
    if (!head || known < at) {
        return head ? head.value : no_total;
    }
    std::int64_t total = head.value - taken_back_at(text, at); // text[at] is at worst the terminator
    const tables32 t = load_tables();
    const __m256i zero = _mm256_setzero_si256();
    for (bool stopped = false; !stopped;) {
        byte_sums32 sums = {zero, zero};
        std::size_t registers = 0;
        for (; registers < registers_a_round; ++registers, at += register_bytes) {
            if (registers % 2 == 0) { // once a cache line
                _mm_prefetch(text + at + prefetch_distance, _MM_HINT_T0);
            }
            const __m256i bytes = _mm256_load_si256(reinterpret_cast<const __m256i*>(text + at));
            if (letter_lanes(t, bytes) != ~0U) {
                stopped = true;
                break;
            }
            add_values_at(t, text + at, bytes, sums);
        }
        total += total_of(sums, registers);
    }
    // The register with the first byte that is no letter: the text ends in it, or that byte is bad.
    const std::uint64_t zeros =
        lanes(_mm256_cmpeq_epi8(_mm256_load_si256(reinterpret_cast<const __m256i*>(text + at)), zero));
    if (zeros == 0) {
        return no_total;
    }
    const std::size_t length = at + std::size_t(count_trailing_zeros(zeros));
    if (length == at) {
        return total;
    }
    const numeral_reading rest = finish(text, length, at, opens_before(text, at), 0);
    return rest ? total + rest.value : no_total;
}

// A text whose first aligned 16 bytes hold its terminator is read from that register; a longer one in
// one pass by long_total.
QUORBEL_NO_ADDRESS_SANITIZER std::int64_t lenient_total(const char* text) noexcept
{
#if defined(QUORBEL_MEMORY_SANITIZER)
    return lenient_total_measured(text, read_lenient);
#else
    return letters16::zero_terminated_total(text, long_total);
#endif
}

numeral_reading read_standard(const char* text, std::size_t length) noexcept
{
    return letters16::read_standard_by_register(text, length);
}

} // namespace
} // namespace quorbel::detail::x86::avx2
QUORBEL_END_TARGET_REGION

const quorbel::detail::implementation quorbel::detail::avx2_implementation = {"avx2",
                                                                              cpu_avx2 | cpu_ssse3,
                                                                              x86::avx2::read_lenient,
                                                                              x86::avx2::lenient_total,
                                                                              x86::avx2::read_standard,
                                                                              x86::avx2::find_numerals};

#endif // QUORBEL_FAMILY_X86
