// SPDX-License-Identifier: MIT
#include "numeral_blocks.h"

#include <array>
#include <atomic>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
#define QUORBEL_HAVE_X86_DISPATCH 1
#include <cpuid.h>
#include <immintrin.h>
#endif

namespace quorbel::detail {
namespace {

// The standard reading one letter at a time, for what the short path leaves: it also tells where a
// text fails.
[[gnu::noinline]] numeral_reading read_standard_bytewise(const char* text, std::size_t length) noexcept
{
    return read_standard({text, length});
}

constexpr std::uint64_t last_bit = std::uint64_t{1} << 63;

// Both are always inlined, so that in the AVX2 path they compile to the popcnt instruction.
#define QUORBEL_INLINE [[gnu::always_inline]] inline

QUORBEL_INLINE std::int64_t count_bits(std::uint64_t mask) noexcept
{
    return std::popcount(mask);
}

// What the pairs that start in a block take off the block's letter-by-letter sum. A pair is worth its
// second letter less its first (CM is 1000 - 100), and each letter was already counted once, so each
// pair takes back twice the value of its first letter. `opens_c` marks each C before M or D, `opens_x`
// each X before C or L, `opens_i` each I before X or V.
QUORBEL_INLINE std::int64_t pair_discount(std::uint64_t opens_c, std::uint64_t opens_x, std::uint64_t opens_i,
                                          std::uint64_t& first_taken) noexcept
{
    const std::uint64_t starts = greedy_pair_starts(opens_c | opens_x | opens_i, first_taken);
    first_taken = starts >> 63;
    return 200 * count_bits(starts & opens_c) + 20 * count_bits(starts & opens_x) +
           2 * count_bits(starts & opens_i);
}

#if defined(__SSE2__) || defined(QUORBEL_HAVE_X86_DISPATCH)
// 16 bytes from `bytes`, which may run past the end of the text: the one read ahead on purpose, hidden
// from AddressSanitizer for that reason. The callers make sure that it cannot fault: the short path
// reads 16 bytes only where they stay within the page, and the blocks of a zero-terminated text are
// read from a 64-byte boundary, so a block lies within one page however far past the terminator it
// goes. The bytes past the end are never counted.
__attribute__((no_sanitize("address"), target("sse2"))) inline __m128i load_ahead(const void* bytes) noexcept
{
    return _mm_loadu_si128(static_cast<const __m128i*>(bytes));
}
#endif

// Where each letter stands in one block: bit n of `m` is set when byte n is M or m, and so on.
struct LetterMasks {
    std::uint64_t m, d, c, l, x, v, i;
};

LetterMasks classify_plain(const unsigned char* block) noexcept
{
    LetterMasks masks{};
    for (std::size_t n = 0; n < block_bytes; ++n) {
        const unsigned char folded = fold(block[n]);
        const std::uint64_t bit = std::uint64_t{1} << n;
        masks.m |= folded == 'm' ? bit : 0;
        masks.d |= folded == 'd' ? bit : 0;
        masks.c |= folded == 'c' ? bit : 0;
        masks.l |= folded == 'l' ? bit : 0;
        masks.x |= folded == 'x' ? bit : 0;
        masks.v |= folded == 'v' ? bit : 0;
        masks.i |= folded == 'i' ? bit : 0;
    }
    return masks;
}

#if defined(__SSE2__)
LetterMasks classify_sse2(const unsigned char* block) noexcept
{
    LetterMasks masks{};
    for (std::size_t part = 0; part < 4; ++part) {
        const __m128i bytes = load_ahead(block + 16 * part);
        const __m128i folded = _mm_or_si128(bytes, _mm_set1_epi8(0x20));
        const auto where = [folded, part](char letter) {
            const int hits = _mm_movemask_epi8(_mm_cmpeq_epi8(folded, _mm_set1_epi8(letter)));
            return std::uint64_t(unsigned(hits)) << (16 * part);
        };
        masks.m |= where('m');
        masks.d |= where('d');
        masks.c |= where('c');
        masks.l |= where('l');
        masks.x |= where('x');
        masks.v |= where('v');
        masks.i |= where('i');
    }
    return masks;
}
#endif

// One mask per letter, then popcounts: the path for processors without AVX2.
template <LetterMasks (*classify)(const unsigned char*)>
std::size_t add_blocks_by_masks(const unsigned char* at, std::size_t count, std::uint64_t& first_taken,
                                std::int64_t& total) noexcept
{
    std::size_t done = 0;
    for (; done < count; ++done, at += block_bytes) {
        const LetterMasks k = classify(at);
        if ((k.m | k.d | k.c | k.l | k.x | k.v | k.i) != ~std::uint64_t{0}) {
            break;
        }
        // Bit n of after_m_or_d is set when byte n + 1 is M or D, and so on; the byte after the
        // block supplies bit 63.
        const unsigned char next = fold(at[block_bytes]);
        const std::uint64_t after_m_or_d = (k.m | k.d) >> 1 | (next == 'm' || next == 'd' ? last_bit : 0);
        const std::uint64_t after_c_or_l = (k.c | k.l) >> 1 | (next == 'c' || next == 'l' ? last_bit : 0);
        const std::uint64_t after_x_or_v = (k.x | k.v) >> 1 | (next == 'x' || next == 'v' ? last_bit : 0);
        total += 1000 * count_bits(k.m) + 500 * count_bits(k.d) + 100 * count_bits(k.c) +
                 50 * count_bits(k.l) + 10 * count_bits(k.x) + 5 * count_bits(k.v) + count_bits(k.i);
        total -= pair_discount(k.c & after_m_or_d, k.x & after_c_or_l, k.i & after_x_or_v, first_taken);
    }
    return done;
}

#if defined(QUORBEL_HAVE_X86_DISPATCH)
#define QUORBEL_AVX2 __attribute__((target("avx2,popcnt")))

QUORBEL_AVX2 std::uint64_t top_bits(__m256i bytes) noexcept
{
    return std::uint64_t(unsigned(_mm256_movemask_epi8(bytes)));
}

// What the AVX2 path looks up for a letter. Pairs are told apart by one bit each, placed in a byte's
// top three bits where movemask reads them.
constexpr int c_pair = 0x80;
constexpr int x_pair = 0x40;
constexpr int i_pair = 0x20;

struct LetterFacts {
    int letter; // folded
    int value;
    int opens;  // the pair it can open, if any
    int closes; // the pair it can close, if any
};

// clang-format off
constexpr LetterFacts letter_facts[] = {
    // letter  value   opens   closes
    {'m',      1000,   0,      c_pair},
    {'d',      500,    0,      c_pair},
    {'c',      100,    c_pair, x_pair},
    {'l',      50,     0,      x_pair},
    {'x',      10,     x_pair, i_pair},
    {'v',      5,      0,      i_pair},
    {'i',      1,      i_pair, 0},
};
// clang-format on

constexpr bool low_bits_tell_letters_apart() noexcept
{
    unsigned seen = 0;
    for (const LetterFacts& facts : letter_facts) {
        const unsigned bit = 1U << (facts.letter & 0x0F);
        if ((seen & bit) != 0) {
            return false;
        }
        seen |= bit;
    }
    return true;
}
static_assert(low_bits_tell_letters_apart());

// A 16-entry table indexed by the low four bits of a letter: `field` of each letter, 0 elsewhere.
template <typename Field> constexpr std::array<char, 16> by_low_bits(Field field) noexcept
{
    std::array<char, 16> entries{};
    for (const LetterFacts& facts : letter_facts) {
        entries[std::size_t(facts.letter & 0x0F)] = static_cast<char>(field(facts));
    }
    return entries;
}

constexpr auto letter_table = by_low_bits([](const LetterFacts& f) { return f.letter; });
constexpr auto value_low_table = by_low_bits([](const LetterFacts& f) { return f.value % 256; });
constexpr auto value_high_table = by_low_bits([](const LetterFacts& f) { return f.value / 256; });
constexpr auto opener_table = by_low_bits([](const LetterFacts& f) { return f.opens; });
constexpr auto closer_table = by_low_bits([](const LetterFacts& f) { return f.closes; });
// What a pair takes back from the sum of its two letters: twice its first (CM is 1000 + 100 - 200).
constexpr auto pair_discount_table =
    by_low_bits([](const LetterFacts& f) { return f.opens != 0 ? 2 * f.value : 0; });

// The same 16 entries in both 128-bit lanes, since vpshufb looks up within each lane.
QUORBEL_AVX2 __m256i table(const std::array<char, 16>& entries) noexcept
{
    return _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(entries.data())));
}

