// SPDX-License-Identifier: MIT
// x86's 32-byte vector, by AVX2 instructions, for the generic readings that go by 32 bytes (finding's
// classifier, src/generic/classify_words.h). vpshufb looks up within each 16-byte half, so a table is
// the same 16 entries in both.
//
// Included inside the AVX2 kernel's namespace, within its target region, after <immintrin.h>; hence
// no include guard.

using vector = __m256i;

QUORBEL_ALWAYS_INLINE vector load(const void* at) noexcept
{
    return _mm256_loadu_si256(static_cast<const __m256i*>(at));
}

QUORBEL_ALWAYS_INLINE vector load(const nibbles::nibble_table& entries) noexcept
{
    return _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(entries.data())));
}

template <int byte> QUORBEL_ALWAYS_INLINE vector splat() noexcept
{
    return _mm256_set1_epi8(static_cast<char>(byte));
}

// Each lane's entry of `table` by the lane's low four bits (0 for a lane from 0x80 up).
QUORBEL_ALWAYS_INLINE vector lookup(vector table, vector indexes) noexcept
{
    return _mm256_shuffle_epi8(table, indexes);
}

QUORBEL_ALWAYS_INLINE vector high_halves(vector bytes) noexcept
{
    return _mm256_and_si256(_mm256_srli_epi16(bytes, 4), _mm256_set1_epi8(0x0F));
}

QUORBEL_ALWAYS_INLINE vector equal(vector a, vector b) noexcept
{
    return _mm256_cmpeq_epi8(a, b);
}

QUORBEL_ALWAYS_INLINE vector both(vector a, vector b) noexcept
{
    return _mm256_and_si256(a, b);
}

QUORBEL_ALWAYS_INLINE vector either(vector a, vector b) noexcept
{
    return _mm256_or_si256(a, b);
}

// a and not b.
QUORBEL_ALWAYS_INLINE vector but_not(vector a, vector b) noexcept
{
    return _mm256_andnot_si256(b, a);
}

QUORBEL_ALWAYS_INLINE vector add_saturated(vector a, vector b) noexcept
{
    return _mm256_adds_epu8(a, b);
}

template <int bit> QUORBEL_ALWAYS_INLINE vector bit_on_top(vector bytes) noexcept
{
    return _mm256_slli_epi16(bytes, 7 - bit);
}

// Bit 32 * k + q for lane q's top bit of the k-th of two vectors.
QUORBEL_ALWAYS_INLINE std::uint64_t top_bits(const vector (&lanes)[2]) noexcept
{
    return std::uint64_t{unsigned(_mm256_movemask_epi8(lanes[0]))} |
           std::uint64_t{unsigned(_mm256_movemask_epi8(lanes[1]))} << 32;
}
