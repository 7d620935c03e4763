/* SPDX-License-Identifier: MIT */
/* The PostgreSQL extension quorbel: to_roman, roman_value, roman_valid and roman_numerals, and the
 * input, output and casts of the type roman, over the C interface. The type's comparisons, hashing and
 * its cast to integer are integer's own functions, declared in the extension's script: a roman is an
 * int4 underneath.
 *
 * Texts arrive in the database's encoding. The numeral letters are ASCII, which every server encoding
 * keeps as it is, so the library reads the bytes as they come and positions are counted in the
 * database's characters. The overline of the vinculum notation (U+0305) is the one character outside
 * ASCII, and of the server encodings only UTF8 holds it: elsewhere nothing is read as an overline, and
 * writing one is an error rather than bytes that the client cannot read. */
#include "postgres.h"

#include "access/htup_details.h"
#include "fmgr.h"
#include "funcapi.h"
#include "libpq/pqformat.h"
#include "miscadmin.h"
#include "nodes/execnodes.h"
#include "utils/tuplestore.h"
#include "mb/pg_wchar.h"
#include "utils/builtins.h"

#include <ctype.h>
#include <string.h>

#include <quorbel/quorbel.h>

PG_MODULE_MAGIC;

/* The values of the type roman: the vinculum notation's. */
#define ROMAN_MIN 1
#define ROMAN_MAX 3999999

/* The first value whose vinculum numeral has an overline. */
#define FIRST_OVERLINED 4000

/* A text quoted in a message is cut to this many characters, so that a 100 MB argument gives a line. */
#define QUOTED_CHARACTERS 40

#define COUNT_OF(array) ((int) (sizeof(array) / sizeof((array)[0])))

/* The kinds of word that arguments name, as the library lists them, and what SQL calls each. */
static const char *const word_kinds[] = {"reading", "notation", "letter case"};

/* Whether the database's encoding holds the overline, U+0305 COMBINING OVERLINE. */
static bool
database_holds_overline(void)
{
	return GetDatabaseEncoding() == PG_UTF8;
}

/* `length` bytes of `bytes` as a zero-terminated text for a message: whole when short, otherwise its
 * first QUOTED_CHARACTERS characters and "...", cut between characters. */
static char *
quoted(const char *bytes, int length)
{
	int			kept;

	if (pg_mbstrlen_with_len(bytes, length) <= QUOTED_CHARACTERS)
		return pnstrdup(bytes, (Size) length);
	kept = pg_mbcharcliplen(bytes, length, QUOTED_CHARACTERS);
	return psprintf("%.*s...", kept, bytes);
}

/* The word of `kind` that means `meaning`, for a message. */
static const char *
word_of(int kind, int meaning)
{
	const char *word;
	int			n;

	for (n = 0; (word = quorbel_word(kind, n)) != NULL; ++n)
	{
		if (quorbel_word_meaning(kind, word, strlen(word)) == meaning)
			return word;
	}
	return "?";
}

/* What the word that `argument` spells means among the words of `kind` (QUORBEL_WORDS_*); an unknown
 * word is an error that names the kind of word and lists them. */
static int
word_meaning(const text *argument, int kind)
{
	const char *bytes = VARDATA_ANY(argument);
	const size_t length = VARSIZE_ANY_EXHDR(argument);
	const int	meaning = quorbel_word_meaning(kind, bytes, length);
	StringInfoData known;
	const char *word;
	int			n;

	if (meaning >= 0)
		return meaning;
	initStringInfo(&known);
	for (n = 0; (word = quorbel_word(kind, n)) != NULL; ++n)
		appendStringInfo(&known, "%s'%s'", n == 0 ? "" : quorbel_word(kind, n + 1) == NULL ? " or " : ", ", word);
	ereport(ERROR, (errcode(ERRCODE_INVALID_PARAMETER_VALUE),
					errmsg("unknown %s: \"%s\"", word_kinds[kind], quoted(bytes, (int) length)),
					errhint("The %s is %s.", word_kinds[kind], known.data)));
	return -1;					/* not reached */
}