QUORBEL_AVX2 std::int64_t lanes_sum(__m256i lanes) noexcept
{
    alignas(32) std::int64_t parts[4];
    _mm256_store_si256(reinterpret_cast<__m256i*>(parts), lanes);
    return parts[0] + parts[1] + parts[2] + parts[3];
}

// The seven folded letters differ in their low four bits (m 0x6D, d 0x64, c 0x63, l 0x6C, x 0x78,
// v 0x76, i 0x69), so a table look-up on those bits (vpshufb) tells everything about a letter: which
// letter it must be, its value in two bytes (m 1000 = 3 * 256 + 232), the pair it opens or closes. vpshufb
// reads only the low four bits of each byte, and gives 0 for a byte of 128 or above, so the bytes serve as
// indexes unmasked. For a byte that is no letter the look-ups give nonsense, but then the text fails the
// letter check (here, or for the byte after the last block, in the caller) and nothing else counts.
// All ones in each byte of `part` that is one of the fourteen letters.
QUORBEL_INLINE QUORBEL_AVX2 __m256i letter_bytes(__m256i part, __m256i letter) noexcept
{
    return _mm256_cmpeq_epi8(_mm256_shuffle_epi8(letter, part),
                             _mm256_or_si256(part, _mm256_set1_epi8(0x20)));
}

