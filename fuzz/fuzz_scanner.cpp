// SPDX-License-Identifier: MIT
// Every reading on any text, against references built apart from the code under test:
// along every implementation this processor can run:
// - numeral_value and its C entry point must give exactly the oracle's lenient reading of the text cut
//   at its first zero byte, in a buffer of exactly its size with the terminator, so that
//   AddressSanitizer sees any read past it;
// - read_numeral's lenient reading on the whole input as a view, in a buffer of exactly its size with
//   no terminator, must match the oracle, error and position included;
// - the standard reading must accept exactly the standard numerals, and refuse the rest after the
//   longest start of the text that a standard numeral has;
// - from_roman must take the longest start that is a standard numeral, and find_numeral must find
//   the words that a loop over the text's words finds, in every reading and with every option;
// - to_roman of the input's first eight bytes as a number must read back, or be refused as out of range.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "quorbel_test/buffers.h"
#include "quorbel_test/implementations.h"
#include "quorbel_test/oracle.h"
#include <quorbel/quorbel.h>

namespace {

using quorbel::numeral_errc;
using quorbel::numeral_reading;

void check(bool condition)
{
    if (!condition) {
        __builtin_trap();
    }
}

bool same(const numeral_reading& a, const numeral_reading& b)
{
    return a.value == b.value && a.error == b.error && a.position == b.position;
}

void check_zero_terminated(const char* bytes, std::size_t size)
{
    const std::size_t length = strnlen(bytes, size);
    const auto text = quorbel_test::exact_zero_terminated({bytes, length});
    const numeral_reading expected = quorbel_test::lenient_reading({bytes, length});
    const auto total = quorbel::numeral_value(text.get());
    check(total.has_value() == bool(expected) && total.value_or(0) == expected.value);
    std::int64_t c_total = -1;
    const int status = quorbel_numeral_value(text.get(), &c_total);
    check(status == (expected ? 0 : -1) && c_total == (expected ? expected.value : -1));
}

// find_numeral in every reading and with every option against a loop over the words of the text.
void check_find(std::string_view text)
{
    for (const auto how :
         {quorbel::reading::lenient, quorbel::reading::standard, quorbel::reading::vinculum}) {
        for (int flags = 0; flags < 4; ++flags) {
            const quorbel::find_options options{how, (flags & 1) != 0, (flags & 2) != 0};
            const auto expected = quorbel_test::numerals_by_words(text, options);
            std::size_t count = 0;
            for (const quorbel::found_numeral found : quorbel::numerals_in(text, options)) {
                check(count < expected.size() && found.offset == expected[count].offset &&
                      found.length == expected[count].length && found.value == expected[count].value);
                ++count;
            }
            check(count == expected.size());
        }
    }
}

void check_round_trip(const char* bytes, std::size_t size)
{
    std::int64_t value = 0;
    std::memcpy(&value, bytes, std::min(size, sizeof value));
    // Mostly small numbers, so that most runs write a numeral.
    if (size < sizeof value) {
        value %= 5'000'000;
    }
    for (const auto how : {quorbel::notation::standard, quorbel::notation::vinculum}) {
        const std::int64_t highest = how == quorbel::notation::vinculum ? 3'999'999 : 3'999;
        for (const auto letters : {quorbel::letter_case::upper, quorbel::letter_case::lower}) {
            char buffer[quorbel::max_numeral_bytes];
            const auto written = quorbel::to_roman(buffer, buffer + sizeof buffer, value, how, letters);
            if (value < 1 || value > highest) {
                check(written.error == numeral_errc::out_of_range && written.ptr == buffer);
                continue;
            }
            check(written.error == numeral_errc::none);
            const std::string_view text(buffer, std::size_t(written.ptr - buffer));
            const auto back = quorbel::read_numeral(text, quorbel::reading::vinculum);
            check(back.error == numeral_errc::none && back.value == value);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto* bytes = reinterpret_cast<const char*>(data);
    const auto exact = quorbel_test::exact_view({bytes, size});
    const std::string_view view(exact.get(), size);
    // Every implementation this processor can run, each against the oracles.
    for (const auto* implementation : quorbel_test::usable_implementations()) {
        const quorbel_test::using_implementation in_use(*implementation);
        check_zero_terminated(bytes, size);
        check(same(quorbel::read_numeral(view), quorbel_test::lenient_reading(view)));
        if (size <= 24) {
            check(same(quorbel::read_numeral(view, quorbel::reading::standard),
                       quorbel_test::expected_standard_reading(view)));
            std::int64_t value = -1;
            const auto read = quorbel::from_roman(view.data(), view.data() + size, value);
            check(std::size_t(read.ptr - view.data()) == quorbel_test::longest_standard_start(view));
        }
        check_find(view);
    }
    check_round_trip(bytes, size);
    return 0;
}