/* The last word read from each word argument of a call, kept with the call's own data beside what it
 * meant, so that a query such as sum(length(to_roman(n))) looks 'standard' and 'upper' up once rather
 * than once a row. A word is used again only while the argument spells it: the same expression can be
 * run again with other values (a PL/pgSQL variable, a cached plan's parameters). */
#define KEPT_WORD_BYTES 16

typedef struct kept_word
{
	int			length;			/* -1 while nothing is kept */
	int			meaning;
	char		bytes[KEPT_WORD_BYTES];
} kept_word;

typedef struct kept_words
{
	kept_word	argument[2];	/* arguments 1 and 2 */
} kept_words;

/* word_meaning of argument `argument` (1 or 2) of the call, by the word kept for it when it is the
 * same. */
static int
kept_word_meaning(FunctionCallInfo fcinfo, int argument, int kind)
{
	const text *word = PG_GETARG_TEXT_PP(argument);
	const int	length = (int) VARSIZE_ANY_EXHDR(word);
	kept_words *kept = (kept_words *) fcinfo->flinfo->fn_extra;
	kept_word  *slot;

	if (kept == NULL)
	{
		kept = MemoryContextAlloc(fcinfo->flinfo->fn_mcxt, sizeof *kept);
		kept->argument[0].length = kept->argument[1].length = -1;
		fcinfo->flinfo->fn_extra = kept;
	}
	slot = &kept->argument[argument - 1];
	if (slot->length == length && memcmp(slot->bytes, VARDATA_ANY(word), (size_t) length) == 0)
		return slot->meaning;
	slot->length = -1;
	slot->meaning = word_meaning(word, kind);
	if (length <= KEPT_WORD_BYTES)
	{
		memcpy(slot->bytes, VARDATA_ANY(word), (size_t) length);
		slot->length = length;
	}
	return slot->meaning;
}

/* The 1-based number of the character that holds byte `offset` of `bytes`; one past the last character
 * when `offset` is the length. */
static int
character_number(const char *bytes, size_t offset)
{
	return pg_mbstrlen_with_len(bytes, (int) offset) + 1;
}

/* Reports that the `length` bytes at `bytes` are no numeral of the reading named `reading`, with the
 * error that quorbel_read_numeral gave at byte `position`, where what was read ends at byte `end`.
 * `message` is the primary message, with one %s for the quoted text; `hint`, if not NULL, a hint. */
static void pg_attribute_noreturn()
refuse_numeral(const char *bytes, size_t length, size_t end, quorbel_errc error, size_t position,
			   const char *reading, const char *message, const char *hint)
{
	const int	character = character_number(bytes, position);
	const char *detail =
		error == QUORBEL_INVALID_CHARACTER
		? psprintf("Character %d is not a Roman numeral letter.", character)
		: position >= end
		? psprintf("The text ends before a %s numeral is complete, at character %d.", reading, character)
		: psprintf("The letters stop forming a %s numeral at character %d.", reading, character);

	ereport(ERROR, (errcode(ERRCODE_INVALID_TEXT_REPRESENTATION), errmsg(message, quoted(bytes, (int) length)),
					errdetail_internal("%s", detail), hint != NULL ? errhint("%s", hint) : 0));
	pg_unreachable();
}

/* The reading that the library reads in for the reading `how`: where the database cannot hold an
 * overline, a text holds none, and the vinculum reading is the standard one. */
static int
reading_code(int how)
{
	if (how == QUORBEL_READ_VINCULUM && !database_holds_overline())
		return QUORBEL_READ_STANDARD;
	return how;
}

/* The numeral in bytes `start` to `end` of the `length` bytes at `bytes`, in the reading `reading`:
 * its value, or an error in PostgreSQL's own words about the whole text, which calls the reading
 * `reading_name` (NULL: the reading's own word, looked up only then) and gives `hint` (NULL for none). */