QUORBEL_AVX2 std::size_t add_blocks_avx2(const unsigned char* at, std::size_t count,
                                         std::uint64_t& first_taken_io, std::int64_t& total) noexcept
{
    const __m256i letter = table(letter_table);
    const __m256i value_low = table(value_low_table);
    const __m256i value_high = table(value_high_table);
    const __m256i opener = table(opener_table);
    const __m256i closer = table(closer_table);
    const __m256i zero = _mm256_setzero_si256();

    __m256i sum_low = zero;
    __m256i sum_high = zero;
    std::int64_t discount = 0;
    std::uint64_t first_taken = first_taken_io;
    std::size_t done = 0;
    for (; done < count; ++done, at += block_bytes) {
        const __m256i bytes[2] = {_mm256_set_m128i(load_ahead(at + 16), load_ahead(at)),
                                  _mm256_set_m128i(load_ahead(at + 48), load_ahead(at + 32))};
        if (_mm256_movemask_epi8(
                _mm256_and_si256(letter_bytes(bytes[0], letter), letter_bytes(bytes[1], letter))) != -1) {
            break;
        }
        std::uint64_t opens_c = 0, opens_x = 0, opens_i = 0;
#pragma GCC unroll 2
        for (std::size_t half = 0; half < 2; ++half) {
            // The same bytes one further on: each byte's look-ahead, up to the byte after the block.
            const __m256i next = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 32 * half + 1));
            sum_low =
                _mm256_add_epi64(sum_low, _mm256_sad_epu8(_mm256_shuffle_epi8(value_low, bytes[half]), zero));
            sum_high = _mm256_add_epi64(sum_high,
                                        _mm256_sad_epu8(_mm256_shuffle_epi8(value_high, bytes[half]), zero));
            const __m256i opens =
                _mm256_and_si256(_mm256_shuffle_epi8(opener, bytes[half]), _mm256_shuffle_epi8(closer, next));
            opens_c |= top_bits(opens) << (32 * half);
            opens_x |= top_bits(_mm256_slli_epi16(opens, 1)) << (32 * half);
            opens_i |= top_bits(_mm256_slli_epi16(opens, 2)) << (32 * half);
        }
        discount += pair_discount(opens_c, opens_x, opens_i, first_taken);
    }
    first_taken_io = first_taken;
    total += lanes_sum(sum_low) + 256 * lanes_sum(sum_high) - discount;
    return done;
}

