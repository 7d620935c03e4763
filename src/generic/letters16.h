// SPDX-License-Identifier: MIT
// The readings of 16 bytes to a register, written once for every vector instruction set: the lenient
// reading, the standard reading of a numeral in one register, and the classifier of finding. A letter's
// facts are looked up by its low four bits (see letter_nibbles.h), the pairs found by the neighbour rule
// of read_lenient_portable, and short texts loaded without reading past them.
//
// Included inside a kernel's namespace, after the vector of its instruction set (x86/vector16.h,
// arm/vector16.h, wasm/vector16.h), which supplies the type `vector` and the functions on it that these
// use; each kernel so has these functions compiled for its own instructions. Hence no include guard.

using namespace nibbles;

struct tables16 {
    vector letter, rest, fifties, opener, closer;
};

QUORBEL_ALWAYS_INLINE tables16 load_tables() noexcept
{
    return {load(folded_letter_table), load(biased_rest_table), load(biased_fifties_table),
            load(opener_table), load(closer_table)};
}

// What the letters add to the total, in bytes: the biased parts of letter_nibbles.h, each at most 22, so
// that a byte can add up 11 of them before the bytes are summed.
struct sums16 {
    vector rest;
    vector fifties;
};

// All ones in each lane of `bytes` whose letter starts no pair, by the neighbour rule; `next` holds the
// 16 bytes one further on, their look-ahead. Lanes 14 and 15 of `no_open_before` tell whether the two
// bytes before opened no pair; on the way out it tells the same of `bytes`.
QUORBEL_ALWAYS_INLINE vector no_starts(const tables16& t, vector bytes, vector next,
                                       vector& no_open_before) noexcept
{
    const vector no_open = equal(both(lookup(t.opener, bytes), lookup(t.closer, next)), zeros());
    // Lane q of one_back is no_open(q - 1), of two_back no_open(q - 2), across from the bytes before.
    const vector one_back = lanes_across<15>(no_open_before, no_open);
    const vector two_back = lanes_across<14>(no_open_before, no_open);
    no_open_before = no_open;
    // starts(q) = opens(q) and not (opens(q - 1) and not opens(q - 2)), in terms of no_open.
    return either(no_open, but_not(two_back, one_back));
}

// All ones in each lane of `bytes` that holds a letter.
QUORBEL_ALWAYS_INLINE vector letter_lanes(const tables16& t, vector bytes) noexcept
{
    return equal(lookup(t.letter, bytes), either(bytes, splat<0x20>()));
}

// Adds the letters of `bytes` to `sums`, their look-ahead and the bytes before as no_starts takes them;
// returns their letter_lanes. A letter that starts a pair looks its part up in its own slot, which
// takes its value away: IX adds -1 + 10.
QUORBEL_ALWAYS_INLINE vector add_letters(const tables16& t, vector bytes, vector next, vector& no_open_before,
                                         sums16& sums) noexcept
{
    const vector no_start = no_starts(t, bytes, next, no_open_before);
    const vector slots = flip(bytes, but_not(splat<start_slot_flip>(), no_start));
    sums.rest = add(sums.rest, lookup(t.rest, slots));
    sums.fifties = add(sums.fifties, lookup(t.fifties, slots));
    return letter_lanes(t, bytes);
}

// The total of `sums`, into which `registers` registers have been added, each byte with its bias.
QUORBEL_ALWAYS_INLINE std::int64_t total_of(const sums16& sums, std::size_t registers) noexcept
{
    const std::uint64_t both_sums = byte_sums(sums.rest, sums.fifties);
    const auto biases = std::int64_t(16 * registers);
    return std::int64_t(both_sums & 0xFFFFFFFFU) - biases * rest_bias +
           50 * (std::int64_t(both_sums >> 32) - biases * fifties_bias);
}