static int64
read_or_refuse(const char *bytes, size_t start, size_t end, size_t length, int reading, const char *reading_name,
			   const char *message, const char *hint)
{
	int64_t		value = 0;
	size_t		position = 0;
	const quorbel_errc error =
		quorbel_read_numeral(bytes + start, end - start, reading_code(reading), &value, &position);

	if (error != QUORBEL_OK)
		refuse_numeral(bytes, length, end, error, start + position,
					   reading_name != NULL ? reading_name
					   : word_of(QUORBEL_WORDS_READING, reading & ~QUORBEL_READ_NUMBER_FORMS), message, hint);
	return value;
}

/* Refuses to write the vinculum numeral of `value` in a database that cannot hold its overline. */
static void
check_overline_can_be_written(int64 value, int flags)
{
	if ((flags & QUORBEL_WRITE_VINCULUM) != 0 && value >= FIRST_OVERLINED && value <= ROMAN_MAX &&
		!database_holds_overline())
		ereport(ERROR,
				(errcode(ERRCODE_CHARACTER_NOT_IN_REPERTOIRE),
				 errmsg("the numeral of %lld cannot be written in encoding \"%s\"", (long long) value,
						GetDatabaseEncodingName()),
				 errdetail("From 4000 on, a vinculum numeral overlines its thousands with U+0305 COMBINING "
						   "OVERLINE, which only a UTF8 database can hold."),
				 errhint("Cast the value to integer, or keep such numerals in a database created with "
						 "ENCODING 'UTF8'.")));
}

/* Whether argument `at`, there when the call has that many, asks for Unicode's Number Forms (the
 * overloads of 1.6 with a boolean number_forms). They are UTF-8 to the library, so a database of
 * another encoding refuses them, as it refuses an overline. */
static void
require_utf8_for_number_forms(void)
{
	if (GetDatabaseEncoding() != PG_UTF8)
		ereport(ERROR,
				(errcode(ERRCODE_FEATURE_NOT_SUPPORTED),
				 errmsg("Unicode's Number Forms are read and written only in a UTF8 database"),
				 errhint("Keep such numerals in a database created with ENCODING 'UTF8'.")));
}

static bool
number_forms_asked(FunctionCallInfo fcinfo, int at)
{
	if (PG_NARGS() <= at || !PG_GETARG_BOOL(at))
		return false;
	require_utf8_for_number_forms();
	return true;
}

/* to_roman(value bigint, notation text, letter_case text [, number_forms boolean or text]) returns text:
 * number_forms true writes each letter as its Number Forms character, 'whole' 1 to 12 as one character
 * each. */
PG_FUNCTION_INFO_V1(quorbel_to_roman_sql);
Datum
quorbel_to_roman_sql(PG_FUNCTION_ARGS)
{
	const int64 value = PG_GETARG_INT64(0);
	const int	notation = kept_word_meaning(fcinfo, 1, QUORBEL_WORDS_NOTATION);
	int			flags = notation | kept_word_meaning(fcinfo, 2, QUORBEL_WORDS_LETTER_CASE);
	/* Written straight into the text's bytes, with room for the terminator that is not kept. */
	text	   *numeral = palloc(VARHDRSZ + QUORBEL_MAX_NUMERAL_BYTES + 1);
	size_t		length = 0;

	if (PG_NARGS() > 3 && get_fn_expr_argtype(fcinfo->flinfo, 3) == TEXTOID)
	{
		if (strcmp(text_to_cstring(PG_GETARG_TEXT_PP(3)), "whole") != 0)
			ereport(ERROR,
					(errcode(ERRCODE_INVALID_PARAMETER_VALUE),
					 errmsg("unknown Number Forms \"%s\"", text_to_cstring(PG_GETARG_TEXT_PP(3))),
					 errhint("number_forms is true, false or 'whole'.")));
		require_utf8_for_number_forms();
		flags |= QUORBEL_WRITE_WHOLE_NUMBER_FORMS;
	}
	else if (number_forms_asked(fcinfo, 3))
		flags |= QUORBEL_WRITE_NUMBER_FORMS;

	check_overline_can_be_written(value, flags);
	if (quorbel_to_roman(value, flags, VARDATA(numeral), QUORBEL_MAX_NUMERAL_BYTES + 1, &length) != QUORBEL_OK)
		ereport(ERROR,
				(errcode(ERRCODE_NUMERIC_VALUE_OUT_OF_RANGE),
				 errmsg("%lld has no Roman numeral in the %s notation", (long long) value,
						word_of(QUORBEL_WORDS_NOTATION, notation)),
				 errdetail("The standard and concise notations write 1 to 3999, the vinculum notation 1 to "
						   "3999999.")));
	SET_VARSIZE(numeral, VARHDRSZ + length);
	PG_RETURN_TEXT_P(numeral);
}