#define QUORBEL_SSSE3 __attribute__((target("ssse3")))

QUORBEL_SSSE3 __m128i table16(const std::array<char, 16>& entries) noexcept
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(entries.data()));
}

// What the short path answers instead of a total, which is never negative.
constexpr std::int64_t short_not_letters = no_total; // a byte is outside the letter table
constexpr std::int64_t short_not_read = -2;          // left to the longer paths

// All ones in the first `count` (at most 16) bytes, 0 in the rest: 16 bytes of ones_then_zeros from
// 16 - count on.
QUORBEL_INLINE QUORBEL_SSSE3 __m128i first_bytes(std::size_t count) noexcept
{
    static constexpr char ones_then_zeros[32] = {-1, -1, -1, -1, -1, -1, -1, -1,
                                                 -1, -1, -1, -1, -1, -1, -1, -1};
    const char* const zeros = ones_then_zeros + 16;
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(zeros - count));
}

// Byte n all ones where bit n of `bits` is set, else 0.
QUORBEL_INLINE QUORBEL_SSSE3 __m128i bytes_of_bits(unsigned bits) noexcept
{
    const __m128i bit_of_byte = _mm_setr_epi8(1, 2, 4, 8, 16, 32, 64, -128, 1, 2, 4, 8, 16, 32, 64, -128);
    const __m128i low_byte_then_high = _mm_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1);
    const __m128i spread = _mm_shuffle_epi8(_mm_cvtsi32_si128(int(bits)), low_byte_then_high);
    return _mm_cmpeq_epi8(_mm_and_si128(spread, bit_of_byte), bit_of_byte);
}

// The total of the letters in `kept`, every byte of which past the text is zero, read as the AVX2
// path reads a block; nonsense for other bytes. Each pair takes back twice its first letter from the
// sum of the two (CM: 1000 + 100 - 200), by a table: no popcounts, and the sum stays in the vector
// registers but for the rare greedy choice of pairs.
QUORBEL_INLINE QUORBEL_SSSE3 std::int64_t letters_total(__m128i kept) noexcept
{
    // Zero bytes look up 0 in every table, so what lies past the text counts for nothing, also as the
    // last letter's look-ahead.
    const __m128i next = _mm_srli_si128(kept, 1);
    const __m128i zero = _mm_setzero_si128();
    const __m128i shared_pair = _mm_and_si128(_mm_shuffle_epi8(table16(opener_table), kept),
                                              _mm_shuffle_epi8(table16(closer_table), next));
    const __m128i opens_no_pair = _mm_cmpeq_epi8(shared_pair, zero);
    const unsigned opens = ~unsigned(_mm_movemask_epi8(opens_no_pair)) & 0xFFFF;
    // Where no two letters in a row could open a pair, as in every standard numeral, each one that
    // could does; only a run such as IXC needs the greedy choice (IX, then C).
    const __m128i no_start =
        (opens & opens << 1) == 0
            ? opens_no_pair
            : _mm_xor_si128(bytes_of_bits(unsigned(greedy_pair_starts(opens, 0))), _mm_set1_epi8(-1));
    const __m128i letters = _mm_add_epi64(
        _mm_sad_epu8(_mm_shuffle_epi8(table16(value_low_table), kept), zero),
        _mm_slli_epi64(_mm_sad_epu8(_mm_shuffle_epi8(table16(value_high_table), kept), zero), 8));
    const __m128i pairs =
        _mm_sad_epu8(_mm_andnot_si128(no_start, _mm_shuffle_epi8(table16(pair_discount_table), kept)), zero);
    // Each half is a 32-bit number, negative when a pair crosses from the low half into the high one.
    const __m128i halves = _mm_sub_epi64(letters, pairs);
    return _mm_cvtsi128_si32(_mm_add_epi32(halves, _mm_unpackhi_epi64(halves, halves)));
}

