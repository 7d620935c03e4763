/* The same through the C interface, built with pkg-config:
 *   cc roman_year.c $(pkg-config --cflags --libs quorbel) -o roman_year_c */
#include <quorbel/numeral_scanner.h>

#include <inttypes.h>
#include <stdio.h>

int main(int argc, char* argv[])
{
    const char* numeral = argc > 1 ? argv[1] : "MCMXCIV";
    int64_t total = 0;
    if (quorbel_numeral_value(numeral, &total) != 0) {
        printf("%s is no numeral\n", numeral);
        return 1;
    }
    printf("%s is %" PRId64 "\n", numeral, total);
    return 0;
}
