/* SPDX-License-Identifier: MIT */
/* Prints the name of the implementation that reads, then reads a numeral with it: for the tests of
 * QUORBEL_IMPLEMENTATION, which is read once, at the first reading, in a process of its own. */
#include <quorbel/quorbel.h>

#include <stdio.h>

int main(void)
{
    int64_t value = 0;
    if (quorbel_read_numeral("MCMXCIV", 7, QUORBEL_READ_STANDARD, &value, NULL) != QUORBEL_OK ||
        value != 1994) {
        return 1;
    }
    printf("%s\n", quorbel_implementation_name());
    return 0;
}
