/* SPDX-License-Identifier: MIT */
/* The SQLite extension quorbel: to_roman, roman_value and roman_valid, the table-valued function
 * roman_numerals and the collation ROMAN, over the C interface. Load it with `.load
 * /usr/lib/<triplet>/quorbel/quorbel` or load_extension(). */
#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT1

#include <string.h>

#include <quorbel/quorbel.h>

/* What the text value `word` means among the library's words of `kind`, or -1. */
static int word_meaning(sqlite3_value* word, int kind)
{
    const unsigned char* bytes = sqlite3_value_text(word);
    return bytes == NULL ? -1
                         : quorbel_word_meaning(kind, (const char*)bytes, (size_t)sqlite3_value_bytes(word));
}

/* "`function`: the `what` is 'a', 'b' or 'c'", listing the library's words of `kind`, from
 * sqlite3_malloc (NULL when out of memory). */
static char* unknown_word_message(const char* function, const char* what, int kind)
{
    sqlite3_str* message = sqlite3_str_new(NULL);
    sqlite3_str_appendf(message, "%s: the %s is ", function, what);
    for (int n = 0; quorbel_word(kind, n) != NULL; ++n) {
        sqlite3_str_appendf(message, "%s'%s'",
                            n == 0                              ? ""
                            : quorbel_word(kind, n + 1) == NULL ? " or "
                                                                : ", ",
                            quorbel_word(kind, n));
    }
    return sqlite3_str_finish(message);
}

