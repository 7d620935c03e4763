// SPDX-License-Identifier: MIT
// Finding numerals in running text 64 bytes at a time. Each kernel classifies a block into three
// masks, one bit per byte, and reads a short standard numeral its own way; the rest is plain
// arithmetic on the masks, the same for every kernel.
#ifndef QUORBEL_FIND_BLOCKS_H
#define QUORBEL_FIND_BLOCKS_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

#include <quorbel/quorbel.h>

#include "compiler.h"

namespace quorbel::detail {

// Bit n for byte n of a block: one of the fourteen letters; a letter or an overline byte (0xCC, 0x85),
// what a numeral's run is made of; an ASCII word byte (see is_ascii_word_byte). A byte from 0x80 up is
// in no mask: whether it belongs to a word is decided for the few next to a run (stands_alone).
struct word_masks {
    std::uint64_t letters;
    std::uint64_t run;
    std::uint64_t word;
};

// The value of the numeral that ends at `end`, one past a run that begins at a word start, when it is
// one that `options` asks for, else 0 (every numeral is worth at least 1); its start is put in
// `start`. The run is found going back from its end. `standard_ending_at`, unless it is nullptr,
// reads the standard numeral that ends at `end` from 16 on, in the kernel's own way. `any_standard`
// says that `options` ask for every standard numeral, which spares the loop over the ends the
// options' tests.
//
// The parts stay apart: a found_numeral put together here would go through memory in two halves
// and come back in one load, which waits for both stores to land.
template <bool with_overlines, bool any_standard, typename StandardEndingAt>
QUORBEL_ALWAYS_INLINE std::int64_t
numeral_ending_at(const char* text, std::size_t end, const find_options& options,
                  StandardEndingAt standard_ending_at, std::size_t& start) noexcept
{
    if constexpr (!std::is_same_v<StandardEndingAt, std::nullptr_t>) {
        if ((any_standard || options.how == reading::standard) && end >= 16) {
            const std::int64_t value = standard_ending_at(text, end, start);
            if (!any_standard && (options.capitals_only || options.skip_single_letters) &&
                !is_wanted_word({text + start, end - start}, options)) {
                return 0;
            }
            return value;
        }
    }
    start = end;
    while (start > 0 &&
           (with_overlines ? is_run_byte(text[start - 1]) : letter_index(text[start - 1]) != no_letter)) {
        --start;
    }
    // A run starts at a letter: the overline bytes before one that starts after them belong to another
    // character (the 0x85 that ends U+2005, say; see starts_after_overline_bytes).
    while (with_overlines && start < end && letter_index(text[start]) == no_letter) {
        ++start;
    }
    const std::string_view run{text + start, end - start};
    const numeral_reading reading = read_numeral(run, any_standard ? reading::standard : options.how);
    const bool wanted = any_standard || (!options.capitals_only && !options.skip_single_letters) ||
                        is_wanted_word(run, options);
    return reading && wanted ? reading.value : 0;
}

// Whether the letter at `at`, right after an overline byte (0xCC or 0x85), starts a run. It does not
// when a run reaches it over overline bytes from a letter before them (I̅V̅: V goes on from I), nor when
// the character before it belongs to a word (the overline of M̅ at the start of a text, a mark); it does
// after a byte that ends another character, such as the 0x85 of U+2005 FOUR-PER-EM SPACE.
inline bool starts_after_overline_bytes(std::string_view text, std::size_t at) noexcept
{
    for (std::size_t back = at; back > 0 && is_run_byte(text[back - 1]); --back) {
        if (letter_index(text[back - 1]) != no_letter) {
            return false;
        }
    }
    return !word_goes_on_before(text, at);
}

// Whether the run [start, end) of `text` is a word of its own. The masks have found that no ASCII word
// byte touches it; a byte from 0x80 up on either side is the UTF-8 of a character to look up, which
// prose has next to a numeral now and then (Louis XIV’s, “XIV”, 1830–XIV).
QUORBEL_ALWAYS_INLINE bool stands_alone(std::string_view text, std::size_t start, std::size_t end) noexcept
{
    const bool high_before = start > 0 && static_cast<unsigned char>(text[start - 1]) >= 0x80;
    const bool high_after = end < text.size() && static_cast<unsigned char>(text[end]) >= 0x80;
    if (QUORBEL_LIKELY(!high_before && !high_after)) {
        return true;
    }
    return !(high_before && word_character_before(text, start)) &&
           !(high_after && word_character_at(text, end));
}

// Whether a kernel's `standard_ending_at` also reads two numerals at once, from their ends into their
// starts and values.
template <typename StandardEndingAt>
inline constexpr bool reads_pairs =
    std::is_invocable_v<StandardEndingAt, const char*, const std::size_t (&)[2], std::size_t (&)[2],
                        std::int64_t (&)[2]>;

// find_numerals along a kernel's `classify` and `standard_ending_at`. `classify(block, with_overlines,
// capitals_only)` may leave the overlines out of the run mask when `with_overlines` (a
// std::bool_constant) is false: outside the vinculum reading an overline is a combining mark like any
// other, part of a word. With `capitals_only` it leaves the small letters out of the letters and runs.
//
// A run's start adds 1 to its bits and carries through it, so the sum's bit just past a run is set
// exactly for runs that begin at a word start. For "I mix it, vi." from bit 0:
//
//   text    I _ m i x _ i t , _ v i .      (_ a blank)
//   run     1 . 1 1 1 . 1 . . . 1 1 .
//   word    1 . 1 1 1 . 1 1 . . 1 1 .
//   starts  1 . 1 . . . 1 . . . 1 . .      letters & ~(word << 1)
//   sum     . 1 . . . 1 . 1 . . . . 1      run + starts: each run from a start carries to its end
//   ends    . 1 . . . 1 . . . . . . 1      sum & ~word: "it" goes on with t, a word byte
//
// The carry out of bit 63 is a run that goes on into the next block. A run's bytes are word bytes, so
// going back from an end over run bytes stops just before the run's start.
//
// The ends of a stretch of blocks are listed first and read after, so that no branch of the scan
// depends on how many words a block holds: such a branch would mispredict at nearly every word. So a
// stretch goes in three phases: scan_stretch keeps each block that holds an end, with one store
// whether it does or not; list_ends takes their ends apart; read_listed_ends reads them.
struct block_scan {
    static constexpr std::size_t block_bytes = 64;
    // Ends listed before they are read: at most listed_at_most - 1, and then a block's, at most 32;
    // one more for a run that goes on to the end of the text.
    static constexpr std::size_t listed_at_most = 16;
    static constexpr std::size_t room = listed_at_most + block_bytes / 2 + 1;

