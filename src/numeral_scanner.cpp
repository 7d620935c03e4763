// SPDX-License-Identifier: MIT
#include <quorbel/quorbel.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "numeral_blocks.h"

namespace quorbel {
namespace {

using detail::fold;

const unsigned char* as_bytes(const char* text) noexcept
{
    return reinterpret_cast<const unsigned char*>(text);
}

// The value of a letter that can open a pair, read with the letter after it: the pair's value when
// `next` is one of its two partners, and then `at` steps over the partner; else its value alone.
constexpr std::int64_t pair_or_alone(unsigned char next, unsigned char first_partner, std::int64_t first_pair,
                                     unsigned char second_partner, std::int64_t second_pair,
                                     std::int64_t alone, const unsigned char*& at) noexcept
{
    if (next == first_partner) {
        ++at;
        return first_pair;
    }
    if (next == second_partner) {
        ++at;
        return second_pair;
    }
    return alone;
}

// Adds the letters and pairs from `at` to `total` until the terminator, or until `budget` bytes are
// read (a pair that starts inside the budget is read whole). Returns where it stopped, or nullptr at a
// character outside the letter table.
const unsigned char* scan_bytewise(const unsigned char* at, std::size_t budget, std::int64_t& total) noexcept
{
    std::int64_t sum = total; // a local, so that it can stay in a register
    for (const unsigned char* const start = at; *at != 0 && std::size_t(at - start) < budget; ++at) {
        // at[1] is always readable: at worst it is the terminator, which matches no letter.
        const unsigned char next = fold(at[1]);
        switch (fold(*at)) {
        case 'm': sum += 1000; break;
        case 'd': sum += 500; break;
        case 'c': sum += pair_or_alone(next, 'm', 900, 'd', 400, 100, at); break;
        case 'l': sum += 50; break;
        case 'x': sum += pair_or_alone(next, 'c', 90, 'l', 40, 10, at); break;
        case 'v': sum += 5; break;
        case 'i': sum += pair_or_alone(next, 'x', 9, 'v', 4, 1, at); break;
        default: return nullptr;
        }
    }
    total = sum;
    return at;
}

// The value of a letter standing alone, or 0 for a byte outside the letter table.
constexpr std::int64_t value_alone(unsigned char byte) noexcept
{
    const int letter = detail::letter_index(static_cast<char>(byte));
    return letter == detail::no_letter ? 0 : detail::letter_values[letter];
}

// When the last block ended by opening a pair with the byte at `at`, reads that byte. The blocks counted
// the first letter at its pair value less the second's, so this one still adds its own value, and cannot
// open a pair of its own. Returns false when it is no letter.
bool close_pair_across(const unsigned char*& at, std::uint64_t first_taken, std::int64_t& total) noexcept
{
    if (first_taken == 0) {
        return true;
    }
    const std::int64_t second = value_alone(*at++);
    total += second;
    return second != 0;
}

// The plain path cannot read past the terminator, so it looks for it first, a chunk at a time, so that
// each chunk is still in cache when its blocks are read.
constexpr std::size_t chunk_bytes = 64 * detail::block_bytes;

// Adds whole blocks from `at` along the plain path, up to the last one before the terminator.
// Returns false when one of them holds a character outside the letter table.
bool add_blocks_before_terminator(const unsigned char*& at, std::uint64_t& first_taken,
                                  std::int64_t& total) noexcept
{
    for (;;) {
        const std::size_t length = strnlen(reinterpret_cast<const char*>(at), chunk_bytes);
        const std::size_t blocks = length / detail::block_bytes;
        if (detail::add_blocks(detail::BlockPath::plain, at, blocks, first_taken, total) < blocks) {
            return false;
        }
        at += blocks * detail::block_bytes;
        if (length < chunk_bytes) {
            return true; // the terminator is in this chunk, fewer than 64 bytes on
        }
    }
}

// Adds the letters and pairs of the zero-terminated `text` to `total`: one at a time up to a 64-byte
// boundary, then whole blocks along `path`, then the last few one at a time. Returns false at a
// character outside the letter table.
//
// A block read from a boundary lies within one page, so the vector paths read whole blocks without
// looking for the terminator first: they stop at the block that holds it, as at a block with a bad
// byte, and the text is read once, a bad byte found in the block where it stands.
bool scan_text(const unsigned char* text, detail::BlockPath path, std::int64_t& total) noexcept
{
    const std::size_t head =
        (detail::block_bytes - reinterpret_cast<std::uintptr_t>(text) % detail::block_bytes) %
        detail::block_bytes;
    const unsigned char* const boundary = text + head;
    const unsigned char* at = scan_bytewise(text, head, total);
    if (at == nullptr || *at == 0) {
        return at != nullptr;
    }
    std::uint64_t first_taken = 0;
    if (at != boundary) {
        // The last letter before the boundary took the first after it into a pair. The blocks count
        // a pair's first letter at the pair's value less the second's, and the second at its own (IX is
        // 9 = -1 + 10): so the second is taken back, for the blocks to count as a letter that opens
        // no pair.
        at = boundary;
        total -= value_alone(*at);
        first_taken = 1;
    }
    if (path == detail::BlockPath::plain) {
        if (!add_blocks_before_terminator(at, first_taken, total)) {
            return false;
        }
    } else {
        at += detail::block_bytes *
              detail::add_blocks(path, at, SIZE_MAX / detail::block_bytes, first_taken, total);
        // The block where they stopped holds the terminator or a bad byte; a bad byte before the
        // terminator ends the reading without the letters before it being added up.
        const unsigned char* stop = at;
        while (detail::letter_index(static_cast<char>(*stop)) != detail::no_letter) {
            ++stop;
        }
        if (*stop != 0) {
            return false;
        }
    }
    return close_pair_across(at, first_taken, total) && scan_bytewise(at, SIZE_MAX, total) != nullptr;
}

// The first byte of `text` outside the letter table: where the lenient reading refuses a text that the
// blocks have found a bad byte in somewhere.
std::size_t first_non_letter(const char* text, std::size_t length) noexcept
{
    return std::size_t(
        std::find_if(text, text + length,
                     [](char byte) { return detail::letter_index(byte) == detail::no_letter; }) -
        text);
}

} // namespace

std::int64_t detail::long_total(const char* text) noexcept
{
    std::int64_t total = 0;
    return scan_text(as_bytes(text), fastest_block_path(), total) ? total : no_total;
}

std::optional<std::int64_t> numeral_value_bytewise(const char* text) noexcept
{
    std::int64_t total = 0;
    if (scan_bytewise(as_bytes(text), SIZE_MAX, total) == nullptr) {
        return std::nullopt;
    }
    return total;
}

namespace detail {

numeral_reading read_lenient_long(const char* text, std::size_t length) noexcept
{
    if (length <= block_bytes) {
        return read_lenient_bytewise({text, length});
    }
    const BlockPath path = fastest_block_path();
    const unsigned char* at = as_bytes(text);
    std::int64_t total = 0;
    std::uint64_t first_taken = 0;
    // The byte after the last block is its last letter's look-ahead, so it must lie inside the text.
    for (std::size_t blocks_left = (length - 1) / block_bytes; blocks_left > 0;) {
        const std::size_t blocks = std::min(blocks_left, chunk_bytes / block_bytes);
        if (add_blocks(path, at, blocks, first_taken, total) < blocks) {
            return {0, numeral_errc::invalid_character, first_non_letter(text, length)};
        }
        at += blocks * block_bytes;
        blocks_left -= blocks;
    }
    if (!close_pair_across(at, first_taken, total)) {
        return {0, numeral_errc::invalid_character, std::size_t(at - as_bytes(text)) - 1};
    }
    const std::size_t done = std::size_t(at - as_bytes(text));
    const numeral_reading tail = read_lenient_bytewise({text + done, length - done});
    if (tail.error != numeral_errc::none) {
        return {0, tail.error, done + tail.position};
    }
    return {total + tail.value, numeral_errc::none, length};
}

} // namespace detail

const char* error_message(numeral_errc code) noexcept
{
    switch (code) {
    case numeral_errc::none: return "no error";
    case numeral_errc::invalid_character: return "a character is not a Roman numeral letter";
    case numeral_errc::not_standard: return "the letters do not form a numeral in the standard way";
    case numeral_errc::out_of_range: return "the value has no numeral in this notation";
    case numeral_errc::no_room: return "the buffer is too small for the numeral";
    }
    return "unknown error";
}

} // namespace quorbel

namespace quorbel::detail {

std::optional<std::int64_t> numeral_value_by_blocks(const char* text, BlockPath path) noexcept
{
    std::int64_t total = 0;
    if (!scan_text(as_bytes(text), path, total)) {
        return std::nullopt;
    }
    return total;
}

} // namespace quorbel::detail