// The total of the first `length` (at most 16) bytes of `bytes`, or short_not_letters; the bytes after
// them may hold anything.
QUORBEL_INLINE QUORBEL_SSSE3 std::int64_t short_total(__m128i bytes, std::size_t length) noexcept
{
    const unsigned inside_bits = (1U << length) - 1;
    const __m128i is_letter = _mm_cmpeq_epi8(_mm_shuffle_epi8(table16(letter_table), bytes),
                                             _mm_or_si128(bytes, _mm_set1_epi8(0x20)));
    if ((unsigned(_mm_movemask_epi8(is_letter)) & inside_bits) != inside_bits) {
        return short_not_letters;
    }
    return letters_total(_mm_and_si128(bytes, first_bytes(length)));
}

inline bool page_has_16_bytes_from(const char* text) noexcept
{
    constexpr std::uintptr_t page_bytes = 4096; // the smallest page on x86
    return (reinterpret_cast<std::uintptr_t>(text) & (page_bytes - 1)) <= page_bytes - 16;
}

QUORBEL_INLINE QUORBEL_SSSE3 std::int64_t read_short_ssse3(const char* text) noexcept
{
    if (!page_has_16_bytes_from(text)) {
        return short_not_read;
    }
    const __m128i bytes = load_ahead(text);
    const unsigned ends = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_setzero_si128())));
    if (ends == 0) {
        return short_not_read;
    }
    return short_total(bytes, std::size_t(std::countr_zero(ends)));
}

// numeral_value's reading where the processor has SSSE3. What the short path leaves goes to long_total
// as a tail call, so that a short text's total goes straight back to the caller.
QUORBEL_SSSE3 std::int64_t lenient_total_ssse3(const char* text) noexcept
{
    const std::int64_t total = read_short_ssse3(text);
    return total != short_not_read ? total : long_total(text);
}

// A copy of the `length` (1 to 16) bytes at `text`, for a view that ends too near a page's end to be
// read ahead: out of line, so that the readers keep their registers for the common case.
[[gnu::noinline]] QUORBEL_SSSE3 __m128i copy_view(const char* text, std::size_t length) noexcept
{
    char copy[16] = {};
    std::memcpy(copy, text, length);
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(copy));
}

// The `length` (1 to 16) bytes at `text`, and whatever follows them in the register.
QUORBEL_INLINE QUORBEL_SSSE3 __m128i load_view(const char* text, std::size_t length) noexcept
{
    return page_has_16_bytes_from(text) ? load_ahead(text) : copy_view(text, length);
}

// read_lenient where the processor has SSSE3, for views of up to 16 bytes. The reading one letter at
// a time tells where a text with a bad byte fails.
QUORBEL_SSSE3 numeral_reading read_lenient_ssse3(const char* text, std::size_t length) noexcept
{
    // An empty view may point anywhere, even one past a last readable page: it is not read at all.
    const std::int64_t total = length == 0 ? 0 : short_total(load_view(text, length), length);
    if (total >= 0) {
        return {total, numeral_errc::none, length};
    }
    return read_lenient_long(text, length);
}