/* roman_value(numeral text, reading text [, number_forms boolean]) returns bigint */
PG_FUNCTION_INFO_V1(quorbel_roman_value_sql);
Datum
quorbel_roman_value_sql(PG_FUNCTION_ARGS)
{
	const text *numeral = PG_GETARG_TEXT_PP(0);
	const int	reading = kept_word_meaning(fcinfo, 1, QUORBEL_WORDS_READING) |
		(number_forms_asked(fcinfo, 2) ? QUORBEL_READ_NUMBER_FORMS : 0);

	const size_t length = VARSIZE_ANY_EXHDR(numeral);

	PG_RETURN_INT64(read_or_refuse(VARDATA_ANY(numeral), 0, length, length, reading, NULL,
								   "invalid Roman numeral: \"%s\"", NULL));
}

/* roman_valid(numeral text, reading text [, number_forms boolean]) returns boolean */
PG_FUNCTION_INFO_V1(quorbel_roman_valid_sql);
Datum
quorbel_roman_valid_sql(PG_FUNCTION_ARGS)
{
	const text *numeral = PG_GETARG_TEXT_PP(0);
	const int	reading = kept_word_meaning(fcinfo, 1, QUORBEL_WORDS_READING) |
		(number_forms_asked(fcinfo, 2) ? QUORBEL_READ_NUMBER_FORMS : 0);

	PG_RETURN_BOOL(quorbel_read_numeral(VARDATA_ANY(numeral), VARSIZE_ANY_EXHDR(numeral), reading_code(reading),
										NULL, NULL) == QUORBEL_OK);
}

/* The characters in the `length` bytes at `bytes`, in `encoding`. */
static int
characters_in(const char *bytes, size_t length, int encoding)
{
	int			characters = 0;
	size_t		at;

	if (encoding == PG_UTF8)
	{
		/* every byte but the continuation bytes 10xxxxxx starts a character */
		for (at = 0; at < length; ++at)
			characters += ((unsigned char) bytes[at] & 0xC0) != 0x80;
		return characters;
	}
	for (at = 0; at < length; ++characters)
		at += (size_t) pg_encoding_mblen(encoding, bytes + at);
	return characters;
}

/* How many numerals roman_numerals asks the library for at a time. */
#define NUMERALS_A_CALL 64

/* A numeral up to this long is made into a text on the stack, the rest in memory of their own. */
#define SHORT_NUMERAL_BYTES 256

/* roman_numerals(string text, reading text, capitals_only boolean, skip_single_letters boolean)
 * returns setof (start integer, length integer, numeral text, value bigint): the numerals that the
 * text holds, by the library's word rule, their start (from 1) and length in characters. The library's
 * word rule is Unicode's, over UTF-8: a text of another encoding is searched in UTF-8, which has the
 * same characters.
 *
 * The rows go into a tuplestore in one call (materialize mode), and the row type is worked out once
 * for the query and kept with the call: over a table of short paragraphs, finding the row type again
 * for each paragraph would cost more than finding its numerals. */
