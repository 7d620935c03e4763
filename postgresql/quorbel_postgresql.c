/* SPDX-License-Identifier: MIT */
/* The PostgreSQL extension quorbel: to_roman, roman_value and roman_valid, and the input, output and
 * casts of the type roman, over the C interface. The type's comparisons, hashing and its cast to
 * integer are integer's own functions, declared in quorbel.sql: a roman is an int4 underneath. */
#include "postgres.h"

#include "fmgr.h"
#include "libpq/pqformat.h"
#include "mb/pg_wchar.h"
#include "utils/builtins.h"

#include <string.h>

#include <quorbel/quorbel.h>

PG_MODULE_MAGIC;

/* The values of the type roman: the vinculum notation's. */
#define ROMAN_MIN 1
#define ROMAN_MAX 3999999

/* A text quoted in a message is cut to this many characters, so that a 100 MB argument gives a line. */
#define QUOTED_CHARACTERS 40

/* The readings and the notation and case words, as SQL names them. */
static const char* const reading_names[] = {"lenient", "standard", "vinculum", "spreadsheet"};
static const int reading_codes[] = {QUORBEL_READ_LENIENT, QUORBEL_READ_STANDARD, QUORBEL_READ_VINCULUM,
                                    QUORBEL_READ_SPREADSHEET};
static const char* const notation_names[] = {"standard",  "vinculum",  "concise-1",
                                             "concise-2", "concise-3", "concise-4"};
static const char* const case_names[] = {"upper", "lower"};
static const int case_flags[] = {0, QUORBEL_WRITE_LOWER_CASE};

#define COUNT_OF(array) ((int)(sizeof(array) / sizeof((array)[0])))

/* `length` bytes of `bytes` as a zero-terminated text for a message: whole when short, otherwise its
 * first QUOTED_CHARACTERS characters and "...", cut between characters. */
static char* quoted(const char* bytes, int length)
{
    if (pg_mbstrlen_with_len(bytes, length) <= QUOTED_CHARACTERS) {
        return pnstrdup(bytes, (Size)length);
    }
    const int kept = pg_mbcharcliplen(bytes, length, QUOTED_CHARACTERS);
    return psprintf("%.*s...", kept, bytes);
}

/* The index of the word `argument` in `words`; an unknown word is an error that names `what` and lists
 * the words. */
static int word_argument(const text* argument, const char* const* words, int count, const char* what)
{
    const char* bytes = VARDATA_ANY(argument);
    const size_t length = VARSIZE_ANY_EXHDR(argument);
    for (int n = 0; n < count; ++n) {
        if (strlen(words[n]) == length && memcmp(bytes, words[n], length) == 0) {
            return n;
        }
    }
    StringInfoData known;
    initStringInfo(&known);
    for (int n = 0; n < count; ++n) {
        appendStringInfo(&known, "%s'%s'", n == 0 ? "" : n == count - 1 ? " or " : ", ", words[n]);
    }
    ereport(ERROR, (errcode(ERRCODE_INVALID_PARAMETER_VALUE),
                    errmsg("unknown %s: \"%s\"", what, quoted(bytes, (int)length)),
                    errhint("The %s is %s.", what, known.data)));
    return -1; /* not reached */
}

/* The words of a call that are the same for every row (constants, parameters), read at the first
 * call and kept with the call's own data: a query such as sum(length(to_roman(n))) then reads
 * 'standard' and 'upper' once, not once a row. */
typedef struct {
    int words;
} call_words;

static const call_words* kept_words(FunctionCallInfo fcinfo)
{
    return (const call_words*)fcinfo->flinfo->fn_extra;
}

static int keep_words(FunctionCallInfo fcinfo, int first, int last, int words)
{
    for (int argument = first; argument <= last; ++argument) {
        if (!get_fn_expr_arg_stable(fcinfo->flinfo, argument)) {
            return words;
        }
    }
    call_words* kept = MemoryContextAlloc(fcinfo->flinfo->fn_mcxt, sizeof *kept);
    kept->words = words;
    fcinfo->flinfo->fn_extra = kept;
    return words;
}