// The `length` (1 to 15) bytes at `text` in the low lanes, zero above, read by loads that stay inside
// them: two overlapping 8- or 4-byte loads, or three single bytes. For "MCMXCIV" (7): the 4 bytes at 0
// (MCMX) and the 4 at 3 (XCIV) moved down by one byte to give CIV at lanes 4 to 6. Each number holds
// its bytes lowest first, as little-endian processors load them (every vector kernel's is one).
QUORBEL_ALWAYS_INLINE vector load_short(const char* text, std::size_t length) noexcept
{
    std::uint64_t low = 0;
    std::uint64_t high = 0;
    if (length >= 8) {
        std::memcpy(&low, text, 8);
        if (length > 8) {
            std::memcpy(&high, text + length - 8, 8);
            high >>= 8 * (16 - length);
        }
    } else if (length >= 4) {
        std::uint32_t first = 0;
        std::uint32_t last = 0;
        std::memcpy(&first, text, 4);
        std::memcpy(&last, text + length - 4, 4);
        low = first | (std::uint64_t{last} >> (8 * (8 - length))) << 32;
    } else {
        const auto byte = [text](std::size_t at) {
            return std::uint64_t{static_cast<unsigned char>(text[at])};
        };
        low = (byte(0) | byte(length / 2) << 8 | byte(length - 1) << 16) &
              ((std::uint64_t{1} << (8 * length)) - 1);
    }
    return from_halves(low, high);
}

// The last `rest` (1 to 16) bytes of a text of `length` bytes in the low lanes, zero above.
QUORBEL_ALWAYS_INLINE vector load_last(const char* text, std::size_t length, std::size_t rest) noexcept
{
    if (length < 16) {
        return load_short(text, length);
    }
    // The 16 bytes that end the text hold the rest in their top lanes: move them down.
    return shuffle(load(text + length - 16), load(slide_indexes + 16 - rest));
}

QUORBEL_ALWAYS_INLINE numeral_places standard_places(vector letters) noexcept
{
    const vector pairs =
        both(lookup(load(opener_table), letters), lookup(load(closer_table), lanes_down<1>(letters)));
    const vector slots = flip(letters, minimum(pairs, splat<start_slot_flip>()));
    return places_of_sums(byte_sums(lookup(load(biased_below_hundred_table), slots),
                                    lookup(load(biased_hundreds_table), slots)));
}

// The numeral of `places` in small letters, in the top lanes of 16 bytes with zeros below.
QUORBEL_ALWAYS_INLINE vector numeral_at_top(const numeral_places& places) noexcept
{
    const vector below_hundred = load_aligned(below_hundred_at_top.letters[places.below_hundred]);
    const vector hundreds = shuffle(load_aligned(hundreds_at_top.letters[places.hundreds]),
                                    load_aligned(slides_below_hundred.indexes[places.below_hundred]));
    return either(hundreds, below_hundred);
}

// The value of the standard numeral that `text` holds in its top lanes, in small letters, with zeros
// below, or 0 when it holds none: the numeral of its places is put beside it and compared whole.
QUORBEL_ALWAYS_INLINE std::int64_t standard_value_at_top(vector text) noexcept
{
    const numeral_places places = standard_places(text);
    return all_set(equal(numeral_at_top(places), text))
               ? std::int64_t{100 * places.hundreds + places.below_hundred}
               : 0;
}

// The value of the standard numeral in `kept`, which holds `length` (1 to 15) bytes and zeros above
// them, or 0 when they are none. Setting bit 5 of every byte makes a letter small and leaves every
// other byte no letter and not zero, so there is no letter check first; the bytes are then moved up
// to the top lanes, the zeros above them shifted out.
QUORBEL_ALWAYS_INLINE std::int64_t standard_value(vector kept, std::size_t length) noexcept
{
    return standard_value_at_top(shuffle(either(kept, splat<0x20>()), load(raise_indexes + length)));
}

