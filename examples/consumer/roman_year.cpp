// SPDX-License-Identifier: MIT
// Reads each argument, or MCMXCIV when there is none, as a standard numeral, and writes the year after
// it; in an argument that is no numeral as a whole, does the same for each numeral written in it
// ("the reign of Louis XIV"): the C++ interface.
#include <quorbel/quorbel.h>

#include <cstdio>
#include <string_view>

namespace {

void print_year_after(std::string_view numeral, std::int64_t year)
{
    // A numeral as a value: no buffer of the caller's.
    const quorbel::roman_numeral next = quorbel::to_roman(year + 1);
    if (!next) {
        std::printf("%.*s is %lld, the last year with a standard numeral\n", static_cast<int>(numeral.size()),
                    numeral.data(), static_cast<long long>(year));
        return;
    }
    std::printf("%.*s is %lld; the year after is %s\n", static_cast<int>(numeral.size()), numeral.data(),
                static_cast<long long>(year), next.c_str());
}

} // namespace

int main(int argc, char* argv[])
{
    const char* const fallback[] = {"MCMXCIV"};
    const char* const* arguments = argc > 1 ? argv + 1 : fallback;
    const int count = argc > 1 ? argc - 1 : 1;
    int status = 0;
    for (int i = 0; i < count; ++i) {
        const std::string_view text = arguments[i];
        const quorbel::numeral_reading year = quorbel::read_numeral(text, quorbel::reading::standard);
        if (year) {
            print_year_after(text, year.value);
            continue;
        }
        bool found = false;
        for (const quorbel::found_numeral numeral :
             quorbel::numerals_in(text, {quorbel::reading::standard, true})) {
            print_year_after(text.substr(numeral.offset, numeral.length), numeral.value);
            found = true;
        }
        if (!found) {
            std::printf("%s: %s (at byte %zu)\n", arguments[i], quorbel::error_message(year.error),
                        year.position);
            status = 1;
        }
    }
    return status;
}