// The standard numerals of the numbers below 100, and of the hundreds below 4,000 (0, 100, ... 3,900):
// a numeral below 4,000 is one of each, its hundreds then the rest. Each is at most 8 letters long
// (LXXXVIII, MMMDCCC), kept in the first bytes of 8.
struct two_place_numerals {
    std::array<std::array<char, 8>, 100> letters;
    std::array<unsigned char, 100> length;
};

constexpr two_place_numerals two_place_table(std::int64_t scale, std::int64_t count) noexcept
{
    two_place_numerals table{};
    for (std::int64_t n = 0; n < count; ++n) {
        char numeral[16] = {};
        const char* const end = write_digits(digits_of(n * scale), false, 0, numeral);
        const auto at = std::size_t(n);
        table.length[at] = static_cast<unsigned char>(end - numeral);
        for (std::size_t k = 0; k < table.length[at]; ++k) {
            table.letters[at][k] = numeral[k];
        }
    }
    return table;
}

constexpr two_place_numerals below_hundred = two_place_table(1, 100);
constexpr two_place_numerals hundreds = two_place_table(100, 40);

QUORBEL_INLINE QUORBEL_SSSE3 __m128i letters_of(const std::array<char, 8>& letters) noexcept
{
    return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(letters.data()));
}

// The value of the `length` (1 to 16) bytes at `text` when they are a standard numeral, else
// short_not_read. A text is standard exactly when it is the standard numeral of its lenient total, so
// this reads the total and then puts that numeral beside the text to compare: the hundreds' letters
// first, then the rest's, moved behind them by vpshufb with the indexes of slide from 16 - offset on
// (0x80 gives a zero byte): at offset 2, 0x80 0x80 0 1 2 ... 13.
QUORBEL_INLINE QUORBEL_SSSE3 std::int64_t short_standard_value(const char* text, std::size_t length) noexcept
{
    // No letter check first: a text of the numeral's length whose bytes are its capitals with bit 5
    // set or not holds letters only.
    const __m128i kept = _mm_and_si128(load_view(text, length), first_bytes(length));
    const std::int64_t total = letters_total(kept);
    if (total < 1 || total > 3999) {
        return short_not_read;
    }
    const auto number = unsigned(total);
    static constexpr signed char slide[32] = {
        -128, -128, -128, -128, -128, -128, -128, -128, -128, -128, -128, -128, -128, -128, -128, -128,
        0,    1,    2,    3,    4,    5,    6,    7,    8,    9,    10,   11,   12,   13,   14,   15};
    const std::size_t high = number / 100;
    const std::size_t low = number % 100;
    if (std::size_t{hundreds.length[high]} + below_hundred.length[low] != length) {
        return short_not_read;
    }
    const __m128i behind_hundreds =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(slide + 16 - hundreds.length[high]));
    const __m128i numeral =
        _mm_or_si128(letters_of(hundreds.letters[high]),
                     _mm_shuffle_epi8(letters_of(below_hundred.letters[low]), behind_hundreds));
    // The text's letters as capitals, zero past its end as past the numeral's.
    const __m128i capitals_of_text = _mm_and_si128(kept, _mm_set1_epi8(~0x20));
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(numeral, capitals_of_text)) != 0xFFFF) {
        return short_not_read;
    }
    return total;
}

QUORBEL_SSSE3 numeral_reading read_standard_ssse3(const char* text, std::size_t length) noexcept
{
    const std::int64_t value = length == 0 ? short_not_read : short_standard_value(text, length);
    if (value != short_not_read) {
        return {value, numeral_errc::none, length};
    }
    return read_standard_bytewise(text, length);
}

// What the processor has that the paths need, asked once. A plain atomic rather than a function-local
// static keeps it free of guards.
enum : int { features_known = 1, has_ssse3 = 2, has_avx2 = 4 };