// The standard numeral made of the letters that end at `end`, from 16 bytes into a text on: its
// value is 0 when they are none. The 16 bytes that end there are loaded, and everything below the
// last byte that is no letter cleared: the letters stay in the top lanes, where the numeral of their
// places is put together to be compared with them. No branch depends on the letters, so that the reads
// of many numerals overlap.
QUORBEL_ALWAYS_INLINE std::int64_t standard_ending_at(const char* text, std::size_t end,
                                                      std::size_t& start) noexcept
{
    const vector ending = load(text + end - 16);
    const vector all = ones();
    // Lane q keeps all ones while lanes q to 15 hold letters, the lanes above q folded in by steps
    // of 1, 2, 4 and 8. For 16 bytes that end in " XIV": XIV in lanes 13 to 15 keeps them, and the
    // blank in lane 12 clears it and every lane below.
    const vector folded = either(ending, splat<0x20>());
    vector trailing = equal(lookup(load(folded_letter_table), ending), folded);
    trailing = both(trailing, lanes_across<1>(trailing, all));
    trailing = both(trailing, lanes_across<2>(trailing, all));
    trailing = both(trailing, lanes_across<4>(trailing, all));
    trailing = both(trailing, lanes_across<8>(trailing, all));
    // 16 letters are no standard numeral: the numeral put beside them has at most 15.
    start = end - count_set(trailing);
    // In small letters, as the numerals beside them are written.
    return standard_value_at_top(both(folded, trailing));
}

// The lenient total of the letters in `bytes`, or no_total when a byte of the text is no letter. The
// lanes past the text, all ones in `past_text`, hold zero bytes, which count for nothing. Its bytes are
// summed once, so each letter's value is looked up whole, in two bytes, beside the neighbour rule
// rather than after it: only what the pairs' starts take away waits for the rule.
QUORBEL_ALWAYS_INLINE std::int64_t register_total(vector bytes, vector past_text) noexcept
{
    const tables16 t = load_tables();
    vector no_open_before = ones(); // no pair opened before the register
    const vector no_start = no_starts(t, bytes, lanes_down<1>(bytes), no_open_before);
    if (!all_set(either(letter_lanes(t, bytes), past_text))) {
        return no_total;
    }
    return weighted_byte_sum(lookup(load(value_low_table), bytes), lookup(load(value_high_table), bytes),
                             but_not(lookup(load(taken_by_start_table), bytes), no_start));
}

// The lenient reading of the `length` bytes at `text`, of which those before `at` (fewer than
// `length`) are letters that total `total_before`; bit 0 of `opens_before` is set when the letter at
// `at - 1` opens a pair with the one at `at`, bit 1 when the letter at `at - 2` opens one.
QUORBEL_ALWAYS_INLINE numeral_reading finish_lenient(const char* text, std::size_t length, std::size_t at,
                                                     unsigned opens_before,
                                                     std::int64_t total_before) noexcept
{
    const tables16 t = load_tables();
    // Lanes 14 and 15 say whether the letters two and one before `at` opened no pair.
    const std::uint64_t no_open_high = ~std::uint64_t{0} >> 16 |
                                       std::uint64_t{(opens_before & 2) != 0 ? 0U : 0xFFU} << 48 |
                                       std::uint64_t{(opens_before & 1) != 0 ? 0U : 0xFFU} << 56;
    vector no_open_before = from_halves(~std::uint64_t{0}, no_open_high);
    std::int64_t total = total_before;
    for (;;) {
        const std::size_t round_start = at;
        sums16 sums = {zeros(), zeros()};
        vector letters = ones();
        std::size_t registers = 0;
        // Each register but the last has its look-ahead inside the text.
        for (; registers < registers_a_round && length - at > 16; ++registers, at += 16) {
            letters =
                both(letters, add_letters(t, load(text + at), load(text + at + 1), no_open_before, sums));
        }
        if (length - at <= 16) {
            const std::size_t rest = length - at;
            const vector last = load_last(text, length, rest);
            // Past the text the lanes hold zero bytes, which are no letters but count for nothing.
            letters = both(letters, either(add_letters(t, last, lanes_down<1>(last), no_open_before, sums),
                                           load(zeros_then_ones + 16 - rest)));
            if (!all_set(letters)) {
                return refuse_at_first_non_letter(text, length, round_start);
            }
            return {total + total_of(sums, registers + 1), numeral_errc::none, length};
        }
        if (!all_set(letters)) {
            return refuse_at_first_non_letter(text, length, round_start);
        }
        total += total_of(sums, registers);
    }
}

