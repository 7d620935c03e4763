// SPDX-License-Identifier: MIT
// Reads each argument, or MCMXCIV when there is none, as a standard numeral, and writes the year after
// it: the C++ interface.
#include <quorbel/quorbel.h>

#include <cstdio>
#include <string_view>

int main(int argc, char* argv[])
{
    const char* const fallback[] = {"MCMXCIV"};
    const char* const* numerals = argc > 1 ? argv + 1 : fallback;
    const int count = argc > 1 ? argc - 1 : 1;
    int status = 0;
    for (int i = 0; i < count; ++i) {
        const std::string_view text = numerals[i];
        const auto year = quorbel::read_numeral(text, quorbel::reading::standard);
        if (year.error != quorbel::numeral_errc::none) {
            std::printf("%s: %s (at byte %zu)\n", numerals[i], quorbel::error_message(year.error),
                        year.position);
            status = 1;
            continue;
        }
        char next[quorbel::max_numeral_bytes];
        const auto written = quorbel::to_roman(next, next + sizeof next, year.value + 1);
        if (written.error != quorbel::numeral_errc::none) {
            std::printf("%s is %lld, the last year with a standard numeral\n", numerals[i],
                        static_cast<long long>(year.value));
            continue;
        }
        std::printf("%s is %lld; the year after is %.*s\n", numerals[i], static_cast<long long>(year.value),
                    static_cast<int>(written.ptr - next), next);
    }
    return status;
}
