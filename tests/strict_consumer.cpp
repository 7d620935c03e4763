// SPDX-License-Identifier: MIT
// The public header as a consumer's strictest C++ build sees it, in every standard from C++17 on.
#include <quorbel/quorbel.h>

#include <cstdio>

int main()
{
    static_assert(quorbel::read_numeral("MCMXCIV", quorbel::reading::standard).value == 1994);
    char buffer[quorbel::max_numeral_bytes];
    const quorbel::roman_result written = quorbel::to_roman(buffer, buffer + sizeof buffer, 2024);
    std::int64_t value = 0;
    const bool right = written && quorbel::from_roman(buffer, written.ptr, value) && value == 2024 &&
                       quorbel::numeral_value("xiv") == 14 &&
                       quorbel::find_numeral("Louis XIV").value == 14 &&
                       quorbel::to_roman(1994).view() == "MCMXCIV";
    std::printf("%s\n", right ? "1 passed, 0 failed" : "0 passed, 1 failed");
    return right ? 0 : 1;
}
