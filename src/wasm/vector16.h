// SPDX-License-Identifier: MIT
// WebAssembly's 16-byte vector for the generic readings (src/generic/), by SIMD128 instructions, as
// clang's <wasm_simd128.h> names them.
//
// Included inside the SIMD128 kernel's namespace after <wasm_simd128.h> and <utility>; hence no
// include guard.
//
// A vector's lanes that hold a condition are all ones or all zeros, as a comparison leaves them.

using vector = v128_t;

QUORBEL_ALWAYS_INLINE vector load(const void* at) noexcept
{
    return wasm_v128_load(at);
}

// A WebAssembly memory is whole pages of 64 KiB, so a load from a 16-byte boundary inside it ends inside.
QUORBEL_ALWAYS_INLINE vector load_aligned(const void* at) noexcept
{
    return wasm_v128_load(at);
}

QUORBEL_ALWAYS_INLINE vector load(const nibbles::nibble_table& entries) noexcept
{
    return load(entries.data());
}

// Lanes 0 to 7 from `low`, 8 to 15 from `high`, each number's lowest byte first.
QUORBEL_ALWAYS_INLINE vector from_halves(std::uint64_t low, std::uint64_t high) noexcept
{
    return wasm_u64x2_make(low, high);
}

QUORBEL_ALWAYS_INLINE vector zeros() noexcept
{
    return wasm_i8x16_splat(0);
}

QUORBEL_ALWAYS_INLINE vector ones() noexcept
{
    return wasm_i8x16_splat(-1);
}

template <int byte> QUORBEL_ALWAYS_INLINE vector splat() noexcept
{
    return wasm_u8x16_splat(static_cast<std::uint8_t>(byte));
}

// Each lane's entry of `table` by the lane's low four bits. swizzle gives 0 for an index from 16 up,
// so the index is masked first.
QUORBEL_ALWAYS_INLINE vector lookup(vector table, vector indexes) noexcept
{
    return wasm_i8x16_swizzle(table, wasm_v128_and(indexes, wasm_u8x16_splat(0x0F)));
}

// Lane q is bytes[indexes[q]], or 0 where indexes[q] is 16 or more (0x80 among them).
QUORBEL_ALWAYS_INLINE vector shuffle(vector bytes, vector indexes) noexcept
{
    return wasm_i8x16_swizzle(bytes, indexes);
}

QUORBEL_ALWAYS_INLINE vector high_halves(vector bytes) noexcept
{
    return wasm_u8x16_shr(bytes, 4);
}

QUORBEL_ALWAYS_INLINE vector equal(vector a, vector b) noexcept
{
    return wasm_i8x16_eq(a, b);
}

QUORBEL_ALWAYS_INLINE vector both(vector a, vector b) noexcept
{
    return wasm_v128_and(a, b);
}

QUORBEL_ALWAYS_INLINE vector either(vector a, vector b) noexcept
{
    return wasm_v128_or(a, b);
}

// a and not b.
QUORBEL_ALWAYS_INLINE vector but_not(vector a, vector b) noexcept
{
    return wasm_v128_andnot(a, b);
}

QUORBEL_ALWAYS_INLINE vector flip(vector a, vector bits) noexcept
{
    return wasm_v128_xor(a, bits);
}

QUORBEL_ALWAYS_INLINE vector add(vector a, vector b) noexcept
{
    return wasm_i8x16_add(a, b);
}

QUORBEL_ALWAYS_INLINE vector add_saturated(vector a, vector b) noexcept
{
    return wasm_u8x16_add_sat(a, b);
}

QUORBEL_ALWAYS_INLINE vector minimum(vector a, vector b) noexcept
{
    return wasm_u8x16_min(a, b);
}

// Lanes n to n + 15 of the 32 bytes `low` then `high`: i8x16.shuffle, whose lanes are constants.
template <int n, std::size_t... lane>
QUORBEL_ALWAYS_INLINE vector lanes_from(vector low, vector high, std::index_sequence<lane...>) noexcept
{
    using bytes = signed char __attribute__((__vector_size__(16)));
    return reinterpret_cast<vector>(__builtin_shufflevector(
        reinterpret_cast<bytes>(low), reinterpret_cast<bytes>(high), (n + int(lane))...));
}

