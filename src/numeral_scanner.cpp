#include "numeral_scanner.h"

#include <cstddef>

namespace quorbel {
namespace {

// Setting bit 5 gives a capital and its small letter one code: 'M' (0x4D) and 'm' (0x6D) both become
// 'm'. Only those two bytes fold to 'm', so comparing folded bytes never lets anything else in.
constexpr unsigned char fold(unsigned char byte) noexcept { return byte | 0x20U; }

// Adds the letters and pairs from `at` to `total` until the terminator, or until `budget` bytes are
// read (a pair that starts inside the budget is read whole). Returns where it stopped, or nullptr at a
// character outside the letter table.
const unsigned char* scan_bytewise(const unsigned char* at, std::size_t budget,
                                   std::int64_t& total) noexcept
{
    for (const unsigned char* const start = at; *at != 0 && std::size_t(at - start) < budget; ++at) {
        // at[1] is always readable: at worst it is the terminator, which matches no letter.
        const unsigned char next = fold(at[1]);
        switch (fold(*at)) {
        case 'm': total += 1000; break;
        case 'd': total += 500; break;
        case 'l': total += 50; break;
        case 'v': total += 5; break;
        case 'c':
            if (next == 'm') { total += 900; ++at; }
            else if (next == 'd') { total += 400; ++at; }
            else { total += 100; }
            break;
        case 'x':
            if (next == 'c') { total += 90; ++at; }
            else if (next == 'l') { total += 40; ++at; }
            else { total += 10; }
            break;
        case 'i':
            if (next == 'x') { total += 9; ++at; }
            else if (next == 'v') { total += 4; ++at; }
            else { total += 1; }
            break;
        default: return nullptr;
        }
    }
    return at;
}

const unsigned char* as_bytes(const char* text) noexcept
{
    return reinterpret_cast<const unsigned char*>(text);
}

}  // namespace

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
    return numeral_value_bytewise(text);
}

}  // namespace quorbel