int ask_processor() noexcept
{
    int features = 0;
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (__get_cpuid(1, &eax, &ebx, &ecx, &edx) == 0) {
        return features;
    }
    if ((ecx & bit_SSSE3) != 0) {
        features |= has_ssse3;
    }
    if ((ecx & bit_POPCNT) == 0 || (ecx & bit_OSXSAVE) == 0) {
        return features;
    }
    // The processor may have AVX2 while the system does not save the wide registers.
    unsigned xcr0 = 0, xcr0_high = 0;
    __asm__("xgetbv" : "=a"(xcr0), "=d"(xcr0_high) : "c"(0));
    if ((xcr0 & 0x6) == 0x6 && __get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx) != 0 &&
        (ebx & bit_AVX2) != 0) {
        features |= has_avx2;
    }
    return features;
}

// What ask_processor found, with features_known set; 0 until then.
std::atomic<int> processor_features{0};

// Out of the way of the readings that test the features: cpuid takes registers they would rather keep.
[[gnu::noinline, gnu::cold]] int ask_processor_once() noexcept
{
    const int known = ask_processor() | features_known;
    processor_features.store(known, std::memory_order_relaxed);
    return known;
}

bool processor_has(int feature) noexcept
{
    // Once the processor has been asked, the first test alone answers for a feature it has.
    int known = processor_features.load(std::memory_order_relaxed);
    if ((known & feature) != 0) {
        return true;
    }
    if (known == 0) {
        known = ask_processor_once();
    }
    return (known & feature) != 0;
}

bool avx2_usable() noexcept
{
    return processor_has(has_avx2);
}

bool ssse3_usable() noexcept
{
    return processor_has(has_ssse3);
}
#else
bool avx2_usable() noexcept
{
    return false;
}
#endif

#if defined(__SSE2__)
constexpr bool sse2_built = true;
#else
constexpr bool sse2_built = false;
#endif

} // namespace

std::int64_t lenient_total(const char* text) noexcept
{
#if defined(QUORBEL_HAVE_X86_DISPATCH)
    if (ssse3_usable()) {
        return lenient_total_ssse3(text);
    }
#endif
    return long_total(text);
}

numeral_reading read_lenient(const char* text, std::size_t length) noexcept
{
#if defined(QUORBEL_HAVE_X86_DISPATCH)
    if (length <= 16 && ssse3_usable()) {
        return read_lenient_ssse3(text, length);
    }
#endif
    return read_lenient_long(text, length);
}

numeral_reading read_standard_at_run_time(const char* text, std::size_t length) noexcept
{
#if defined(QUORBEL_HAVE_X86_DISPATCH)
    if (length <= 16 && ssse3_usable()) {
        return read_standard_ssse3(text, length);
    }
#endif
    return read_standard_bytewise(text, length);
}

bool block_path_available(BlockPath path) noexcept
{
    switch (path) {
    case BlockPath::plain: return true;
    case BlockPath::sse2: return sse2_built;
    case BlockPath::avx2: return avx2_usable();
    }
    return false;
}

BlockPath fastest_block_path() noexcept
{
    for (const BlockPath path : {BlockPath::avx2, BlockPath::sse2}) {
        if (block_path_available(path)) {
            return path;
        }
    }
    return BlockPath::plain;
}

std::size_t add_blocks(BlockPath path, const unsigned char* blocks, std::size_t count_left,
                       std::uint64_t& first_taken, std::int64_t& total) noexcept
{
    switch (path) {
#if defined(QUORBEL_HAVE_X86_DISPATCH)
    case BlockPath::avx2: return add_blocks_avx2(blocks, count_left, first_taken, total);
#endif
#if defined(__SSE2__)
    case BlockPath::sse2: return add_blocks_by_masks<classify_sse2>(blocks, count_left, first_taken, total);
#endif
    default: return add_blocks_by_masks<classify_plain>(blocks, count_left, first_taken, total);
    }
}

} // namespace quorbel::detail
