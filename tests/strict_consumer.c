/* SPDX-License-Identifier: MIT */
/* The public header as a consumer's strictest C build sees it: compiled, not run. */
#include <quorbel/quorbel.h>

int strict_consumer(const char* text, size_t length);

int strict_consumer(const char* text, size_t length)
{
    int64_t value = 0;
    size_t offset = 0;
    return quorbel_read_numeral(text, length, QUORBEL_READ_STANDARD, &value, NULL) == QUORBEL_OK &&
           quorbel_find_numeral(text, length, 0, QUORBEL_READ_LENIENT, QUORBEL_FIND_CAPITALS_ONLY, &offset,
                                NULL, NULL);
}
