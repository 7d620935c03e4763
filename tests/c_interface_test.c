/* SPDX-License-Identifier: MIT */
/* The C interface, compiled as C: each row is one call and what it must give back. */
#include <quorbel/quorbel.h>

#include <stdio.h>
#include <string.h>

/* Shared by all the checks in this program; main turns it into the exit status. */
static int failures = 0;

/* A failed check is printed and counted but does not leave the function, so one run shows all the
   failures. Later lines must therefore not rely on an earlier check having held. The do and while
   (0) make it a single statement that is usable after an if without braces. */
#define CHECK(condition)                                                                                     \
    do {                                                                                                     \
        if (!(condition)) {                                                                                  \
            fprintf(stderr, "%s:%d: %s\n", __FILE__, __LINE__, #condition);                                  \
            ++failures;                                                                                      \
        }                                                                                                    \
    } while (0)

/* On success position equals length. On failure it is the index of the byte that could not be
   taken and value is 0, both stored all the same. */
struct read_case {
    const char* text;
    size_t length;
    int how;
    quorbel_errc error;
    int64_t value;
    size_t position;
};

/* Length rules, not a terminator: the zero byte in the fifth of these texts to fail or pass is
   just an invalid character at index 1. IIII fails at 3, its fourth I. An empty text is not
   standard but is 0 in the spreadsheet reading, and there VIV is 5 + 4 = 9. */
static const struct read_case read_cases[] = {
    {"MCMXCIV", 7, QUORBEL_READ_STANDARD, QUORBEL_OK, 1994, 7},
    {"mcmxcivXYZ", 7, QUORBEL_READ_STANDARD, QUORBEL_OK, 1994, 7}, /* a token inside a larger buffer */
    {"IIII", 4, QUORBEL_READ_LENIENT, QUORBEL_OK, 4, 4},
    {"IIII", 4, QUORBEL_READ_STANDARD, QUORBEL_NOT_STANDARD, 0, 3},
    {"MZ", 2, QUORBEL_READ_STANDARD, QUORBEL_INVALID_CHARACTER, 0, 1},
    {"M\0M", 3, QUORBEL_READ_LENIENT, QUORBEL_INVALID_CHARACTER, 0, 1},
    {"I\xCC\x85V\xCC\x85", 6, QUORBEL_READ_VINCULUM, QUORBEL_OK, 4000, 6},
    {"", 0, QUORBEL_READ_STANDARD, QUORBEL_NOT_STANDARD, 0, 0},
    {"VIV", 3, QUORBEL_READ_SPREADSHEET, QUORBEL_OK, 9, 3},
    {"CMC", 3, QUORBEL_READ_SPREADSHEET, QUORBEL_NOT_STANDARD, 0, 2},
    {"", 0, QUORBEL_READ_SPREADSHEET, QUORBEL_OK, 0, 0},
    {"X", 1, 7, QUORBEL_OUT_OF_RANGE, 0, 0}, /* no such reading */
};

static void test_read(void)
{
    for (size_t i = 0; i < sizeof read_cases / sizeof read_cases[0]; ++i) {
        const struct read_case* row = &read_cases[i];
        /* No row expects -1 or 99, so an output the call forgot to store is noticed. */
        int64_t value = -1;
        size_t position = 99;
        CHECK(quorbel_read_numeral(row->text, row->length, row->how, &value, &position) == row->error);
        CHECK(value == row->value);
        CHECK(position == row->position);
    }
    /* Either output may be left out, and an empty text may have no buffer at all. */
    CHECK(quorbel_read_numeral("XIV", 3, QUORBEL_READ_LENIENT, NULL, NULL) == QUORBEL_OK);
    CHECK(quorbel_read_numeral(NULL, 0, QUORBEL_READ_LENIENT, NULL, NULL) == QUORBEL_OK);
}

static void test_write(void)
{
    /* The extra byte is for the terminator, which the constant does not count. */
    char buffer[QUORBEL_MAX_NUMERAL_BYTES + 1];
    size_t length = 99;

    CHECK(quorbel_to_roman(1994, 0, buffer, sizeof buffer, &length) == QUORBEL_OK);
    CHECK(strcmp(buffer, "MCMXCIV") == 0 && length == 7);

    /* Flags combine with |. Two overlined letters of three bytes and a plain i make 7 bytes. */
    CHECK(quorbel_to_roman(4001, QUORBEL_WRITE_VINCULUM | QUORBEL_WRITE_LOWER_CASE, buffer, sizeof buffer,
                           &length) == QUORBEL_OK);
    CHECK(strcmp(buffer, "i\xCC\x85v\xCC\x85i") == 0 && length == 7);

    /* Room for the numeral but not the terminator: written, not terminated. */
    memset(buffer, '#', sizeof buffer);
    /* The fill of # shows how far the call wrote: with room for 3, XIV fills it and the fourth
       byte must still be #. The call reports success, so a caller must compare length with the
       room before using buffer as a string. */
    CHECK(quorbel_to_roman(14, 0, buffer, 3, &length) == QUORBEL_OK);
    CHECK(memcmp(buffer, "XIV#", 4) == 0 && length == 3);

    /* Too small: nothing written, and the length it would take. */
    memset(buffer, '#', sizeof buffer);
    /* The length stored on failure lets a caller get a big enough buffer and call again. */
    CHECK(quorbel_to_roman(14, 0, buffer, 2, &length) == QUORBEL_NO_ROOM);
    CHECK(buffer[0] == '#' && length == 3);

    /* The && finishes the call before length is read; as arguments of one function the two could
       run in either order. */
    CHECK(quorbel_to_roman(0, 0, buffer, sizeof buffer, &length) == QUORBEL_OUT_OF_RANGE && length == 0);
    CHECK(quorbel_to_roman(4000, 0, buffer, sizeof buffer, &length) == QUORBEL_OUT_OF_RANGE);
    CHECK(quorbel_to_roman(4000, QUORBEL_WRITE_VINCULUM, buffer, sizeof buffer, NULL) == QUORBEL_OK);
    CHECK(quorbel_to_roman(1, 256, buffer, sizeof buffer, &length) ==
          QUORBEL_OUT_OF_RANGE); /* no such flag */
    /* The twelve is one character here, yet length is 3, its bytes in UTF-8. */
    CHECK(quorbel_to_roman(12, QUORBEL_WRITE_WHOLE_NUMBER_FORMS, buffer, sizeof buffer, &length) ==
              QUORBEL_OK &&
          length == 3 && strcmp(buffer, "\xE2\x85\xAB") == 0); /* U+216B */
    CHECK(quorbel_to_roman(499, QUORBEL_WRITE_CONCISE_4 | QUORBEL_WRITE_LOWER_CASE, buffer, sizeof buffer,
                           &length) == QUORBEL_OK &&
          strcmp(buffer, "id") == 0);
    CHECK(quorbel_to_roman(499, QUORBEL_WRITE_CONCISE_4 | QUORBEL_WRITE_VINCULUM, buffer, sizeof buffer,
                           &length) == QUORBEL_OUT_OF_RANGE);
}

static void test_messages_and_old_entry_point(void)
{
    int64_t total = -7;
    CHECK(quorbel_error_message(QUORBEL_NO_ROOM)[0] != '\0');
    CHECK(strcmp(quorbel_error_message(QUORBEL_OK), quorbel_error_message(QUORBEL_NOT_STANDARD)) != 0);
    /* This entry point returns 0 or -1 and no error code, and takes a terminated string. The
       second call must leave total alone, so its check relies on the 1994 stored here and has to
       stay after it. */
    CHECK(quorbel_numeral_value("mcmxciv", &total) == 0 && total == 1994);
    CHECK(quorbel_numeral_value("MM3", &total) == -1 && total == 1994);
}

static void test_find(void)
{
    const char text[] = "Louis XIV and Henry viii, in MMXXIV";
    quorbel_found_numeral found[4];
    CHECK(quorbel_find_numerals(text, sizeof text - 1, 0, QUORBEL_READ_STANDARD, 0, found, 4) == 3);
    CHECK(found[0].offset == 6 && found[0].length == 3 && found[0].value == 14);
    CHECK(found[1].offset == 20 && found[1].length == 4 && found[1].value == 8);
    CHECK(found[2].offset == 29 && found[2].length == 6 && found[2].value == 2024);
    /* Starting at 7, inside XIV, skips that numeral, and capitals only drops viii, so the year
       moves up to found[0]. */
    CHECK(quorbel_find_numerals(text, sizeof text - 1, 7, QUORBEL_READ_STANDARD, QUORBEL_FIND_CAPITALS_ONLY,
                                found, 4) == 1 &&
          found[0].value == 2024);
    CHECK(quorbel_find_numerals(text, sizeof text - 1, 0, 9, 0, found, 4) == -1);
}

static void test_words(void)
{
    CHECK(quorbel_word_meaning(QUORBEL_WORDS_READING, "spreadsheet", 11) == QUORBEL_READ_SPREADSHEET);
    CHECK(quorbel_word_meaning(QUORBEL_WORDS_READING, "lenient", 7) == QUORBEL_READ_LENIENT);
    /* The X lies past the given length and must not be looked at. */
    CHECK(quorbel_word_meaning(QUORBEL_WORDS_READING, "lenientX", 7) == QUORBEL_READ_LENIENT); /* a view */
    CHECK(quorbel_word_meaning(QUORBEL_WORDS_READING, "Lenient", 7) == -1);
    CHECK(quorbel_word_meaning(QUORBEL_WORDS_READING, "lenien", 6) == -1);
    /* Standard notation is the absence of flags, so 0 is a meaning here and -1 alone says that a
       word is unknown. */
    CHECK(quorbel_word_meaning(QUORBEL_WORDS_NOTATION, "standard", 8) == 0);
    CHECK(quorbel_word_meaning(QUORBEL_WORDS_NOTATION, "concise-3", 9) == QUORBEL_WRITE_CONCISE_3);
    CHECK(quorbel_word_meaning(QUORBEL_WORDS_LETTER_CASE, "lower", 5) == QUORBEL_WRITE_LOWER_CASE);
    CHECK(quorbel_word_meaning(QUORBEL_WORDS_LETTER_CASE, "standard", 8) == -1);
    CHECK(quorbel_word_meaning(7, "lower", 5) == -1);
    /* Every word listed means what its kind says, and the lists end. */
    int listed = 0;
    /* The loop needs the kinds to be consecutive numbers from reading to letter case. Both n and
       listed advance together, so listed ends as the total over the kinds: 4 readings, 6 notations
       and 2 cases. */
    for (int kind = QUORBEL_WORDS_READING; kind <= QUORBEL_WORDS_LETTER_CASE; ++kind) {
        for (int n = 0; quorbel_word(kind, n) != NULL; ++n, ++listed) {
            CHECK(quorbel_word_meaning(kind, quorbel_word(kind, n), strlen(quorbel_word(kind, n))) >= 0);
        }
    }
    CHECK(listed == 4 + 6 + 2);
    CHECK(strcmp(quorbel_word(QUORBEL_WORDS_NOTATION, 5), "concise-4") == 0);
    CHECK(quorbel_word(QUORBEL_WORDS_READING, -1) == NULL && quorbel_word(3, 0) == NULL);
}

int main(void)
{
    test_read();
    test_words();
    test_find();
    test_write();
    test_messages_and_old_entry_point();
    if (failures != 0) {
        fprintf(stderr, "%d checks failed\n", failures);
        /* The status is a plain 1, not the count: POSIX systems keep eight bits of it, so 256
           failures would look like success. */
        return 1;
    }
    return 0;
}
