#include "numeral_scanner.h"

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
    switch (fold(byte)) {
    case 'm': return 1000;
    case 'd': return 500;
    case 'c': return 100;
    case 'l': return 50;
    case 'x': return 10;
    case 'v': return 5;
    case 'i': return 1;
    default: return 0;
    }
}

// The terminator is looked for a chunk at a time, so that each chunk is still in cache when its
// blocks are read and the text comes from memory once.
constexpr std::size_t chunk_bytes = 256 * detail::block_bytes;

// Adds the letters and pairs from `at` to `total`, whole blocks along `path` and the last few bytes
// one at a time. Returns false at a character outside the letter table.
bool scan_blocks(const unsigned char* at, detail::BlockPath path, std::int64_t& total) noexcept
{
    std::uint64_t first_taken = 0;
    for (;;) {
        const std::size_t length = strnlen(reinterpret_cast<const char*>(at), chunk_bytes);
        const std::size_t blocks = length / detail::block_bytes;
        if (!detail::add_blocks(path, at, blocks, first_taken, total)) {
            return false;
        }
        at += blocks * detail::block_bytes;
        if (length < chunk_bytes) {
            break; // the terminator is in this chunk, fewer than 64 bytes on
        }
    }
    if (first_taken != 0) {
        // The last block ended by opening a pair with this byte. The blocks counted the first letter
        // at its pair value less the second's, so this one still adds its own value, and cannot open
        // a pair of its own.
        const std::int64_t second = value_alone(*at++);
        if (second == 0) {
            return false;
        }
        total += second;
    }
    return scan_bytewise(at, SIZE_MAX, total) != nullptr;
}

} // namespace

std::optional<std::int64_t> numeral_value_bytewise(const char* text) noexcept
{
    std::int64_t total = 0;
    if (scan_bytewise(as_bytes(text), SIZE_MAX, total) == nullptr) {
        return std::nullopt;
    }
    return total;
}

std::optional<std::int64_t> numeral_value(const char* text) noexcept
{
    // Most numerals are short: read them one letter at a time, with no set-up cost at all.
    std::int64_t total = 0;
    const unsigned char* const rest = scan_bytewise(as_bytes(text), detail::block_bytes, total);
    if (rest == nullptr || (*rest != 0 && !scan_blocks(rest, detail::fastest_block_path(), total))) {
        return std::nullopt;
    }
    return total;
}

} // namespace quorbel

int quorbel_numeral_value(const char* text, int64_t* total)
{
    const auto value = quorbel::numeral_value(text);
    if (!value) {
        return -1;
    }
    *total = *value;
    return 0;
}

namespace quorbel::detail {

std::optional<std::int64_t> numeral_value_by_blocks(const char* text, BlockPath path) noexcept
{
    std::int64_t total = 0;
    if (!scan_blocks(as_bytes(text), path, total)) {
        return std::nullopt;
    }
    return total;
}

} // namespace quorbel::detail