/* The flags that to_roman's notation and letter case (arguments 1 and 2) say. */
static int write_flags(FunctionCallInfo fcinfo)
{
    if (kept_words(fcinfo) != NULL) {
        return kept_words(fcinfo)->words;
    }
    const int notation =
        word_argument(PG_GETARG_TEXT_PP(1), notation_names, COUNT_OF(notation_names), "notation");
    const int letters = word_argument(PG_GETARG_TEXT_PP(2), case_names, COUNT_OF(case_names), "letter case");
    /* concise-1 to concise-4 are the forms 1 to 4 */
    const int notation_flag = notation == 0   ? 0
                              : notation == 1 ? QUORBEL_WRITE_VINCULUM
                                              : QUORBEL_WRITE_CONCISE_1 << (notation - 2);
    return keep_words(fcinfo, 1, 2, notation_flag | case_flags[letters]);
}

/* The index in reading_names of the reading that argument 1 names. */
static int reading_argument(FunctionCallInfo fcinfo)
{
    if (kept_words(fcinfo) != NULL) {
        return kept_words(fcinfo)->words;
    }
    return keep_words(fcinfo, 1, 1,
                      word_argument(PG_GETARG_TEXT_PP(1), reading_names, COUNT_OF(reading_names), "reading"));
}

/* The 1-based number of the character that holds byte `offset` of `bytes`; one past the last character
 * when `offset` is the length. */
static int character_number(const char* bytes, size_t offset)
{
    int characters = 0;
    size_t at = 0;
    while (at <= offset) {
        ++characters;
        if (at == offset) {
            break;
        }
        at += (size_t)pg_mblen(bytes + at);
    }
    return characters;
}

/* Reports that the `length` bytes at `bytes` are no numeral of the reading named `reading`, with the
 * error and position that quorbel_read_numeral gave. `message` is the primary message, with one %s for
 * the quoted text. */
static void pg_attribute_noreturn() refuse_numeral(const char* bytes, size_t length, quorbel_errc error,
                                                   size_t position, const char* reading, const char* message)
{
    const int character = character_number(bytes, position);
    const char* detail =
        error == QUORBEL_INVALID_CHARACTER
            ? psprintf("Character %d is not a Roman numeral letter.", character)
        : position >= length
            ? psprintf("The text ends before a %s numeral is complete, at character %d.", reading, character)
            : psprintf("The letters stop forming a %s numeral at character %d.", reading, character);
    ereport(ERROR, (errcode(ERRCODE_INVALID_TEXT_REPRESENTATION), errmsg(message, quoted(bytes, (int)length)),
                    errdetail_internal("%s", detail)));
    pg_unreachable();
}

/* The `length` bytes at `bytes` read in `how`: the value, or an error in PostgreSQL's own words. */
static int64 read_or_refuse(const char* bytes, size_t length, int reading, const char* message)
{
    int64_t value = 0;
    size_t position = 0;
    const quorbel_errc error = quorbel_read_numeral(bytes, length, reading_codes[reading], &value, &position);
    if (error != QUORBEL_OK) {
        refuse_numeral(bytes, length, error, position, reading_names[reading], message);
    }
    return value;
}

/* to_roman(value bigint, notation text, letter_case text) returns text */
PG_FUNCTION_INFO_V1(quorbel_to_roman_sql);
Datum quorbel_to_roman_sql(PG_FUNCTION_ARGS)
{
    const int64 value = PG_GETARG_INT64(0);
    const int flags = write_flags(fcinfo);
    /* Written straight into the text's bytes, with room for the terminator that is not kept. */
    text* numeral = palloc(VARHDRSZ + QUORBEL_MAX_NUMERAL_BYTES + 1);
    size_t length = 0;
    if (quorbel_to_roman(value, flags, VARDATA(numeral), QUORBEL_MAX_NUMERAL_BYTES + 1, &length) !=
        QUORBEL_OK) {
        ereport(ERROR,
                (errcode(ERRCODE_NUMERIC_VALUE_OUT_OF_RANGE),
                 errmsg("%lld has no Roman numeral in the %s notation", (long long)value,
                        (flags & QUORBEL_WRITE_VINCULUM) != 0 ? "vinculum" : "standard"),
                 errdetail("The standard notation writes 1 to 3999, the vinculum notation 1 to 3999999.")));
    }
    SET_VARSIZE(numeral, VARHDRSZ + length);
    PG_RETURN_TEXT_P(numeral);
}