template <int n> QUORBEL_ALWAYS_INLINE vector lanes_across(vector low, vector high) noexcept
{
    return lanes_from<n>(low, high, std::make_index_sequence<16>{});
}

// Lane q is bytes[q + n], zeros in the top n lanes.
template <int n> QUORBEL_ALWAYS_INLINE vector lanes_down(vector bytes) noexcept
{
    return lanes_across<n>(bytes, zeros());
}

// Each lane's bit `bit` moved to its top bit (the other bits are left as they fall).
template <int bit> QUORBEL_ALWAYS_INLINE vector bit_on_top(vector bytes) noexcept
{
    return wasm_i8x16_shl(bytes, 7 - bit);
}

// Bit q for lane q's top bit.
QUORBEL_ALWAYS_INLINE std::uint32_t top_bits(vector lanes) noexcept
{
    return wasm_i8x16_bitmask(lanes);
}

// Bit 16 * k + q for lane q's top bit of the k-th of four vectors.
QUORBEL_ALWAYS_INLINE std::uint64_t top_bits(const vector (&lanes)[4]) noexcept
{
    return std::uint64_t{top_bits(lanes[0])} | std::uint64_t{top_bits(lanes[1])} << 16 |
           std::uint64_t{top_bits(lanes[2])} << 32 | std::uint64_t{top_bits(lanes[3])} << 48;
}

QUORBEL_ALWAYS_INLINE bool all_set(vector lanes) noexcept
{
    return wasm_i8x16_all_true(lanes);
}

QUORBEL_ALWAYS_INLINE unsigned count_set(vector lanes) noexcept
{
    return count_ones(top_bits(lanes));
}

// The sum of each 32-bit lane's four bytes, by two pairwise additions.
QUORBEL_ALWAYS_INLINE vector quad_sums(vector bytes) noexcept
{
    return wasm_u32x4_extadd_pairwise_u16x8(wasm_u16x8_extadd_pairwise_u8x16(bytes));
}

// The sum of the 16 bytes of `low` in the low 32 bits, of `high` above.
QUORBEL_ALWAYS_INLINE std::uint64_t byte_sums(vector low, vector high) noexcept
{
    // Lanes 0 and 1 the halves of low's sums, 2 and 3 of high's; then each pair added.
    const vector sums = wasm_i32x4_shuffle(quad_sums(low), quad_sums(high), 0, 2, 4, 6);
    const vector others = wasm_i32x4_shuffle(quad_sums(low), quad_sums(high), 1, 3, 5, 7);
    const vector pairs = wasm_i32x4_add(sums, others);
    const vector both_sums = wasm_i32x4_add(pairs, wasm_i32x4_shuffle(pairs, pairs, 1, 0, 3, 2));
    return std::uint64_t{std::uint32_t(wasm_i32x4_extract_lane(both_sums, 0))} |
           std::uint64_t{std::uint32_t(wasm_i32x4_extract_lane(both_sums, 2))} << 32;
}

// The sum of the bytes of `units`, plus 256 times those of `two_fifty_sixes`, less those of `taken`.
QUORBEL_ALWAYS_INLINE std::int64_t weighted_byte_sum(vector units, vector two_fifty_sixes,
                                                     vector taken) noexcept
{
    const vector lanes = wasm_i32x4_sub(
        wasm_i32x4_add(quad_sums(units), wasm_i32x4_shl(quad_sums(two_fifty_sixes), 8)), quad_sums(taken));
    const vector pairs = wasm_i32x4_add(lanes, wasm_i32x4_shuffle(lanes, lanes, 2, 3, 0, 1));
    return wasm_i32x4_extract_lane(wasm_i32x4_add(pairs, wasm_i32x4_shuffle(pairs, pairs, 1, 0, 3, 2)), 0);
}
