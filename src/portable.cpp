// SPDX-License-Identifier: MIT
// The portable implementation: the constexpr readings of the header, one byte at a time. Every other
// implementation is checked against it, and it is the one taken where no other can run.
#include "implementation.h"

namespace quorbel::detail {
namespace {

numeral_reading lenient(const char* text, std::size_t length) noexcept
{
    return read_lenient_portable({text, length});
}

std::int64_t total(const char* text) noexcept
{
    return lenient_total_in_pieces(text, lenient);
}

numeral_reading standard(const char* text, std::size_t length) noexcept
{
    return read_standard({text, length});
}

std::size_t word_start(const char* text, std::size_t length, std::size_t from) noexcept
{
    return next_word_start_portable({text, length}, from);
}

bool always() noexcept
{
    return true;
}

} // namespace

const implementation portable_implementation = {"portable", always, lenient, total, standard, word_start};

} // namespace quorbel::detail
