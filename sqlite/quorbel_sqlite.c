/* SPDX-License-Identifier: MIT */
/* The SQLite extension quorbel: to_roman, roman_value and roman_valid, and the collation ROMAN, over
 * the C interface. Load it with `.load /usr/lib/<triplet>/quorbel/quorbel` or load_extension(). */
#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT1

#include <string.h>

#include <quorbel/quorbel.h>

/* The index of `word` in `words` (`count` of them), or -1. */
static int word_index(const unsigned char* word, const char* const* words, int count)
{
    for (int n = 0; word != NULL && n < count; ++n) {
        if (strcmp((const char*)word, words[n]) == 0) {
            return n;
        }
    }
    return -1;
}

/* Whether any of the `argc` arguments is NULL: the function's result is NULL then, as SQL's own are. */
static int any_null(int argc, sqlite3_value** argv)
{
    for (int n = 0; n < argc; ++n) {
        if (sqlite3_value_type(argv[n]) == SQLITE_NULL) {
            return 1;
        }
    }
    return 0;
}

/* to_roman(n [, notation [, letter_case]]): the numeral as TEXT, NULL for a NULL argument or a value
 * outside the notation's range. */
static void to_roman(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    static const char* const notations[] = {"standard",  "vinculum",  "concise-1",
                                            "concise-2", "concise-3", "concise-4"};
    static const char* const cases[] = {"upper", "lower"};
    if (any_null(argc, argv)) {
        sqlite3_result_null(context);
        return;
    }
    if (sqlite3_value_type(argv[0]) != SQLITE_INTEGER) {
        sqlite3_result_error(context, "to_roman: an integer is expected", -1);
        return;
    }
    const int notation = argc > 1 ? word_index(sqlite3_value_text(argv[1]), notations, 6) : 0;
    const int letter_case = argc > 2 ? word_index(sqlite3_value_text(argv[2]), cases, 2) : 0;
    if (notation < 0) {
        sqlite3_result_error(
            context, "to_roman: the notation is 'standard', 'vinculum' or 'concise-1' to 'concise-4'", -1);
        return;
    }
    if (letter_case < 0) {
        sqlite3_result_error(context, "to_roman: the letter case is 'upper' or 'lower'", -1);
        return;
    }
    /* concise-1 to concise-4 are the forms 1 to 4 */
    const int notation_flag = notation == 0   ? 0
                              : notation == 1 ? QUORBEL_WRITE_VINCULUM
                                              : QUORBEL_WRITE_CONCISE_1 << (notation - 2);
    const int flags = notation_flag | (letter_case == 1 ? QUORBEL_WRITE_LOWER_CASE : 0);
    char numeral[QUORBEL_MAX_NUMERAL_BYTES + 1];
    size_t length = 0;
    if (quorbel_to_roman(sqlite3_value_int64(argv[0]), flags, numeral, sizeof numeral, &length) !=
        QUORBEL_OK) {
        sqlite3_result_null(context);
        return;
    }
    sqlite3_result_text(context, numeral, (int)length, SQLITE_TRANSIENT);
}

/* The reading named by argument `at`, the standard one when there is none; -1 with an error set for an
 * unknown word. */
static int reading_argument(sqlite3_context* context, int argc, sqlite3_value** argv, const char* function)
{
    static const char* const readings[] = {"lenient", "standard", "vinculum", "spreadsheet"};
    if (argc < 2) {
        return QUORBEL_READ_STANDARD;
    }
    const int how = word_index(sqlite3_value_text(argv[1]), readings, 4);
    if (how < 0) {
        char* message = sqlite3_mprintf(
            "%s: the reading is 'lenient', 'standard', 'vinculum' or 'spreadsheet'", function);
        sqlite3_result_error(context, message, -1);
        sqlite3_free(message);
    }
    return how;
}

/* Reads argument 0 in `how`: QUORBEL_OK and the value, or an error code. */
static quorbel_errc read_argument(sqlite3_value* text, int how, int64_t* value)
{
    const unsigned char* bytes = sqlite3_value_text(text);
    const int length = sqlite3_value_bytes(text);
    return quorbel_read_numeral((const char*)bytes, (size_t)length, how, value, NULL);
}

/* roman_value(text [, reading]): the value as INTEGER; NULL for a NULL argument or a text that is no
 * numeral. */
static void roman_value(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (any_null(argc, argv)) {
        sqlite3_result_null(context);
        return;
    }
    const int how = reading_argument(context, argc, argv, "roman_value");
    int64_t value = 0;
    if (how < 0) {
        return;
    }
    if (read_argument(argv[0], how, &value) != QUORBEL_OK) {
        sqlite3_result_null(context);
        return;
    }
    sqlite3_result_int64(context, value);
}

/* roman_valid(text [, reading]): 1 when the text is a numeral, else 0; NULL for a NULL argument. */
static void roman_valid(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (any_null(argc, argv)) {
        sqlite3_result_null(context);
        return;
    }
    const int how = reading_argument(context, argc, argv, "roman_valid");
    int64_t value = 0;
    if (how < 0) {
        return;
    }
    sqlite3_result_int(context, read_argument(argv[0], how, &value) == QUORBEL_OK);
}

/* The collation ROMAN: numerals by their lenient value, then the texts that are not numerals; ties
 * and the texts that are not numerals in byte order, so that the order is total. */
static int compare_roman(void* unused, int length_a, const void* a, int length_b, const void* b)
{
    (void)unused;
    int64_t value_a = 0;
    int64_t value_b = 0;
    const int numeral_a =
        quorbel_read_numeral(a, (size_t)length_a, QUORBEL_READ_LENIENT, &value_a, NULL) == QUORBEL_OK;
    const int numeral_b =
        quorbel_read_numeral(b, (size_t)length_b, QUORBEL_READ_LENIENT, &value_b, NULL) == QUORBEL_OK;
    if (numeral_a != numeral_b) {
        return numeral_a ? -1 : 1;
    }
    if (numeral_a && value_a != value_b) {
        return value_a < value_b ? -1 : 1;
    }
    const int shorter = length_a < length_b ? length_a : length_b;
    const int bytes = shorter == 0 ? 0 : memcmp(a, b, (size_t)shorter);
    if (bytes != 0) {
        return bytes;
    }
    return (length_a > length_b) - (length_a < length_b);
}

#ifdef _WIN32
__declspec(dllexport)
#else
__attribute__((visibility("default")))
#endif
    int sqlite3_quorbel_init(sqlite3* db, char** error, const sqlite3_api_routines* api)
{
    SQLITE_EXTENSION_INIT2(api);
    (void)error;
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    int status = SQLITE_OK;
    for (int argc = 1; argc <= 3 && status == SQLITE_OK; ++argc) {
        status = sqlite3_create_function(db, "to_roman", argc, flags, NULL, to_roman, NULL, NULL);
    }
    for (int argc = 1; argc <= 2 && status == SQLITE_OK; ++argc) {
        status = sqlite3_create_function(db, "roman_value", argc, flags, NULL, roman_value, NULL, NULL);
        if (status == SQLITE_OK) {
            status = sqlite3_create_function(db, "roman_valid", argc, flags, NULL, roman_valid, NULL, NULL);
        }
    }
    if (status == SQLITE_OK) {
        status = sqlite3_create_collation(db, "ROMAN", SQLITE_UTF8, NULL, compare_roman);
    }
    return status;
}
