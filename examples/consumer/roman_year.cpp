// Prints the value of each argument, or of MCMXCIV when there is none, through the C++ interface.
#include <quorbel/numeral_scanner.h>

#include <cinttypes>
#include <cstdio>

int main(int argc, char* argv[])
{
    const char* const fallback[] = {"MCMXCIV"};
    const char* const* numerals = argc > 1 ? argv + 1 : fallback;
    const int count = argc > 1 ? argc - 1 : 1;
    for (int i = 0; i < count; ++i) {
        if (const auto total = quorbel::numeral_value(numerals[i])) {
            std::printf("%s is %" PRId64 "\n", numerals[i], *total);
        } else {
            std::printf("%s is no numeral\n", numerals[i]);
        }
    }
    return 0;
}