/* roman_value(numeral text, reading text) returns bigint */
PG_FUNCTION_INFO_V1(quorbel_roman_value_sql);
Datum quorbel_roman_value_sql(PG_FUNCTION_ARGS)
{
    const text* numeral = PG_GETARG_TEXT_PP(0);
    const int reading = reading_argument(fcinfo);
    PG_RETURN_INT64(read_or_refuse(VARDATA_ANY(numeral), VARSIZE_ANY_EXHDR(numeral), reading,
                                   "invalid Roman numeral: \"%s\""));
}

/* roman_valid(numeral text, reading text) returns boolean */
PG_FUNCTION_INFO_V1(quorbel_roman_valid_sql);
Datum quorbel_roman_valid_sql(PG_FUNCTION_ARGS)
{
    const text* numeral = PG_GETARG_TEXT_PP(0);
    const int reading = reading_argument(fcinfo);
    PG_RETURN_BOOL(quorbel_read_numeral(VARDATA_ANY(numeral), VARSIZE_ANY_EXHDR(numeral),
                                        reading_codes[reading], NULL, NULL) == QUORBEL_OK);
}

/* The type roman's input: a standard or vinculum numeral, in either case. */
PG_FUNCTION_INFO_V1(quorbel_roman_in);
Datum quorbel_roman_in(PG_FUNCTION_ARGS)
{
    const char* numeral = PG_GETARG_CSTRING(0);
    const int vinculum = 2;
    PG_RETURN_INT32((int32)read_or_refuse(numeral, strlen(numeral), vinculum,
                                          "invalid input syntax for type roman: \"%s\""));
}

/* The type roman's output: the standard numeral in capitals, with overlined thousands from 4,000. */
PG_FUNCTION_INFO_V1(quorbel_roman_out);
Datum quorbel_roman_out(PG_FUNCTION_ARGS)
{
    char* numeral = palloc(QUORBEL_MAX_NUMERAL_BYTES + 1);
    if (quorbel_to_roman(PG_GETARG_INT32(0), QUORBEL_WRITE_VINCULUM, numeral, QUORBEL_MAX_NUMERAL_BYTES + 1,
                         NULL) != QUORBEL_OK) {
        /* Every way into the type checks the range, so this is a damaged value. */
        ereport(ERROR, (errcode(ERRCODE_DATA_CORRUPTED),
                        errmsg("roman value %d is out of range", PG_GETARG_INT32(0))));
    }
    PG_RETURN_CSTRING(numeral);
}

/* `value` as a roman, or an error for a value that has no numeral. */
static Datum roman_of(int64 value, int error_code)
{
    if (value < ROMAN_MIN || value > ROMAN_MAX) {
        ereport(ERROR, (errcode(error_code), errmsg("%lld is out of range for type roman", (long long)value),
                        errdetail("A roman is a whole number from %d to %d.", ROMAN_MIN, ROMAN_MAX)));
    }
    return Int32GetDatum((int32)value);
}

/* The type roman's binary input: a 4-byte integer in network order, as integer's. */
PG_FUNCTION_INFO_V1(quorbel_roman_recv);
Datum quorbel_roman_recv(PG_FUNCTION_ARGS)
{
    StringInfo message = (StringInfo)PG_GETARG_POINTER(0);
    return roman_of((int32)pq_getmsgint(message, 4), ERRCODE_INVALID_BINARY_REPRESENTATION);
}

/* The casts from integer and bigint. */
PG_FUNCTION_INFO_V1(quorbel_roman_from_integer);
Datum quorbel_roman_from_integer(PG_FUNCTION_ARGS)
{
    return roman_of(PG_GETARG_INT32(0), ERRCODE_NUMERIC_VALUE_OUT_OF_RANGE);
}

PG_FUNCTION_INFO_V1(quorbel_roman_from_bigint);
Datum quorbel_roman_from_bigint(PG_FUNCTION_ARGS)
{
    return roman_of(PG_GETARG_INT64(0), ERRCODE_NUMERIC_VALUE_OUT_OF_RANGE);
}