PG_FUNCTION_INFO_V1(quorbel_roman_numerals_sql);
Datum
quorbel_roman_numerals_sql(PG_FUNCTION_ARGS)
{
	ReturnSetInfo *result = (ReturnSetInfo *) fcinfo->resultinfo;
	const text *string = PG_GETARG_TEXT_PP(0);
	const int	how = reading_code(word_meaning(PG_GETARG_TEXT_PP(1), QUORBEL_WORDS_READING));
	const bool	number_forms = number_forms_asked(fcinfo, 4);
	const int	flags = (PG_GETARG_BOOL(2) ? QUORBEL_FIND_CAPITALS_ONLY : 0) |
		(PG_GETARG_BOOL(3) ? QUORBEL_FIND_SKIP_SINGLE_LETTERS : 0) | (number_forms ? QUORBEL_FIND_NUMBER_FORMS : 0);
	const char *bytes = VARDATA_ANY(string);
	size_t		length = VARSIZE_ANY_EXHDR(string);
	int			encoding = GetDatabaseEncoding();
	TupleDesc	row = (TupleDesc) fcinfo->flinfo->fn_extra;
	MemoryContext caller;
	Tuplestorestate *rows;
	size_t		from = 0;
	int			characters = 0; /* before `from` */

	if (result == NULL || !IsA(result, ReturnSetInfo) || (result->allowedModes & SFRM_Materialize) == 0)
		ereport(ERROR, (errcode(ERRCODE_FEATURE_NOT_SUPPORTED),
						errmsg("roman_numerals is called where a set cannot be taken")));
	if (row == NULL)
	{
		TupleDesc	described;

		if (get_call_result_type(fcinfo, NULL, &described) != TYPEFUNC_COMPOSITE)
			elog(ERROR, "roman_numerals must return a row type");
		caller = MemoryContextSwitchTo(fcinfo->flinfo->fn_mcxt);
		row = CreateTupleDescCopy(described);
		MemoryContextSwitchTo(caller);
		fcinfo->flinfo->fn_extra = row;
	}
	if (encoding != PG_UTF8 && encoding != PG_SQL_ASCII)
	{
		const char *converted = pg_server_to_any(bytes, (int) length, PG_UTF8);

		if (converted != bytes)
			length = strlen(converted);
		bytes = converted;
		encoding = PG_UTF8;
	}

	caller = MemoryContextSwitchTo(result->econtext->ecxt_per_query_memory);
	rows = tuplestore_begin_heap((result->allowedModes & SFRM_Materialize_Random) != 0, false, work_mem);
	MemoryContextSwitchTo(caller);
	for (;;)
	{
		/* a batch of numerals at a time, in one call into the library */
		quorbel_found_numeral found[NUMERALS_A_CALL];
		union
		{
			int32		aligned;	/* as a varlena's header must be */
			char		bytes[VARHDRSZ + SHORT_NUMERAL_BYTES];
		}			short_numeral;
		const ptrdiff_t count = quorbel_find_numerals(bytes, length, from, how, flags, found, NUMERALS_A_CALL);
		ptrdiff_t	n;

		for (n = 0; n < count; ++n)
		{
			Datum		values[4];
			bool		nulls[4] = {false, false, false, false};
			const char *numeral_bytes = bytes + found[n].offset;
			/* only the vinculum reading's numerals, and Number Forms, hold a character of more than one byte */
			const int	numeral_characters = how == QUORBEL_READ_VINCULUM || number_forms
				? characters_in(numeral_bytes, found[n].length, encoding) : (int) found[n].length;
			text	   *numeral = found[n].length <= SHORT_NUMERAL_BYTES
				? (text *) &short_numeral : palloc(VARHDRSZ + found[n].length);

			characters += characters_in(bytes + from, found[n].offset - from, encoding);
			values[0] = Int32GetDatum(characters + 1);
			values[1] = Int32GetDatum(numeral_characters);
			SET_VARSIZE(numeral, VARHDRSZ + found[n].length);
			memcpy(VARDATA(numeral), numeral_bytes, found[n].length);
			values[2] = PointerGetDatum(numeral);
			values[3] = Int64GetDatum(found[n].value);
			tuplestore_putvalues(rows, row, values, nulls); /* which copies the row */
			if (numeral != (text *) &short_numeral)
				pfree(numeral);
			characters += numeral_characters;
			from = found[n].offset + found[n].length;
		}
		if (count < NUMERALS_A_CALL)
			break;
	}
	result->returnMode = SFRM_Materialize;
	result->setResult = rows;
	/* a copy, which the executor frees once it has checked it */
	caller = MemoryContextSwitchTo(result->econtext->ecxt_per_query_memory);
	result->setDesc = CreateTupleDescCopy(row);
	MemoryContextSwitchTo(caller);
	return (Datum) 0;
}