// The lenient reading of a view, 16 bytes at a time.
QUORBEL_ALWAYS_INLINE numeral_reading read_lenient_by_registers(const char* text, std::size_t length) noexcept
{
    if (length == 0) {
        return {0, numeral_errc::none, 0};
    }
    if (length > 16) {
        return finish_lenient(text, length, 0, 0, 0);
    }
    const std::int64_t total =
        register_total(load_last(text, length, length), load(zeros_then_ones + 16 - length));
    if (total == no_total) {
        return refuse_at_first_non_letter(text, length, 0);
    }
    return {total, numeral_errc::none, length};
}

// The first bytes of a zero-terminated text, read as strlen reads them: an aligned load, which never
// crosses a page, holding at least the text's first byte. When the terminator is among them, the text
// is read from that one register. When it is in the next aligned 16 bytes, and the text is no longer
// than 16, the two blocks are put together into one register: a short numeral that crosses a 16-byte
// boundary (MCMXCIV at offset 12) costs a load and two shuffles more, not the long reading. Else it is
// read by `long_total`.
// The loads may hold bytes on either side of the text's block, which AddressSanitizer would report;
// they are cleared unread.
template <typename LongTotal>
QUORBEL_ALWAYS_INLINE QUORBEL_NO_ADDRESS_SANITIZER std::int64_t
zero_terminated_total(const char* text, LongTotal long_total) noexcept
{
    const std::size_t offset = reinterpret_cast<std::uintptr_t>(text) % 16;
    // The block around the text is reached from its address as a number: no pointer into the text
    // reaches bytes before it.
    const auto* const block = reinterpret_cast<const char*>( // NOLINT(performance-no-int-to-ptr)
        reinterpret_cast<std::uintptr_t>(text) - offset);
    const vector chunk = load_aligned(block);
    const std::uint32_t zero_bytes = top_bits(equal(chunk, zeros())) >> offset;
    // Lanes offset... of the chunk down to 0: for "XIV" at offset 13, X I V are lanes 13 to 15, moved
    // to 0 to 2.
    vector bytes = shuffle(chunk, load(slide_indexes + offset));
    std::size_t past = 0; // lanes past the text
    if (zero_bytes != 0) {
        past = 16 - count_trailing_zeros(zero_bytes);
    } else {
        // The text goes on to the next block, which then holds at least one of its bytes. Its lanes go
        // up behind the first block's: MCMXCIV at offset 12 is MCMX from lanes 12 to 15 of the first,
        // and CIV from lanes 0 to 2 of the next, moved up to 4 to 6. One register holds `offset` more.
        const vector next = load_aligned(block + 16);
        const std::size_t in_next = count_trailing_zeros(top_bits(equal(next, zeros())) | 1U << 16);
        if (in_next > offset) {
            return long_total(text);
        }
        past = offset - in_next;
        bytes = either(bytes, shuffle(next, load(raise_indexes + offset)));
    }
    // The lanes from the terminator on cleared.
    const vector past_text = load(zeros_then_ones + past);
    return register_total(but_not(bytes, past_text), past_text);
}

// The standard reading of a view: one register for a numeral of up to 15 letters, else the portable one.
QUORBEL_ALWAYS_INLINE numeral_reading read_standard_by_register(const char* text, std::size_t length) noexcept
{
    // The longest standard numeral, MMMDCCCLXXXVIII, has 15 letters.
    if (length >= 1 && length <= 15) {
        const std::int64_t value = standard_value(load_short(text, length), length);
        if (value != 0) {
            return {value, numeral_errc::none, length};
        }
    }
    return detail::read_standard({text, length});
}

#include "classify_words.h"
