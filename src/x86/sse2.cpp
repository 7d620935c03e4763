// SPDX-License-Identifier: MIT
// The SSE2 kernel, for the x86 processors without SSSE3: the lenient reading 16 bytes at a time. With
// no byte shuffle to look a letter's facts up, each letter is found by a comparison of its own, and
// the pairs by the same rule as the AVX2 kernel's, from the letters before each byte loaded again.
// The standard reading and finding take the portable path.
#include "../implementation.h"

#if QUORBEL_FAMILY_X86 // the whole file: nothing of it is built for another processor

#include <emmintrin.h>

#include <cstring>

#include "../compiler.h"
#include "../cpu_features.h"

#define QUORBEL_SSE2 QUORBEL_TARGET("sse2")
#define QUORBEL_SSE2_INLINE QUORBEL_ALWAYS_INLINE QUORBEL_SSE2

namespace quorbel::detail::x86::sse2 {
namespace {

constexpr std::size_t register_bytes = 16;

// What the letters add to the total, in bytes, as rest + 50 * fifties (see letter_nibbles.h), each
// starting from its bias: a register adds -10 to 10 to a rest byte and -2 to 20 to a fifties byte.
struct byte_sums {
    __m128i rest, fifties;
};
constexpr std::int64_t rest_start = 128;
constexpr std::int64_t fifties_start = 20;
constexpr std::size_t registers_a_round = 10; // 128 + 10 * 10 and 20 + 10 * 20 stay below 256

QUORBEL_SSE2_INLINE __m128i load(const char* at) noexcept
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
}

QUORBEL_SSE2_INLINE __m128i byte_of(char byte) noexcept
{
    return _mm_set1_epi8(byte);
}

// All ones in the lanes of `folded` (bytes with bit 5 set) that hold `letter`, small.
QUORBEL_SSE2_INLINE __m128i is(__m128i folded, char letter) noexcept
{
    return _mm_cmpeq_epi8(folded, byte_of(letter));
}

QUORBEL_SSE2_INLINE __m128i fold(__m128i bytes) noexcept
{
    return _mm_or_si128(bytes, byte_of(0x20));
}

QUORBEL_SSE2_INLINE __m128i either(__m128i a, __m128i b) noexcept
{
    return _mm_or_si128(a, b);
}

QUORBEL_SSE2_INLINE __m128i both(__m128i a, __m128i b) noexcept
{
    return _mm_and_si128(a, b);
}

QUORBEL_SSE2_INLINE __m128i where(__m128i lanes, int value) noexcept
{
    return _mm_and_si128(lanes, byte_of(static_cast<char>(value)));
}

// The 16 letters of `bytes` into the byte sums, `next` being the bytes one further on and `one_back`
// and `two_back` those one and two before; returns all ones in the lanes that hold a letter. A letter
// that starts a pair takes twice its value away (IX = 10 + 1 - 2).
QUORBEL_SSE2_INLINE __m128i add_letters(__m128i bytes, __m128i next, __m128i one_back, __m128i two_back,
                                        byte_sums& sums) noexcept
{
    const __m128i letters = fold(bytes);
    const __m128i i = is(letters, 'i');
    const __m128i v = is(letters, 'v');
    const __m128i x = is(letters, 'x');
    const __m128i l = is(letters, 'l');
    const __m128i c = is(letters, 'c');
    const __m128i d = is(letters, 'd');
    const __m128i m = is(letters, 'm');
    const __m128i after = fold(next);
    const __m128i opens = either(either(both(i, either(is(after, 'v'), is(after, 'x'))),
                                        both(x, either(is(after, 'l'), is(after, 'c')))),
                                 both(c, either(is(after, 'd'), is(after, 'm'))));
    // The second opener of a run, X after I or C after X, was taken by the first, but not the C of I X C.
    const __m128i before = fold(one_back);
    const __m128i taken =
        either(both(x, is(before, 'i')), _mm_andnot_si128(is(fold(two_back), 'i'), both(c, is(before, 'x'))));
    const __m128i starts = _mm_andnot_si128(taken, opens);
    const __m128i rest = either(either(where(i, 1), where(v, 5)), where(x, 10));
    const __m128i fifties = either(either(where(l, 1), where(c, 2)), either(where(d, 10), where(m, 20)));
    const __m128i rest_taken = both(starts, rest);
    const __m128i fifties_taken = both(starts, fifties);
    sums.rest = _mm_sub_epi8(_mm_add_epi8(sums.rest, rest), _mm_add_epi8(rest_taken, rest_taken));
    sums.fifties =
        _mm_sub_epi8(_mm_add_epi8(sums.fifties, fifties), _mm_add_epi8(fifties_taken, fifties_taken));
    return either(either(either(i, v), either(x, l)), either(either(c, d), m));
}

// The total of what has been added to `sums`.
QUORBEL_SSE2_INLINE std::int64_t total_of(const byte_sums& sums) noexcept
{
    // Stored rather than moved to a general register, which 32-bit x86 cannot do with 64 bits.
    alignas(16) std::int64_t parts[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(parts), _mm_sad_epu8(sums.rest, _mm_setzero_si128()));
    _mm_store_si128(reinterpret_cast<__m128i*>(parts + 2), _mm_sad_epu8(sums.fifties, _mm_setzero_si128()));
    return parts[0] + parts[1] - 16 * rest_start + 50 * (parts[2] + parts[3] - 16 * fifties_start);
}

QUORBEL_SSE2_INLINE byte_sums starting_sums() noexcept
{
    return {byte_of(static_cast<char>(rest_start)), byte_of(static_cast<char>(fifties_start))};
}

QUORBEL_SSE2_INLINE bool all_set(__m128i lanes) noexcept
{
    return _mm_movemask_epi8(lanes) == 0xFFFF;
}

QUORBEL_SSE2 numeral_reading read_lenient(const char* text, std::size_t length) noexcept
{
    if (length == 0) {
        return {0, numeral_errc::none, 0};
    }
    std::int64_t total = 0;
    std::size_t at = 0;
    if (length > register_bytes) {
        // Before the first register there are no letters: its bytes moved up, with zero bytes below.
        const __m128i first = load(text);
        byte_sums sums = starting_sums();
        __m128i letters =
            add_letters(first, load(text + 1), _mm_slli_si128(first, 1), _mm_slli_si128(first, 2), sums);
        at = register_bytes;
        std::size_t registers = 1;
        std::size_t round_start = 0;
        // Each register's look-ahead, the byte after it, is inside the text.
        for (;;) {
            for (; registers < registers_a_round && length - at > register_bytes;
                 ++registers, at += register_bytes) {
                letters = both(letters, add_letters(load(text + at), load(text + at + 1), load(text + at - 1),
                                                    load(text + at - 2), sums));
            }
            if (!all_set(letters)) {
                return refuse_at_first_non_letter(text, length, round_start);
            }
            total += total_of(sums);
            if (length - at <= register_bytes) {
                break;
            }
            sums = starting_sums();
            registers = 0;
            round_start = at;
        }
    }
    // The last 16 bytes or fewer, with the two before them, copied where zero bytes follow.
    const std::size_t rest = length - at;
    const std::size_t kept_before = at < 2 ? at : 2;
    char window[2 + 2 * register_bytes] = {};
    std::memcpy(window + 2 - kept_before, text + at - kept_before, kept_before + rest);
    byte_sums sums = starting_sums();
    const __m128i letters =
        add_letters(load(window + 2), load(window + 3), load(window + 1), load(window), sums);
    // Only the lanes of the text need hold letters.
    if ((unsigned(_mm_movemask_epi8(letters)) | ~((1U << rest) - 1U)) != ~0U) {
        return refuse_at_first_non_letter(text, length, at);
    }
    return {total + total_of(sums), numeral_errc::none, length};
}

std::int64_t lenient_total(const char* text) noexcept
{
    return lenient_total_in_pieces(text, read_lenient);
}

// The portable implementation's, for the readings this kernel leaves to it.
numeral_reading read_standard_portable(const char* text, std::size_t length) noexcept
{
    return portable_implementation.read_standard(text, length);
}

std::size_t find_numerals_portable(const char* text, std::size_t length, std::size_t from,
                                   find_options options, found_numeral* found, std::size_t capacity) noexcept
{
    return portable_implementation.find_numerals(text, length, from, options, found, capacity);
}

} // namespace
} // namespace quorbel::detail::x86::sse2

const quorbel::detail::implementation quorbel::detail::sse2_implementation = {
    "sse2",
    cpu_sse2,
    x86::sse2::read_lenient,
    x86::sse2::lenient_total,
    x86::sse2::read_standard_portable,
    x86::sse2::find_numerals_portable};

#endif // QUORBEL_FAMILY_X86