/* The type roman's input: a standard or vinculum numeral in either case, blanks around it allowed as
 * integer's input allows them. */
PG_FUNCTION_INFO_V1(quorbel_roman_in);
Datum
quorbel_roman_in(PG_FUNCTION_ARGS)
{
	const char *numeral = PG_GETARG_CSTRING(0);
	const size_t length = strlen(numeral);
	const int	vinculum = QUORBEL_READ_VINCULUM;
	size_t		start = 0;
	size_t		end = length;

	while (start < end && isspace((unsigned char) numeral[start]))
		++start;
	while (end > start && isspace((unsigned char) numeral[end - 1]))
		--end;
	/* Told as a standard numeral, which is what most who type one mean: the overline is the rarity. */
	PG_RETURN_INT32((int32) read_or_refuse(numeral, start, end, length, vinculum, "standard",
										   "invalid input syntax for type roman: \"%s\"",
										   "A roman is written as a standard numeral from I to MMMCMXCIX, and from 4000 "
										   "on with its thousands overlined (each letter followed by U+0305)."));
}

/* The type roman's output: the standard numeral in capitals, with overlined thousands from 4,000. */
PG_FUNCTION_INFO_V1(quorbel_roman_out);
Datum
quorbel_roman_out(PG_FUNCTION_ARGS)
{
	const int32 value = PG_GETARG_INT32(0);
	char	   *numeral = palloc(QUORBEL_MAX_NUMERAL_BYTES + 1);

	check_overline_can_be_written(value, QUORBEL_WRITE_VINCULUM);
	if (quorbel_to_roman(value, QUORBEL_WRITE_VINCULUM, numeral, QUORBEL_MAX_NUMERAL_BYTES + 1, NULL) != QUORBEL_OK)
	{
		/* Every way into the type checks the range, so this is a damaged value. */
		ereport(ERROR, (errcode(ERRCODE_DATA_CORRUPTED), errmsg("roman value %d is out of range", value)));
	}
	PG_RETURN_CSTRING(numeral);
}

/* `value` as a roman, or an error for a value that has no numeral. */
static Datum
roman_of(int64 value, int error_code)
{
	if (value < ROMAN_MIN || value > ROMAN_MAX)
		ereport(ERROR, (errcode(error_code), errmsg("%lld is out of range for type roman", (long long) value),
						errdetail("A roman is a whole number from %d to %d.", ROMAN_MIN, ROMAN_MAX)));
	return Int32GetDatum((int32) value);
}

/* The type roman's binary input: a 4-byte integer in network order, as integer's. */
PG_FUNCTION_INFO_V1(quorbel_roman_recv);
Datum
quorbel_roman_recv(PG_FUNCTION_ARGS)
{
	StringInfo	message = (StringInfo) PG_GETARG_POINTER(0);

	return roman_of((int32) pq_getmsgint(message, 4), ERRCODE_INVALID_BINARY_REPRESENTATION);
}

/* The casts from integer and bigint. */
PG_FUNCTION_INFO_V1(quorbel_roman_from_integer);
Datum
quorbel_roman_from_integer(PG_FUNCTION_ARGS)
{
	return roman_of(PG_GETARG_INT32(0), ERRCODE_NUMERIC_VALUE_OUT_OF_RANGE);
}

PG_FUNCTION_INFO_V1(quorbel_roman_from_bigint);
Datum
quorbel_roman_from_bigint(PG_FUNCTION_ARGS)
{
	return roman_of(PG_GETARG_INT64(0), ERRCODE_NUMERIC_VALUE_OUT_OF_RANGE);
}
