/* SPDX-License-Identifier: MIT */
/* The floor for the command's cost per numeral: a hand-written C program with the same output for a
 * vector of valid numerals, each read one letter at a time, formatted by hand into one buffer and
 * written with write(2). It checks nothing and handles no error: it is a yardstick, not a command. */
#include <stdint.h>
#include <string.h>
#include <unistd.h>

static int64_t value_of(char letter)
{
    switch (letter | 0x20) {
    case 'm': return 1000;
    case 'd': return 500;
    case 'c': return 100;
    case 'l': return 50;
    case 'x': return 10;
    case 'v': return 5;
    case 'i': return 1;
    default: return 0;
    }
}

static char buffer[32768];
static size_t used;

static void flush_buffer(void)
{
    if (write(STDOUT_FILENO, buffer, used) < 0) {
        _exit(1);
    }
    used = 0;
}

int main(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        const char* numeral = argv[i];
        const size_t length = strlen(numeral);
        if (sizeof buffer - used < length + 24) {
            flush_buffer();
        }
        int64_t total = 0;
        for (size_t at = 0; at < length; ++at) {
            const int64_t value = value_of(numeral[at]);
            const int64_t next = at + 1 < length ? value_of(numeral[at + 1]) : 0;
            total += value < next ? -value : value;
            buffer[used++] = (char)(numeral[at] & ~0x20);
        }
        char digits[20];
        size_t count = 0;
        do {
            digits[count++] = (char)('0' + total % 10);
            total /= 10;
        } while (total != 0);
        buffer[used++] = ' ';
        buffer[used++] = '=';
        buffer[used++] = ' ';
        while (count > 0) {
            buffer[used++] = digits[--count];
        }
        buffer[used++] = '\n';
    }
    flush_buffer();
    return 0;
}
