// SPDX-License-Identifier: MIT
// Finding's classifier, written once for every vector instruction set and width: the three masks of a
// block of 64 bytes (see find_blocks.h), from two look-ups of each byte's kinds, by its low and by
// its high four bits.
//
// Included inside a kernel's namespace after its vector (letters16.h includes it; the AVX2 kernel
// includes it after its 32-byte vector); hence no include guard.

// The lanes whose kinds are at least `n`, in their top bits: adding 0x80 - n with saturation sets the
// top bit of those alone.
template <unsigned n> QUORBEL_ALWAYS_INLINE vector kinds_at_least(vector kinds) noexcept
{
    return add_saturated(kinds, splat<int(0x80 - n)>());
}

// find_numerals' masks for the 64 bytes at `block`, a vector at a time, by the kinds of
// letter_nibbles.h: `low_kinds` and `high_kinds` hold low_kinds_table and high_kinds_table in each 16
// lanes of a vector.
template <bool with_overlines, bool capitals_only>
QUORBEL_ALWAYS_INLINE word_masks classify_words(const char* block, vector low_kinds,
                                                vector high_kinds) noexcept
{
    constexpr std::size_t parts = 64 / sizeof(vector);
    vector letters[parts];
    vector words[parts];
    vector runs[parts];
    for (std::size_t part = 0; part < parts; ++part) {
        const vector bytes = load(block + sizeof(vector) * part);
        const vector kinds = both(lookup(low_kinds, bytes), lookup(high_kinds, high_halves(bytes)));
        letters[part] = kinds_at_least<letter_kinds_from>(kinds);
        if (capitals_only) {
            // A small letter has bit 5 set.
            letters[part] = but_not(letters[part], bit_on_top<5>(bytes));
        }
        words[part] = kinds_at_least<word_kinds_from>(kinds);
        runs[part] = letters[part];
        if (with_overlines) {
            runs[part] = either(runs[part], either(equal(bytes, splat<overline_first>()),
                                                   equal(bytes, splat<overline_second>())));
        }
    }
    return {top_bits(letters), top_bits(runs), top_bits(words)};
}
