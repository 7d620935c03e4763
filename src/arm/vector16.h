// SPDX-License-Identifier: MIT
// ARM's 16-byte vector for the generic readings (src/generic/), by NEON (AdvSIMD) instructions of
// AArch64, named as ARM's C Language Extensions name them, so that GCC, clang, Apple's clang and MSVC
// for ARM64 build it alike.
//
// Included inside the NEON kernel's namespace after <arm_neon.h>; hence no include guard.
//
// A vector's lanes that hold a condition are all ones or all zeros, as a comparison leaves them.

using vector = uint8x16_t;

QUORBEL_ALWAYS_INLINE vector load(const void* at) noexcept
{
    return vld1q_u8(static_cast<const std::uint8_t*>(at));
}

// An ARM load has no alignment of its own to ask for; from a 16-byte boundary it crosses no page.
QUORBEL_ALWAYS_INLINE vector load_aligned(const void* at) noexcept
{
    return load(at);
}

QUORBEL_ALWAYS_INLINE vector load(const nibbles::nibble_table& entries) noexcept
{
    return load(entries.data());
}

// Lanes 0 to 7 from `low`, 8 to 15 from `high`, each number's lowest byte first.
QUORBEL_ALWAYS_INLINE vector from_halves(std::uint64_t low, std::uint64_t high) noexcept
{
    return vcombine_u8(vcreate_u8(low), vcreate_u8(high));
}

QUORBEL_ALWAYS_INLINE vector zeros() noexcept
{
    return vdupq_n_u8(0);
}

QUORBEL_ALWAYS_INLINE vector ones() noexcept
{
    return vdupq_n_u8(0xFF);
}

template <int byte> QUORBEL_ALWAYS_INLINE vector splat() noexcept
{
    return vdupq_n_u8(static_cast<std::uint8_t>(byte));
}

// Each lane's entry of `table` by the lane's low four bits. tbl gives 0 for an index from 16 up, so
// the index is masked first.
QUORBEL_ALWAYS_INLINE vector lookup(vector table, vector indexes) noexcept
{
    return vqtbl1q_u8(table, vandq_u8(indexes, vdupq_n_u8(0x0F)));
}

// Lane q is bytes[indexes[q]], or 0 where indexes[q] is 16 or more (0x80 among them).
QUORBEL_ALWAYS_INLINE vector shuffle(vector bytes, vector indexes) noexcept
{
    return vqtbl1q_u8(bytes, indexes);
}

QUORBEL_ALWAYS_INLINE vector high_halves(vector bytes) noexcept
{
    return vshrq_n_u8(bytes, 4);
}

QUORBEL_ALWAYS_INLINE vector equal(vector a, vector b) noexcept
{
    return vceqq_u8(a, b);
}

QUORBEL_ALWAYS_INLINE vector both(vector a, vector b) noexcept
{
    return vandq_u8(a, b);
}

QUORBEL_ALWAYS_INLINE vector either(vector a, vector b) noexcept
{
    return vorrq_u8(a, b);
}

// a and not b.
QUORBEL_ALWAYS_INLINE vector but_not(vector a, vector b) noexcept
{
    return vbicq_u8(a, b);
}

QUORBEL_ALWAYS_INLINE vector flip(vector a, vector bits) noexcept
{
    return veorq_u8(a, bits);
}

QUORBEL_ALWAYS_INLINE vector add(vector a, vector b) noexcept
{
    return vaddq_u8(a, b);
}

QUORBEL_ALWAYS_INLINE vector add_saturated(vector a, vector b) noexcept
{
    return vqaddq_u8(a, b);
}

QUORBEL_ALWAYS_INLINE vector minimum(vector a, vector b) noexcept
{
    return vminq_u8(a, b);
}

// Lane q is bytes[q + n], zeros in the top n lanes.
template <int n> QUORBEL_ALWAYS_INLINE vector lanes_down(vector bytes) noexcept
{
    return vextq_u8(bytes, vdupq_n_u8(0), n);
}

// Lanes n to n + 15 of the 32 bytes `low` then `high`.
template <int n> QUORBEL_ALWAYS_INLINE vector lanes_across(vector low, vector high) noexcept
{
    return vextq_u8(low, high, n);
}

// Each lane's bit `bit` moved to its top bit (the other bits are left as they fall).
template <int bit> QUORBEL_ALWAYS_INLINE vector bit_on_top(vector bytes) noexcept
{
    return vshlq_n_u8(bytes, 7 - bit);
}

// All ones in the lanes whose top bit is set.
QUORBEL_ALWAYS_INLINE vector spread_top_bits(vector lanes) noexcept
{
    return vreinterpretq_u8_s8(vshrq_n_s8(vreinterpretq_s8_u8(lanes), 7));
}

// NEON has no instruction that gathers a bit from each lane, as x86's pmovmskb does: each lane keeps
// the bit of its place within its half (lane 9 keeps 0x02), and pairwise additions put them together.
QUORBEL_ALWAYS_INLINE vector place_bits(vector lanes) noexcept
{
    static constexpr std::uint8_t places[16] = {1, 2, 4, 8, 16, 32, 64, 128, 1, 2, 4, 8, 16, 32, 64, 128};
    return vandq_u8(spread_top_bits(lanes), vld1q_u8(places));
}

// Bit q for lane q's top bit.
QUORBEL_ALWAYS_INLINE std::uint32_t top_bits(vector lanes) noexcept
{
    const vector bits = place_bits(lanes);
    return std::uint32_t{vaddv_u8(vget_low_u8(bits))} | std::uint32_t{vaddv_u8(vget_high_u8(bits))} << 8;
}

// Bit 16 * k + q for lane q's top bit of the k-th of four vectors: three rounds of pairwise additions
// take the 64 lanes' bits to 8 bytes.
QUORBEL_ALWAYS_INLINE std::uint64_t top_bits(const vector (&lanes)[4]) noexcept
{
    const vector firsts = vpaddq_u8(place_bits(lanes[0]), place_bits(lanes[1]));
    const vector lasts = vpaddq_u8(place_bits(lanes[2]), place_bits(lanes[3]));
    const vector all = vpaddq_u8(firsts, lasts);
    return vgetq_lane_u64(vreinterpretq_u64_u8(vpaddq_u8(all, all)), 0);
}

QUORBEL_ALWAYS_INLINE bool all_set(vector lanes) noexcept
{
    return vminvq_u8(lanes) == 0xFF;
}

QUORBEL_ALWAYS_INLINE unsigned count_set(vector lanes) noexcept
{
    return vaddvq_u8(vshrq_n_u8(lanes, 7));
}

// The sum of the 16 bytes of `low` in the low 32 bits, of `high` above.
QUORBEL_ALWAYS_INLINE std::uint64_t byte_sums(vector low, vector high) noexcept
{
    return std::uint64_t{vaddlvq_u8(low)} | std::uint64_t{vaddlvq_u8(high)} << 32;
}

// The sum of the bytes of `units`, plus 256 times those of `two_fifty_sixes`, less those of `taken`.
QUORBEL_ALWAYS_INLINE std::int64_t weighted_byte_sum(vector units, vector two_fifty_sixes,
                                                     vector taken) noexcept
{
    return std::int64_t{vaddlvq_u8(units)} + 256 * std::int64_t{vaddlvq_u8(two_fifty_sixes)} -
           std::int64_t{vaddlvq_u8(taken)};
}
