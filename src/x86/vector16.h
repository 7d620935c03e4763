// SPDX-License-Identifier: MIT
// x86's 16-byte vector for the generic readings (src/generic/), by SSE2 and SSSE3 instructions.
//
// Included inside the namespace of the kernel that uses it, within that kernel's target region, after
// <tmmintrin.h> (or <immintrin.h>): each kernel so gets these functions compiled for its own instruction
// set under names of its own (the AVX2 kernel's with VEX encodings), and none can stand in for another
// at link time. Hence no include guard.
//
// A vector's lanes that hold a condition are all ones or all zeros, as a comparison leaves them.

using vector = __m128i;

QUORBEL_ALWAYS_INLINE vector load(const void* at) noexcept
{
    return _mm_loadu_si128(static_cast<const __m128i*>(at));
}

// From a 16-byte boundary, which a load of 16 bytes then never crosses, nor a page.
QUORBEL_ALWAYS_INLINE vector load_aligned(const void* at) noexcept
{
    return _mm_load_si128(static_cast<const __m128i*>(at));
}

QUORBEL_ALWAYS_INLINE vector load(const nibbles::nibble_table& entries) noexcept
{
    return load(entries.data());
}

// Lanes 0 to 7 from `low`, 8 to 15 from `high`, each number's lowest byte first.
QUORBEL_ALWAYS_INLINE vector from_halves(std::uint64_t low, std::uint64_t high) noexcept
{
    return _mm_set_epi64x(static_cast<long long>(high), static_cast<long long>(low));
}

QUORBEL_ALWAYS_INLINE vector zeros() noexcept
{
    return _mm_setzero_si128();
}

QUORBEL_ALWAYS_INLINE vector ones() noexcept
{
    return _mm_set1_epi8(-1);
}

// 16 bytes alike. GCC, where it sees such a constant's bytes in a function for AVX, builds it from a
// general register in three instructions (movabs, vmovq, vpunpcklqdq), which a short text pays for on
// every call. The two that the short readings use are defined out of its sight, in constants16.cpp,
// and so are read from memory by the instruction that uses them.
template <int byte> QUORBEL_ALWAYS_INLINE vector splat() noexcept
{
    if constexpr (byte == 0x20) {
        return load_aligned(case_bits.bytes);
    } else if constexpr (byte == nibbles::start_slot_flip) {
        return load_aligned(start_slot_flips.bytes);
    } else {
        return _mm_set1_epi8(static_cast<char>(byte));
    }
}

// Each lane's entry of `table` by the lane's low four bits (pshufb gives 0 for a lane from 0x80 up).
QUORBEL_ALWAYS_INLINE vector lookup(vector table, vector indexes) noexcept
{
    return _mm_shuffle_epi8(table, indexes);
}

// Lane q is bytes[indexes[q]], or 0 where indexes[q] is 0x80 or more.
QUORBEL_ALWAYS_INLINE vector shuffle(vector bytes, vector indexes) noexcept
{
    return _mm_shuffle_epi8(bytes, indexes);
}

// Each byte's high four bits, as a look-up's index.
QUORBEL_ALWAYS_INLINE vector high_halves(vector bytes) noexcept
{
    return _mm_and_si128(_mm_srli_epi16(bytes, 4), _mm_set1_epi8(0x0F));
}

QUORBEL_ALWAYS_INLINE vector equal(vector a, vector b) noexcept
{
    return _mm_cmpeq_epi8(a, b);
}

QUORBEL_ALWAYS_INLINE vector both(vector a, vector b) noexcept
{
    return _mm_and_si128(a, b);
}

QUORBEL_ALWAYS_INLINE vector either(vector a, vector b) noexcept
{
    return _mm_or_si128(a, b);
}

// a and not b.
QUORBEL_ALWAYS_INLINE vector but_not(vector a, vector b) noexcept
{
    return _mm_andnot_si128(b, a);
}