    std::uint64_t ends_in[room];
    std::size_t block_at[room];
    std::size_t listed[room + 1]; // and one written past the last end
    std::size_t blocks_kept = 0;
    std::size_t ends_listed = 0;
    // Carried from each block to the next.
    std::uint64_t word_before = 0;
    std::uint64_t overline_byte_before = 0; // in the vinculum reading
    std::uint64_t carry = 0;
};

// Keeps the ends of the runs of the block at `block`, whose masks are `masks` (see above).
template <bool with_overlines>
QUORBEL_ALWAYS_INLINE void keep_block_ends(block_scan& scan, std::string_view text, const word_masks& masks,
                                           std::size_t block) noexcept
{
    const std::uint64_t word = masks.word | masks.run; // an overline in a run goes on with it
    std::uint64_t starts = masks.letters & ~(word << 1 | scan.word_before);
    if constexpr (with_overlines) {
        // Letters right after an overline byte, decided one by one; the vinculum reading only.
        const std::uint64_t overline_bytes = masks.run & ~masks.letters;
        std::uint64_t after = masks.letters & (overline_bytes << 1 | scan.overline_byte_before);
        scan.overline_byte_before = overline_bytes >> 63;
        for (; after != 0; after &= after - 1) {
            const unsigned bit = count_trailing_zeros(after);
            if (starts_after_overline_bytes(text, block + bit)) {
                starts |= std::uint64_t{1} << bit;
            }
        }
    }
    const std::uint64_t partial = masks.run + starts;
    const std::uint64_t sum = partial + scan.carry;
    scan.carry = (partial < masks.run || sum < partial) ? 1 : 0;
    scan.word_before = word >> 63;
    const std::uint64_t ends = sum & ~word; // a run's bytes are word bytes: past the run
    scan.ends_in[scan.blocks_kept] = ends;
    scan.block_at[scan.blocks_kept] = block;
    scan.blocks_kept += ends != 0 ? 1 : 0;
    scan.ends_listed += count_ones(ends);
}

// Phase one: the blocks from `at` on, until `enough` ends are kept or the text ends; returns where the
// next stretch begins.
template <bool with_overlines, bool capitals_only, typename Classify>
QUORBEL_ALWAYS_INLINE std::size_t scan_stretch(block_scan& scan, std::string_view text, std::size_t at,
                                               std::size_t enough, Classify classify) noexcept
{
    constexpr std::size_t block_bytes = block_scan::block_bytes;
    const std::size_t length = text.size();
    scan.blocks_kept = 0;
    scan.ends_listed = 0;
    for (; length - at >= block_bytes && scan.ends_listed < enough; at += block_bytes) {
        // Ahead of the hardware's own prefetch, which stops at page boundaries; inside the text.
        constexpr std::size_t prefetch_ahead = 2048;
        const std::size_t ahead = at + prefetch_ahead;
        QUORBEL_PREFETCH(text.data() + (ahead < length ? ahead : length - 1));
        keep_block_ends<with_overlines>(scan, text,
                                        classify(text.data() + at, std::bool_constant<with_overlines>{},
                                                 std::bool_constant<capitals_only>{}),
                                        at);
    }
    if (at < length && scan.ends_listed < enough) {
        // Zero bytes past the text belong to no run and no word: a run at its end ends there.
        char last[block_bytes] = {};
        std::memcpy(last, text.data() + at, length - at);
        keep_block_ends<with_overlines>(
            scan, text,
            classify(last, std::bool_constant<with_overlines>{}, std::bool_constant<capitals_only>{}), at);
        at = length;
    }
    if (at >= length && scan.carry != 0) {
        scan.ends_in[scan.blocks_kept] = 1; // a run that goes on to the end of the text
        scan.block_at[scan.blocks_kept] = length;
        ++scan.blocks_kept;
        scan.carry = 0;
    }
    return at;
}

// Phase two: the kept blocks' ends as offsets in the text, in order. A block's first two are written
// whether it has two or not; more are rare.
QUORBEL_ALWAYS_INLINE void list_ends(block_scan& scan) noexcept
{
    scan.ends_listed = 0;
    for (std::size_t kept = 0; kept < scan.blocks_kept; ++kept) {
        std::uint64_t ends = scan.ends_in[kept];
        const std::size_t block = scan.block_at[kept];
        const std::size_t in_block = count_ones(ends);
        scan.listed[scan.ends_listed] = block + count_trailing_zeros(ends);
        ends &= ends - 1;
        scan.listed[scan.ends_listed + 1] = block + count_trailing_zeros(ends | std::uint64_t{1} << 63);
        ends &= ends - 1;
        for (std::size_t more = 2; more < in_block; ++more) {
            scan.listed[scan.ends_listed + more] = block + count_trailing_zeros(ends);
            ends &= ends - 1;
        }
        scan.ends_listed += in_block;
    }
}

// Where find_numerals puts what it finds.
struct found_list {
    found_numeral* found;
    std::size_t capacity;
    std::size_t count = 0;

