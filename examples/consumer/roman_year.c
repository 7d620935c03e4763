/* SPDX-License-Identifier: MIT */
/* The same through the C interface, built with pkg-config:
 *   cc roman_year.c $(pkg-config --cflags --libs quorbel) -o roman_year_c */
#include <quorbel/quorbel.h>

#include <inttypes.h>
#include <stdio.h>
#include <string.h>

int main(int argc, char* argv[])
{
    const char* numeral = argc > 1 ? argv[1] : "MCMXCIV";
    int64_t year = 0;
    size_t where = 0;
    char next[QUORBEL_MAX_NUMERAL_BYTES + 1];
    const quorbel_errc error =
        quorbel_read_numeral(numeral, strlen(numeral), QUORBEL_READ_STANDARD, &year, &where);
    if (error != QUORBEL_OK) {
        /* No numeral as a whole: the first one written in capitals in it, if any ("Louis XIV"). */
        size_t offset = 0;
        size_t length = 0;
        if (!quorbel_find_numeral(numeral, strlen(numeral), 0, QUORBEL_READ_STANDARD,
                                  QUORBEL_FIND_CAPITALS_ONLY, &offset, &length, &year)) {
            printf("%s: %s (at byte %zu)\n", numeral, quorbel_error_message(error), where);
            return 1;
        }
        printf("%s: %.*s is %" PRId64 "\n", numeral, (int)length, numeral + offset, year);
        return 0;
    }
    if (quorbel_to_roman(year + 1, 0, next, sizeof next, NULL) != QUORBEL_OK) {
        printf("%s is %" PRId64 ", the last year with a standard numeral\n", numeral, year);
        return 0;
    }
    printf("%s is %" PRId64 "; the year after is %s\n", numeral, year, next);
    return 0;
}