/* Sets the error of unknown_word_message. */
static void unknown_word(sqlite3_context* context, const char* function, const char* what, int kind)
{
    char* message = unknown_word_message(function, what, kind);
    if (message == NULL) {
        sqlite3_result_error_nomem(context);
        return;
    }
    sqlite3_result_error(context, message, -1);
    sqlite3_free(message);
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

/* The Number Forms argument of to_roman: 0 for letters, 1 for a Number Forms character a letter, or
 * 'whole' for 1 to 12 as one character each; -1 for anything else. */
static int number_forms_flags(sqlite3_value* argument)
{
    if (sqlite3_value_type(argument) == SQLITE_TEXT) {
        const char* word = (const char*)sqlite3_value_text(argument);
        return word != NULL && strcmp(word, "whole") == 0 ? QUORBEL_WRITE_WHOLE_NUMBER_FORMS : -1;
    }
    if (sqlite3_value_type(argument) != SQLITE_INTEGER) {
        return -1;
    }
    const sqlite3_int64 number = sqlite3_value_int64(argument);
    return number == 0 ? 0 : number == 1 ? QUORBEL_WRITE_NUMBER_FORMS : -1;
}

/* to_roman(n [, notation [, letter_case [, number_forms]]]): the numeral as TEXT, NULL for a NULL
 * argument or a value outside the notation's range. */
static void to_roman(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (any_null(argc, argv)) {
        sqlite3_result_null(context);
        return;
    }
    if (sqlite3_value_type(argv[0]) != SQLITE_INTEGER) {
        sqlite3_result_error(context, "to_roman: an integer is expected", -1);
        return;
    }
    const int notation = argc > 1 ? word_meaning(argv[1], QUORBEL_WORDS_NOTATION) : 0;
    const int letter_case = argc > 2 ? word_meaning(argv[2], QUORBEL_WORDS_LETTER_CASE) : 0;
    if (notation < 0) {
        unknown_word(context, "to_roman", "notation", QUORBEL_WORDS_NOTATION);
        return;
    }
    if (letter_case < 0) {
        unknown_word(context, "to_roman", "letter case", QUORBEL_WORDS_LETTER_CASE);
        return;
    }
    const int forms = argc > 3 ? number_forms_flags(argv[3]) : 0;
    if (forms < 0) {
        sqlite3_result_error(context, "to_roman: number_forms must be 0, 1 or 'whole'", -1);
        return;
    }
    const int flags = notation | letter_case | forms;
    char numeral[QUORBEL_MAX_NUMERAL_BYTES + 1];
    size_t length = 0;
    if (quorbel_to_roman(sqlite3_value_int64(argv[0]), flags, numeral, sizeof numeral, &length) !=
        QUORBEL_OK) {
        sqlite3_result_null(context);
        return;
    }
    sqlite3_result_text(context, numeral, (int)length, SQLITE_TRANSIENT);
}

/* The reading named by argument 1, the standard one when there is none, with the Number Forms flag
 * when argument 2 is true; -1 with an error set for an unknown word. */
static int reading_argument(sqlite3_context* context, int argc, sqlite3_value** argv, const char* function)
{
    if (argc < 2) {
        return QUORBEL_READ_STANDARD;
    }
    const int how = word_meaning(argv[1], QUORBEL_WORDS_READING);
    if (how < 0) {
        unknown_word(context, function, "reading", QUORBEL_WORDS_READING);
        return how;
    }
    return argc > 2 && sqlite3_value_int(argv[2]) ? how | QUORBEL_READ_NUMBER_FORMS : how;
}

/* Reads argument 0 in `how`: QUORBEL_OK and the value, or an error code. */
static quorbel_errc read_argument(sqlite3_value* text, int how, int64_t* value)
{
    const unsigned char* bytes = sqlite3_value_text(text);
    const int length = sqlite3_value_bytes(text);
    return quorbel_read_numeral((const char*)bytes, (size_t)length, how, value, NULL);
}

/* roman_value(text [, reading [, number_forms]]): the value as INTEGER; NULL for a NULL argument or a text
 * that is no numeral. */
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

/* roman_valid(text [, reading [, number_forms]]): 1 when the text is a numeral, else 0; NULL for a NULL
 * argument. */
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

/* roman_numerals(text [, reading [, capitals_only [, skip_single_letters [, number_forms]]]]): a
 * table-valued function,
 * one row for each numeral that the text holds by the library's word rule, with its start (from 1) and
 * length in characters, as instr() and length() count them, the numeral and its value:
 *   SELECT * FROM roman_numerals('Louis XIV');   -- 7|3|XIV|14
 * The arguments are the table's hidden columns, which SQLite hands to roman_numerals_filter. */
enum {
    COLUMN_START,
    COLUMN_LENGTH,
    COLUMN_NUMERAL,
    COLUMN_VALUE,
    COLUMN_TEXT, /* the hidden columns, in the order of the arguments */
    COLUMN_READING,
    COLUMN_CAPITALS_ONLY,
    COLUMN_SKIP_SINGLE_LETTERS,
    COLUMN_NUMBER_FORMS
};
#define ARGUMENTS 5

typedef struct numeral_cursor {
    sqlite3_vtab_cursor base;
    char* text; /* a copy of the text, which SQLite keeps only while the search starts */
    size_t length;
    int how;
    int flags;
    size_t from;    /* where the next search starts */
    int characters; /* before `from` */
    sqlite3_int64 row;
    int found; /* whether the fields below hold a numeral */
    size_t offset;
    size_t numeral_length;
    int64_t value;
    int start; /* characters before `offset` */
} numeral_cursor;

/* The characters of the `length` UTF-8 bytes at `bytes`: every byte but the continuation bytes 10xxxxxx
 * starts one. */
static int characters_in(const char* bytes, size_t length)
{
    int characters = 0;
    for (size_t at = 0; at < length; ++at) {
        characters += ((unsigned char)bytes[at] & 0xC0) != 0x80;
    }
    return characters;
}

static int roman_numerals_connect(sqlite3* db, void* unused, int argc, const char* const* argv,
                                  sqlite3_vtab** table, char** error)
{
    (void)unused;
    (void)argc;
    (void)argv;
    (void)error;
    const int status =
        sqlite3_declare_vtab(db, "CREATE TABLE x(start INTEGER, length INTEGER, numeral TEXT, "
                                 "value INTEGER, text HIDDEN, reading HIDDEN, capitals_only HIDDEN, "
                                 "skip_single_letters HIDDEN, number_forms HIDDEN)");
    if (status != SQLITE_OK) {
        return status;
    }
    *table = sqlite3_malloc(sizeof **table);
    if (*table == NULL) {
        return SQLITE_NOMEM;
    }
    memset(*table, 0, sizeof **table);
    sqlite3_vtab_config(db, SQLITE_VTAB_INNOCUOUS);
    return SQLITE_OK;
}

static int roman_numerals_disconnect(sqlite3_vtab* table)
{
    sqlite3_free(table);
    return SQLITE_OK;
}

/* The arguments given are equality constraints on the hidden columns; each is passed to the filter in
 * the order of the columns. The text is needed: without it there is no plan. */
static int roman_numerals_best_index(sqlite3_vtab* table, sqlite3_index_info* index)
{
    (void)table;
    int argument_of[ARGUMENTS] = {-1, -1, -1, -1, -1};
    for (int n = 0; n < index->nConstraint; ++n) {
        const struct sqlite3_index_constraint* constraint = &index->aConstraint[n];
        if (constraint->iColumn < COLUMN_TEXT) {
            continue;
        }
        if (!constraint->usable || constraint->op != SQLITE_INDEX_CONSTRAINT_EQ) {
            return SQLITE_CONSTRAINT;
        }
        argument_of[constraint->iColumn - COLUMN_TEXT] = n;
    }
    if (argument_of[0] < 0) {
        return SQLITE_CONSTRAINT;
    }
    int given = 0;
    for (int argument = 0; argument < ARGUMENTS && argument_of[argument] >= 0; ++argument) {
        index->aConstraintUsage[argument_of[argument]].argvIndex = ++given;
        index->aConstraintUsage[argument_of[argument]].omit = 1;
    }
    index->idxNum = given;
    index->estimatedCost = 10;
    index->estimatedRows = 10;
    return SQLITE_OK;
}

static int roman_numerals_open(sqlite3_vtab* table, sqlite3_vtab_cursor** cursor)
{
    (void)table;
    numeral_cursor* opened = sqlite3_malloc(sizeof *opened);
    if (opened == NULL) {
        return SQLITE_NOMEM;
    }
    memset(opened, 0, sizeof *opened);
    *cursor = &opened->base;
    return SQLITE_OK;
}

static int roman_numerals_close(sqlite3_vtab_cursor* cursor)
{
    sqlite3_free(((numeral_cursor*)cursor)->text);
    sqlite3_free(cursor);
    return SQLITE_OK;
}

/* The next numeral from `from` on, if any. */
static int roman_numerals_next(sqlite3_vtab_cursor* base)
{
    numeral_cursor* cursor = (numeral_cursor*)base;
    cursor->found =
        cursor->text != NULL &&
        quorbel_find_numeral(cursor->text, cursor->length, cursor->from, cursor->how, cursor->flags,
                             &cursor->offset, &cursor->numeral_length, &cursor->value) == 1;
    if (cursor->found) {
        cursor->start =
            cursor->characters + characters_in(cursor->text + cursor->from, cursor->offset - cursor->from);
        cursor->characters =
            cursor->start + characters_in(cursor->text + cursor->offset, cursor->numeral_length);
        cursor->from = cursor->offset + cursor->numeral_length;
        ++cursor->row;
    }
    return SQLITE_OK;
}

static int roman_numerals_filter(sqlite3_vtab_cursor* base, int given, const char* unused, int argc,
                                 sqlite3_value** argv)
{
    (void)unused;
    (void)given;
    numeral_cursor* cursor = (numeral_cursor*)base;
    sqlite3_free(cursor->text);
    memset((char*)cursor + sizeof cursor->base, 0, sizeof *cursor - sizeof cursor->base);
    cursor->how = QUORBEL_READ_STANDARD;
    if (any_null(argc, argv)) {
        return SQLITE_OK; /* no rows, as a NULL argument gives NULL elsewhere */
    }
    if (argc > 1) {
        cursor->how = word_meaning(argv[1], QUORBEL_WORDS_READING);
        if (cursor->how < 0) {
            sqlite3_free(base->pVtab->zErrMsg);
            base->pVtab->zErrMsg = unknown_word_message("roman_numerals", "reading", QUORBEL_WORDS_READING);
            return SQLITE_ERROR;
        }
    }
    cursor->flags = (argc > 2 && sqlite3_value_int(argv[2]) ? QUORBEL_FIND_CAPITALS_ONLY : 0) |
                    (argc > 3 && sqlite3_value_int(argv[3]) ? QUORBEL_FIND_SKIP_SINGLE_LETTERS : 0) |
                    (argc > 4 && sqlite3_value_int(argv[4]) ? QUORBEL_FIND_NUMBER_FORMS : 0);
    const unsigned char* text = sqlite3_value_text(argv[0]);
    const int length = sqlite3_value_bytes(argv[0]);
    cursor->text = sqlite3_malloc(length + 1);
    if (cursor->text == NULL) {
        return SQLITE_NOMEM;
    }
    memcpy(cursor->text, text, (size_t)length + 1);
    cursor->length = (size_t)length;
    return roman_numerals_next(base);
}

static int roman_numerals_eof(sqlite3_vtab_cursor* cursor)
{
    return !((numeral_cursor*)cursor)->found;
}

static int roman_numerals_column(sqlite3_vtab_cursor* base, sqlite3_context* context, int column)
{
    const numeral_cursor* cursor = (const numeral_cursor*)base;
    switch (column) {
    case COLUMN_START: sqlite3_result_int(context, cursor->start + 1); break;
    case COLUMN_LENGTH:
        sqlite3_result_int(context, characters_in(cursor->text + cursor->offset, cursor->numeral_length));
        break;
    case COLUMN_NUMERAL:
        sqlite3_result_text(context, cursor->text + cursor->offset, (int)cursor->numeral_length,
                            SQLITE_TRANSIENT);
        break;
    case COLUMN_VALUE: sqlite3_result_int64(context, cursor->value); break;
    case COLUMN_TEXT:
        sqlite3_result_text(context, cursor->text, (int)cursor->length, SQLITE_TRANSIENT);
        break;
    default: /* the other arguments are not kept */ sqlite3_result_null(context); break;
    }
    return SQLITE_OK;
}

static int roman_numerals_rowid(sqlite3_vtab_cursor* cursor, sqlite3_int64* row)
{
    *row = ((numeral_cursor*)cursor)->row;
    return SQLITE_OK;
}

/* Eponymous only: it exists in every database as roman_numerals, and CREATE VIRTUAL TABLE makes none. */
static sqlite3_module roman_numerals_module = {
    .xConnect = roman_numerals_connect,
    .xBestIndex = roman_numerals_best_index,
    .xDisconnect = roman_numerals_disconnect,
    .xOpen = roman_numerals_open,
    .xClose = roman_numerals_close,
    .xFilter = roman_numerals_filter,
    .xNext = roman_numerals_next,
    .xEof = roman_numerals_eof,
    .xColumn = roman_numerals_column,
    .xRowid = roman_numerals_rowid,
};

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
    for (int argc = 1; argc <= 4 && status == SQLITE_OK; ++argc) {
        status = sqlite3_create_function(db, "to_roman", argc, flags, NULL, to_roman, NULL, NULL);
    }
    for (int argc = 1; argc <= 3 && status == SQLITE_OK; ++argc) {
        status = sqlite3_create_function(db, "roman_value", argc, flags, NULL, roman_value, NULL, NULL);
        if (status == SQLITE_OK) {
            status = sqlite3_create_function(db, "roman_valid", argc, flags, NULL, roman_valid, NULL, NULL);
        }
    }
    if (status == SQLITE_OK) {
        status = sqlite3_create_collation(db, "ROMAN", SQLITE_UTF8, NULL, compare_roman);
    }
    if (status == SQLITE_OK) {
        status = sqlite3_create_module(db, "roman_numerals", &roman_numerals_module, NULL);
    }
    return status;
}
