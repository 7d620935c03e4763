// SPDX-License-Identifier: MIT
// A kernel of 16-byte vectors whole, the readings of letters16.h as the four functions of an
// implementation (see implementation.h). Included inside the kernel's namespace after its vector and
// letters16.h, which it takes in; the kernel's file then names these in its implementation object.
// Hence no include guard.

numeral_reading read_lenient(const char* text, std::size_t length) noexcept
{
    return read_lenient_by_registers(text, length);
}

numeral_reading read_standard(const char* text, std::size_t length) noexcept
{
    return read_standard_by_register(text, length);
}

// Not inlined into lenient_total, whose short texts would then pay for this one's registers.
[[maybe_unused]] QUORBEL_NOINLINE std::int64_t long_total_in_pieces(const char* text) noexcept
{
    return lenient_total_in_pieces(text, read_lenient);
}

// A text whose first aligned register holds its terminator is read from that register; a longer one
// in pieces of about 4 KiB.
QUORBEL_NO_ADDRESS_SANITIZER std::int64_t lenient_total(const char* text) noexcept
{
#if defined(QUORBEL_MEMORY_SANITIZER)
    return lenient_total_measured(text, read_lenient);
#else
    return zero_terminated_total(text, long_total_in_pieces);
#endif
}

std::size_t find_numerals(const char* text, std::size_t length, std::size_t from, find_options options,
                          found_numeral* found, std::size_t capacity) noexcept
{
    const vector low_kinds = load(low_kinds_table);
    const vector high_kinds = load(high_kinds_table);
    return find_numerals_by_blocks(
        text, length, from, options, found, capacity,
        [low_kinds, high_kinds](const char* block, auto with_overlines, auto capitals_only) {
            return classify_words<decltype(with_overlines)::value, decltype(capitals_only)::value>(
                block, low_kinds, high_kinds);
        },
        [](const char* within, std::size_t end, std::size_t& start) {
            return standard_ending_at(within, end, start);
        });
}