QUORBEL_ALWAYS_INLINE vector flip(vector a, vector bits) noexcept
{
    return _mm_xor_si128(a, bits);
}

QUORBEL_ALWAYS_INLINE vector add(vector a, vector b) noexcept
{
    return _mm_add_epi8(a, b);
}

// Each lane's sum, 255 where it would pass it.
QUORBEL_ALWAYS_INLINE vector add_saturated(vector a, vector b) noexcept
{
    return _mm_adds_epu8(a, b);
}

QUORBEL_ALWAYS_INLINE vector minimum(vector a, vector b) noexcept
{
    return _mm_min_epu8(a, b);
}

// Lane q is bytes[q + n], zeros in the top n lanes.
template <int n> QUORBEL_ALWAYS_INLINE vector lanes_down(vector bytes) noexcept
{
    return _mm_srli_si128(bytes, n);
}

// Lanes n to n + 15 of the 32 bytes `low` then `high`: for n = 15, the last lane of `low` and then the
// first 15 of `high`.
template <int n> QUORBEL_ALWAYS_INLINE vector lanes_across(vector low, vector high) noexcept
{
    return _mm_alignr_epi8(high, low, n);
}

// Each lane's bit `bit` moved to its top bit (the other bits are left as they fall).
template <int bit> QUORBEL_ALWAYS_INLINE vector bit_on_top(vector bytes) noexcept
{
    return _mm_slli_epi16(bytes, 7 - bit);
}

// Bit q for lane q's top bit.
QUORBEL_ALWAYS_INLINE std::uint32_t top_bits(vector lanes) noexcept
{
    return unsigned(_mm_movemask_epi8(lanes));
}

// Bit 16 * k + q for lane q's top bit of the k-th of four vectors.
QUORBEL_ALWAYS_INLINE std::uint64_t top_bits(const vector (&lanes)[4]) noexcept
{
    return std::uint64_t{top_bits(lanes[0])} | std::uint64_t{top_bits(lanes[1])} << 16 |
           std::uint64_t{top_bits(lanes[2])} << 32 | std::uint64_t{top_bits(lanes[3])} << 48;
}

QUORBEL_ALWAYS_INLINE bool all_set(vector lanes) noexcept
{
    return top_bits(lanes) == 0xFFFF;
}

QUORBEL_ALWAYS_INLINE unsigned count_set(vector lanes) noexcept
{
    return count_ones(top_bits(lanes));
}

// The sum of the 16 bytes of `low` in the low 32 bits, of `high` above. Stored rather than moved to a
// general register, which 32-bit x86 cannot do with 64 bits.
QUORBEL_ALWAYS_INLINE std::uint64_t byte_sums(vector low, vector high) noexcept
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i halves =
        _mm_add_epi64(_mm_sad_epu8(low, zero), _mm_slli_epi64(_mm_sad_epu8(high, zero), 32));
    std::uint64_t both_sums = 0;
    _mm_storel_epi64(reinterpret_cast<__m128i*>(&both_sums),
                     _mm_add_epi64(halves, _mm_unpackhi_epi64(halves, halves)));
    return both_sums;
}

// The sum of the bytes of `units`, plus 256 times those of `two_fifty_sixes`, less those of `taken`:
// far inside 32 bits. Each half's sum may go below zero (a pair that crosses from the low half into
// the high one); only their sum counts.
QUORBEL_ALWAYS_INLINE std::int64_t weighted_byte_sum(vector units, vector two_fifty_sixes,
                                                     vector taken) noexcept
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i added =
        _mm_add_epi64(_mm_sad_epu8(units, zero), _mm_slli_epi64(_mm_sad_epu8(two_fifty_sixes, zero), 8));
    const __m128i halves = _mm_sub_epi64(added, _mm_sad_epu8(taken, zero));
    return _mm_cvtsi128_si32(_mm_add_epi32(halves, _mm_unpackhi_epi64(halves, halves)));
}