    // Puts the numeral from `start` to `end`, worth `value`, in the list when it is one (see
    // numeral_ending_at) and stands alone, field by field; true when that fills the list.
    QUORBEL_ALWAYS_INLINE bool keep(std::string_view text, std::size_t start, std::size_t end,
                                    std::int64_t value) noexcept
    {
        if (value == 0 || !stands_alone(text, start, end)) {
            return false;
        }
        found[count].offset = start;
        found[count].length = end - start;
        found[count].value = value;
        return ++count == capacity;
    }
};

// Phase three: the numerals that end at the listed ends; true when the list is full.
template <bool with_overlines, bool any_standard, typename StandardEndingAt>
QUORBEL_ALWAYS_INLINE bool read_listed_ends(const block_scan& scan, std::string_view text,
                                            const find_options& options, StandardEndingAt standard_ending_at,
                                            found_list& list) noexcept
{
    std::size_t n = 0;
    if constexpr (any_standard && reads_pairs<StandardEndingAt>) {
        // The ends only grow: from the first at 16 on, every one is read from the 16 bytes it ends.
        for (; n + 2 <= scan.ends_listed && scan.listed[n] >= 16; n += 2) {
            const std::size_t ends[2] = {scan.listed[n], scan.listed[n + 1]};
            std::size_t starts[2];
            std::int64_t values[2];
            standard_ending_at(text.data(), ends, starts, values);
            if (list.keep(text, starts[0], ends[0], values[0]) ||
                list.keep(text, starts[1], ends[1], values[1])) {
                return true;
            }
        }
    }
    for (; n < scan.ends_listed; ++n) {
        const std::size_t end = scan.listed[n];
        std::size_t start = end;
        const std::int64_t value = numeral_ending_at<with_overlines, any_standard>(text.data(), end, options,
                                                                                   standard_ending_at, start);
        if (list.keep(text, start, end, value)) {
            return true;
        }
    }
    return false;
}

template <bool with_overlines, bool any_standard, bool capitals_only, typename Classify,
          typename StandardEndingAt>
QUORBEL_ALWAYS_INLINE std::size_t find_by_blocks(const char* text, std::size_t length, std::size_t from,
                                                 const find_options& options, found_numeral* found,
                                                 std::size_t capacity, Classify classify,
                                                 StandardEndingAt standard_ending_at) noexcept
{
    const std::string_view whole{text, length};
    const std::size_t enough = capacity < block_scan::listed_at_most ? capacity : block_scan::listed_at_most;
    block_scan scan;
    scan.word_before = from > 0 && word_goes_on_before(whole, from) ? 1 : 0;
    found_list list{found, capacity};
    for (std::size_t at = from; at < length || scan.carry != 0;) {
        at = scan_stretch<with_overlines, capitals_only>(scan, whole, at, enough, classify);
        list_ends(scan);
        if (read_listed_ends<with_overlines, any_standard>(scan, whole, options, standard_ending_at, list)) {
            break;
        }
    }
    return list.count;
}

template <bool capitals_only, typename Classify, typename StandardEndingAt>
QUORBEL_ALWAYS_INLINE std::size_t find_by_reading(const char* text, std::size_t length, std::size_t from,
                                                  const find_options& options, found_numeral* found,
                                                  std::size_t capacity, Classify classify,
                                                  StandardEndingAt standard_ending_at) noexcept
{
    if (options.how == reading::vinculum) {
        return find_by_blocks<true, false, capitals_only>(text, length, from, options, found, capacity,
                                                          classify, standard_ending_at);
    }
    if (options.how == reading::standard && !options.skip_single_letters) {
        return find_by_blocks<false, true, capitals_only>(text, length, from, options, found, capacity,
                                                          classify, standard_ending_at);
    }
    return find_by_blocks<false, false, capitals_only>(text, length, from, options, found, capacity, classify,
                                                       standard_ending_at);
}

// With capitals_only the masks leave the small letters out of the letters and the runs: a small letter
// is then a word byte like any other, so that a word with one in it has no run that stands alone, and
// every standard numeral the scan finds is one the options ask for.
template <typename Classify, typename StandardEndingAt>
QUORBEL_ALWAYS_INLINE std::size_t
find_numerals_by_blocks(const char* text, std::size_t length, std::size_t from, const find_options& options,
                        found_numeral* found, std::size_t capacity, Classify classify,
                        StandardEndingAt standard_ending_at) noexcept
{
    if (options.capitals_only) {
        return find_by_reading<true>(text, length, from, options, found, capacity, classify,
                                     standard_ending_at);
    }
    return find_by_reading<false>(text, length, from, options, found, capacity, classify, standard_ending_at);
}

} // namespace quorbel::detail

#endif
