/* SPDX-License-Identifier: MIT */
/* A user's program, in C: every entry point on texts of every length from 0 to 300, each in a heap
 * block of exactly its size, zero-terminated and as a view, with and without a bad byte. Run under
 * valgrind and MemorySanitizer, it shows that no function reads outside the text it is given; it
 * fails by itself only when two ways of reading the same text disagree. */
#include <quorbel/quorbel.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static const char letters[] = "MDCLXVImdclxviIXC";

int main(void)
{
    int failures = 0;
    unsigned seed = 12345;
    for (size_t length = 0; length <= 300; ++length) {
        for (int round = 0; round < 4; ++round) {
            char* zero_terminated = malloc(length + 1);
            char* view = malloc(length == 0 ? 1 : length);
            if (zero_terminated == NULL || view == NULL) {
                return 2;
            }
            for (size_t at = 0; at < length; ++at) {
                seed = seed * 1103515245u + 12345u;
                zero_terminated[at] = view[at] = letters[(seed >> 16) % (sizeof letters - 1)];
            }
            if (round == 3 && length > 0) {
                zero_terminated[length / 2] = view[length / 2] = ' ';
            }
            zero_terminated[length] = '\0';

            int64_t total = -1;
            int64_t value = -1;
            size_t position = 0;
            const int status = quorbel_numeral_value(zero_terminated, &total);
            const quorbel_errc lenient =
                quorbel_read_numeral(view, length, QUORBEL_READ_LENIENT, &value, &position);
            if ((status == 0) != (lenient == QUORBEL_OK) || (status == 0 && total != value)) {
                fprintf(stderr, "length %zu round %d: the two lenient readings disagree\n", length, round);
                ++failures;
            }
            for (int how = QUORBEL_READ_STANDARD; how <= QUORBEL_READ_VINCULUM; ++how) {
                size_t consumed = 0;
                quorbel_read_numeral(view, length, how, &value, &position);
                quorbel_from_roman(view, length, how, &value, &consumed);
                for (size_t from = 0; from < length;) {
                    size_t offset = 0;
                    size_t numeral_length = 0;
                    if (!quorbel_find_numeral(view, length, from, how, 0, &offset, &numeral_length, &value)) {
                        break;
                    }
                    from = offset + numeral_length;
                }
            }
            free(zero_terminated);
            free(view);
        }
    }
    printf("%d failed\n", failures);
    return failures == 0 ? 0 : 1;
}
