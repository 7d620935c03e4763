// SPDX-License-Identifier: MIT
// The scanner fuzzer's checks, which run every reading along every implementation against the
// oracles, on inputs made here rather than by libFuzzer (which WebAssembly and the emulated builds have
// not): every text of up to N characters (the argument; 6 if none) over the letters and a few
// neighbours, and random texts of up to 200 bytes. Each implementation's answers are also compared
// with the portable one's directly.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "implementation.h"
#include "quorbel_test/implementations.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

using quorbel::detail::implementation;
using quorbel::detail::portable_implementation;

int failures = 0;

bool same(const quorbel::numeral_reading& a, const quorbel::numeral_reading& b)
{
    return a.value == b.value && a.error == b.error && a.position == b.position;
}

// Each implementation's own functions against the portable one's.
void compare_with_portable(const std::string& text)
{
    const char* bytes = text.data();
    const std::size_t length = text.size();
    for (const implementation* way : quorbel_test::usable_implementations()) {
        bool agree =
            same(way->read_lenient(bytes, length), portable_implementation.read_lenient(bytes, length)) &&
            same(way->read_standard(bytes, length), portable_implementation.read_standard(bytes, length)) &&
            way->lenient_total(text.c_str()) == portable_implementation.lenient_total(text.c_str());
        for (int flags = 0; flags < 4 && agree; ++flags) {
            for (const auto how :
                 {quorbel::reading::lenient, quorbel::reading::standard, quorbel::reading::vinculum}) {
                const quorbel::find_options options{how, (flags & 1) != 0, (flags & 2) != 0};
                quorbel::found_numeral found[8];
                quorbel::found_numeral expected[8];
                const std::size_t count = way->find_numerals(bytes, length, 0, options, found, 8);
                agree = agree && count == portable_implementation.find_numerals(bytes, length, 0, options,
                                                                                expected, 8);
                for (std::size_t n = 0; agree && n < count; ++n) {
                    agree = found[n].offset == expected[n].offset && found[n].length == expected[n].length &&
                            found[n].value == expected[n].value;
                }
            }
        }
        if (!agree && ++failures <= 10) {
            std::printf("%s differs from portable on \"%s\"\n", way->name, text.c_str());
        }
    }
}

void check(const std::string& text)
{
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    compare_with_portable(text);
}

} // namespace

int main(int argc, char** argv)
{
    const std::size_t longest = argc > 1 ? std::size_t(std::strtoul(argv[1], nullptr, 10)) : 6;
    // Every text of up to `longest` characters over these: the letters, small ones, a blank and an overline.
    static const char* const pieces[] = {"I", "V", "X", "L", "C", "D", "M", "i", "x", " ", "\xCC\x85"};
    constexpr std::size_t kinds = sizeof pieces / sizeof pieces[0];
    std::size_t texts = 0;
    for (std::size_t length = 0; length <= longest; ++length) {
        std::size_t count = 1;
        for (std::size_t n = 0; n < length; ++n) {
            count *= kinds;
        }
        for (std::size_t number = 0; number < count; ++number) {
            std::string text;
            for (std::size_t n = 0, rest = number; n < length; ++n, rest /= kinds) {
                text += pieces[rest % kinds];
            }
            check(text);
            ++texts;
        }
    }
    // Random texts of up to 200 bytes, mostly letters.
    static const char alphabet[] = "MDCLXVImdclxviMCXI .,\xCC\x85\xC3\xA9z1";
    std::uint32_t seed = 1994;
    for (int round = 0; round < 20000; ++round) {
        seed = seed * 1103515245U + 12345U;
        const std::size_t length = (seed >> 8) % 201;
        std::string text;
        for (std::size_t n = 0; n < length; ++n) {
            seed = seed * 1103515245U + 12345U;
            text += alphabet[(seed >> 16) % (sizeof alphabet - 1)];
        }
        check(text);
        ++texts;
    }
    std::printf("%zu texts along", texts);
    for (const implementation* way : quorbel_test::usable_implementations()) {
        std::printf(" %s", way->name);
    }
    std::printf(": %d disagreements\n", failures);
    return failures == 0 ? 0 : 1;
}
