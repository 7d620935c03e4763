/* SPDX-License-Identifier: MIT */
/* The Python module quorbel._quorbel: to_roman, from_roman and find_numerals over the C interface,
 * and the loops of to_roman_many and from_roman_many, which the package wraps. Positions are counted
 * in code points for a str and in bytes for bytes.
 *
 * The same source builds against the full C API (CMake, Debian) and against the stable ABI
 * (pip: Py_LIMITED_API 3.10, one abi3 wheel for every later Python): it uses only what both offer,
 * and the fast calls that the stable ABI has from 3.10 on. The library holds no state, so the module
 * keeps only its two exception types, in its own state, and runs without the GIL where Python can. */
#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include <math.h>
#include <string.h>

#include <quorbel/quorbel.h>

typedef struct {
    PyObject* out_of_range_error;
    PyObject* invalid_numeral_error;
} module_state;

static module_state* state_of(PyObject* module)
{
    return (module_state*)PyModule_GetState(module);
}

/* Raises TypeError: `what` must be `expected`, not the type of `object`. */
static PyObject* raise_type_error(const char* what, const char* expected, PyObject* object)
{
    PyObject* name = PyObject_GetAttrString((PyObject*)Py_TYPE(object), "__name__");
    if (name != NULL) {
        PyErr_Format(PyExc_TypeError, "%s must be %s, not %U", what, expected, name);
        Py_DECREF(name);
    }
    return NULL;
}

/* The arguments of a fast call, positional and by keyword, matched to `names`: `values` gets the
 * object for each name, or keeps NULL. The first `positional` names may come by position, the rest
 * only by keyword. 0, or -1 with TypeError raised. */
static int match_arguments(const char* function, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames,
                           const char* const* names, int count, int positional, PyObject** values)
{
    if (nargs > positional) {
        PyErr_Format(PyExc_TypeError, "%s() takes %d positional argument%s but %zd were given", function,
                     positional, positional == 1 ? "" : "s", nargs);
        return -1;
    }
    for (Py_ssize_t n = 0; n < nargs; ++n) {
        values[n] = args[n];
    }
    const Py_ssize_t keywords = kwnames == NULL ? 0 : PyTuple_Size(kwnames);
    for (Py_ssize_t k = 0; k < keywords; ++k) {
        PyObject* keyword = PyTuple_GetItem(kwnames, k);
        int n = 0;
        while (n < count && PyUnicode_CompareWithASCIIString(keyword, names[n]) != 0) {
            ++n;
        }
        if (n == count) {
            PyErr_Format(PyExc_TypeError, "%s() got an unexpected keyword argument '%U'", function, keyword);
            return -1;
        }
        if (values[n] != NULL) {
            PyErr_Format(PyExc_TypeError, "%s() got multiple values for argument '%s'", function, names[n]);
            return -1;
        }
        values[n] = args[nargs + k];
    }
    if (values[0] == NULL) {
        PyErr_Format(PyExc_TypeError, "%s() missing required argument '%s'", function, names[0]);
        return -1;
    }
    return 0;
}

/* raise_type_error for item `index` of many. */
static void raise_item_type_error(Py_ssize_t index, const char* expected, PyObject* item)
{
    char what[32];
    PyOS_snprintf(what, sizeof what, "item %zd", index);
    raise_type_error(what, expected, item);
}

/* A flag argument's truth: 0 or 1 (0 when it was not given), or -1 with the error raised. */
static int flag(PyObject* value)
{
    return value == NULL ? 0 : PyObject_IsTrue(value);
}

/* The reading named by `name` (the standard one when it was not given), or -1 with the error raised. */
static int reading_named(PyObject* name)
{
    if (name == NULL) {
        return QUORBEL_READ_STANDARD;
    }
    if (!PyUnicode_Check(name)) {
        raise_type_error("reading", "str", name);
        return -1;
    }
    Py_ssize_t length = 0;
    const char* word = PyUnicode_AsUTF8AndSize(name, &length);
    const int how = word == NULL ? -1 : quorbel_word_meaning(QUORBEL_WORDS_READING, word, (size_t)length);
    if (how < 0 && !PyErr_Occurred()) {
        PyObject* known = PyUnicode_FromString("");
        for (int n = 0; known != NULL && quorbel_word(QUORBEL_WORDS_READING, n) != NULL; ++n) {
            const char* separator = n == 0                                               ? ""
                                    : quorbel_word(QUORBEL_WORDS_READING, n + 1) == NULL ? " or "
                                                                                         : ", ";
            PyObject* longer =
                PyUnicode_FromFormat("%U%s'%s'", known, separator, quorbel_word(QUORBEL_WORDS_READING, n));
            Py_DECREF(known);
            known = longer;
        }
        if (known != NULL) {
            PyErr_Format(PyExc_ValueError, "reading must be %U, not %R", known, name);
            Py_DECREF(known);
        }
    }
    return how;
}

/* The library's word of `kind` for `meaning`, for a message. */
static const char* word_of(int kind, int meaning)
{
    const char* word = NULL;
    for (int n = 0; (word = quorbel_word(kind, n)) != NULL; ++n) {
        if (quorbel_word_meaning(kind, word, strlen(word)) == meaning) {
            return word;
        }
    }
    return "?";
}

/* Raises OutOfRangeError: `value` (or `wide`, where it is past 64 bits) has no numeral in the notation
 * of `flags`; for an item of many, prefixed with its `index` (-1 for a single value). */
static void raise_out_of_range(PyObject* module, long long value, PyObject* wide, int flags, Py_ssize_t index)
{
    const int notation = flags & ~QUORBEL_WRITE_LOWER_CASE;
    const char* writes = notation == QUORBEL_WRITE_VINCULUM ? "1 to 3999999" : "1 to 3999";
    PyObject* shown = wide != NULL ? PyObject_Str(wide) : PyUnicode_FromFormat("%lld", value);
    PyObject* item = index < 0 ? PyUnicode_FromString("") : PyUnicode_FromFormat("item %zd: ", index);
    if (shown != NULL && item != NULL) {
        PyErr_Format(state_of(module)->out_of_range_error,
                     "%U%U has no Roman numeral in the %s notation, which writes %s", item, shown,
                     word_of(QUORBEL_WORDS_NOTATION, notation), writes);
    }
    Py_XDECREF(shown);
    Py_XDECREF(item);
}

/* The UTF-8 of a str that holds lone surrogates, which UTF-8 cannot encode: each surrogate is written
 * as U+FFFD, a symbol of the same three bytes, so that a surrogate is a character that no numeral
 * holds and that ends a word, and positions count as they do in the str. A new bytes object. */
static PyObject* utf8_with_surrogates_replaced(PyObject* text)
{
    PyObject* passed = PyUnicode_AsEncodedString(text, "utf-8", "surrogatepass");
    if (passed == NULL) {
        return NULL;
    }
    char* bytes = NULL;
    Py_ssize_t length = 0;
    PyObject* replaced = NULL;
    if (PyBytes_AsStringAndSize(passed, &bytes, &length) == 0 &&
        (replaced = PyBytes_FromStringAndSize(bytes, length)) != NULL) {
        unsigned char* out = (unsigned char*)PyBytes_AsString(replaced);
        for (Py_ssize_t at = 0; at + 2 < length; ++at) {
            /* surrogatepass writes U+D800 to U+DFFF as ED A0 80 to ED BF BF */
            if (out[at] == 0xED && out[at + 1] >= 0xA0) {
                out[at] = 0xEF;
                out[at + 1] = 0xBF;
                out[at + 2] = 0xBD;
                at += 2;
            }
        }
    }
    Py_DECREF(passed);
    return replaced;
}

/* The bytes of a str (as UTF-8) or of bytes; `*is_str` says which. NULL with TypeError raised else.
 * `*owner` is set to an object that holds the bytes and must be released (Py_XDECREF) after them, or
 * to NULL where the text itself holds them. */
static const char* bytes_of(PyObject* text, Py_ssize_t* length, int* is_str, PyObject** owner)
{
    *owner = NULL;
    *is_str = PyUnicode_Check(text);
    if (*is_str) {
        const char* utf8 = PyUnicode_AsUTF8AndSize(text, length);
        if (utf8 != NULL || !PyErr_ExceptionMatches(PyExc_UnicodeEncodeError)) {
            return utf8;
        }
        PyErr_Clear();
        *owner = utf8_with_surrogates_replaced(text);
        char* replaced = NULL;
        if (*owner == NULL || PyBytes_AsStringAndSize(*owner, &replaced, length) != 0) {
            return NULL;
        }
        return replaced;
    }
    char* bytes = NULL;
    if (PyBytes_Check(text) && PyBytes_AsStringAndSize(text, &bytes, length) == 0) {
        return bytes;
    }
    raise_type_error("text", "str or bytes", text);
    return NULL;
}

/* How many code points the first `bytes` bytes of UTF-8 at `text` hold: the bytes that do not go on
 * a character (10xxxxxx). */
static Py_ssize_t code_points(const char* text, size_t bytes)
{
    Py_ssize_t count = 0;
    for (size_t at = 0; at < bytes; ++at) {
        count += ((unsigned char)text[at] & 0xC0) != 0x80;
    }
    return count;
}

static PyObject* to_roman(PyObject* module, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames)
{
    static const char* const names[] = {"value", "vinculum", "lower", "form", "number_forms"};
    PyObject* values[5] = {NULL, NULL, NULL, NULL, NULL};
    if (match_arguments("to_roman", args, nargs, kwnames, names, 5, 1, values) != 0) {
        return NULL;
    }
    /* Unicode's Number Forms: True, a character a letter; "whole", 1 to 12 as one character each. */
    int number_forms = 0;
    if (values[4] != NULL && PyUnicode_Check(values[4])) {
        if (PyUnicode_CompareWithASCIIString(values[4], "whole") != 0) {
            PyErr_Format(PyExc_ValueError, "number_forms must be True, False or 'whole', not %R", values[4]);
            return NULL;
        }
        number_forms = QUORBEL_WRITE_WHOLE_NUMBER_FORMS;
    } else {
        const int wanted = flag(values[4]);
        if (wanted < 0) {
            return NULL;
        }
        number_forms = wanted ? QUORBEL_WRITE_NUMBER_FORMS : 0;
    }
    const int vinculum = flag(values[1]);
    const int lower = flag(values[2]);
    if (vinculum < 0 || lower < 0) {
        return NULL;
    }
    /* The spreadsheet's ROMAN forms: 0 (standard) to 4. */
    Py_ssize_t form = 0;
    if (values[3] != NULL) {
        if (!PyIndex_Check(values[3])) {
            raise_type_error("form", "int", values[3]);
            return NULL;
        }
        form = PyNumber_AsSsize_t(values[3], NULL); /* a huge int is clipped, then refused below */
        if (form == -1 && PyErr_Occurred()) {
            return NULL;
        }
        if (form < 0 || form > 4) {
            PyErr_Format(PyExc_ValueError, "form must be 0 to 4, not %R", values[3]);
            return NULL;
        }
        if (form != 0 && vinculum) {
            PyErr_SetString(PyExc_ValueError, "a concise form has no vinculum");
            return NULL;
        }
    }
    /* Any integer: an int, a bool, or an object with __index__ such as numpy.int64. */
    int overflow = 0;
    const long long value = PyLong_AsLongLongAndOverflow(values[0], &overflow);
    if (value == -1 && PyErr_Occurred()) {
        return NULL;
    }
    char numeral[QUORBEL_MAX_NUMERAL_BYTES + 1];
    size_t length = 0;
    const int flags = (vinculum ? QUORBEL_WRITE_VINCULUM : 0) | (lower ? QUORBEL_WRITE_LOWER_CASE : 0) |
                      (form != 0 ? QUORBEL_WRITE_CONCISE_1 << (int)(form - 1) : 0);
    const quorbel_errc code =
        overflow != 0 ? QUORBEL_OUT_OF_RANGE
                      : quorbel_to_roman(value, flags | number_forms, numeral, sizeof numeral, &length);
    if (code != QUORBEL_OK) {
        PyObject* wide = overflow != 0 ? PyNumber_Index(values[0]) : NULL;
        raise_out_of_range(module, value, wide, flags, -1);
        Py_XDECREF(wide);
        return NULL;
    }
    return PyUnicode_DecodeUTF8(numeral, (Py_ssize_t)length, "strict");
}

/* A text shown in a message: its repr, cut after 40 characters (or bytes) with "..." after. */
static PyObject* shown_text(PyObject* text)
{
    const int is_str = PyUnicode_Check(text);
    const Py_ssize_t length = is_str ? PyUnicode_GetLength(text) : PyBytes_Size(text);
    if (length <= 40) {
        return PyObject_Repr(text);
    }
    PyObject* cut =
        is_str ? PyUnicode_Substring(text, 0, 40) : PyBytes_FromStringAndSize(PyBytes_AsString(text), 40);
    PyObject* shown = cut == NULL ? NULL : PyUnicode_FromFormat("%R...", cut);
    Py_XDECREF(cut);
    return shown;
}

/* Raises InvalidNumeralError for the `length` bytes at `text` (the UTF-8 of a str where `is_str`, else
 * bytes), which are no numeral of the reading `how`: the library's `code` at byte `at`, a message that
 * names the text and what was wrong where, and the attributes code, position (in code points for a
 * str) and index (the item's, of many; None for a single text, where `index` is -1). */
static void raise_invalid(PyObject* module, const char* text, Py_ssize_t length, int is_str, int how,
                          quorbel_errc code, size_t at, Py_ssize_t index)
{
    PyObject* type = state_of(module)->invalid_numeral_error;
    const Py_ssize_t position = is_str ? code_points(text, at) : (Py_ssize_t)at;
    PyObject* whole =
        is_str ? PyUnicode_DecodeUTF8(text, length, "strict") : PyBytes_FromStringAndSize(text, length);
    PyObject* shown = whole == NULL ? NULL : shown_text(whole);
    PyObject* prefix = index < 0 ? PyUnicode_FromString("") : PyUnicode_FromFormat("item %zd: ", index);
    PyObject* message = NULL;
    if (shown != NULL && prefix != NULL) {
        const char* reading = word_of(QUORBEL_WORDS_READING, how);
        if (code == QUORBEL_INVALID_CHARACTER) {
            PyObject* character = is_str ? PyUnicode_Substring(whole, position, position + 1)
                                         : PyBytes_FromStringAndSize(text + at, 1);
            message =
                character == NULL
                    ? NULL
                    : PyUnicode_FromFormat("%U%U is not a Roman numeral: %R at %zd is no numeral letter",
                                           prefix, shown, character, position);
            Py_XDECREF(character);
        } else if ((Py_ssize_t)at < length) {
            message = PyUnicode_FromFormat("%U%U is not a %s numeral: its letters stop forming one at %zd",
                                           prefix, shown, reading, position);
        } else {
            message = PyUnicode_FromFormat("%U%U is not a %s numeral: it ends before one is complete", prefix,
                                           shown, reading);
        }
    }
    PyObject* error = message == NULL ? NULL : PyObject_CallFunctionObjArgs(type, message, NULL);
    const char* code_name = code == QUORBEL_INVALID_CHARACTER ? "invalid_character" : "not_standard";
    PyObject* code_object = error == NULL ? NULL : PyUnicode_FromString(code_name);
    PyObject* position_object = code_object == NULL ? NULL : PyLong_FromSsize_t(position);
    PyObject* index_object = position_object == NULL ? NULL : index < 0 ? Py_None : PyLong_FromSsize_t(index);
    if (index < 0 && index_object != NULL) {
        Py_INCREF(Py_None);
    }
    if (index_object != NULL && PyObject_SetAttrString(error, "code", code_object) == 0 &&
        PyObject_SetAttrString(error, "position", position_object) == 0 &&
        PyObject_SetAttrString(error, "index", index_object) == 0) {
        PyErr_SetObject(type, error);
    }
    Py_XDECREF(whole);
    Py_XDECREF(shown);
    Py_XDECREF(prefix);
    Py_XDECREF(message);
    Py_XDECREF(error);
    Py_XDECREF(code_object);
    Py_XDECREF(position_object);
    Py_XDECREF(index_object);
}

static PyObject* from_roman(PyObject* module, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames)
{
    static const char* const names[] = {"text", "reading", "number_forms"};
    PyObject* values[3] = {NULL, NULL, NULL};
    if (match_arguments("from_roman", args, nargs, kwnames, names, 3, 1, values) != 0) {
        return NULL;
    }
    const int how = reading_named(values[1]);
    const int number_forms = how < 0 ? 0 : flag(values[2]);
    if (number_forms < 0) {
        return NULL;
    }
    Py_ssize_t length = 0;
    int is_str = 0;
    PyObject* owner = NULL;
    const char* text = how < 0 ? NULL : bytes_of(values[0], &length, &is_str, &owner);
    if (text == NULL) {
        return NULL;
    }
    int64_t value = 0;
    size_t position = 0;
    const quorbel_errc code = quorbel_read_numeral(
        text, (size_t)length, how | (number_forms ? QUORBEL_READ_NUMBER_FORMS : 0), &value, &position);
    PyObject* result = NULL;
    if (code != QUORBEL_OK) {
        raise_invalid(module, text, length, is_str, how, code, position, -1);
    } else {
        result = PyLong_FromLongLong(value);
    }
    Py_XDECREF(owner);
    return result;
}

/* A tuple of three integers, as find_numerals gives each numeral. */
static PyObject* triple(Py_ssize_t start, Py_ssize_t end, int64_t value)
{
    PyObject* items[3] = {PyLong_FromSsize_t(start), PyLong_FromSsize_t(end), PyLong_FromLongLong(value)};
    PyObject* tuple = items[0] && items[1] && items[2] ? PyTuple_New(3) : NULL;
    for (Py_ssize_t n = 0; n < 3; ++n) {
        if (tuple != NULL) {
            PyTuple_SetItem(tuple, n, items[n]); /* which takes the reference */
        } else {
            Py_XDECREF(items[n]);
        }
    }
    return tuple;
}

/* How many numerals find_numerals asks the library for at a time. */
#define NUMERALS_A_CALL 64

static PyObject* find_numerals(PyObject* module, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames)
{
    static const char* const names[] = {"text", "reading", "capitals_only", "skip_single_letters",
                                        "number_forms"};
    PyObject* values[5] = {NULL, NULL, NULL, NULL, NULL};
    (void)module;
    if (match_arguments("find_numerals", args, nargs, kwnames, names, 5, 1, values) != 0) {
        return NULL;
    }
    const int how = reading_named(values[1]);
    const int capitals_only = how < 0 ? -1 : flag(values[2]);
    const int skip_single_letters = capitals_only < 0 ? -1 : flag(values[3]);
    const int number_forms = skip_single_letters < 0 ? -1 : flag(values[4]);
    Py_ssize_t length = 0;
    int is_str = 0;
    PyObject* owner = NULL;
    const char* text = number_forms < 0 ? NULL : bytes_of(values[0], &length, &is_str, &owner);
    if (text == NULL) {
        return NULL;
    }
    const int flags = (capitals_only ? QUORBEL_FIND_CAPITALS_ONLY : 0) |
                      (skip_single_letters ? QUORBEL_FIND_SKIP_SINGLE_LETTERS : 0) |
                      (number_forms ? QUORBEL_FIND_NUMBER_FORMS : 0);
    /* All the numerals first, in one call into the library as long as the room lasts, then the list of
     * their exact length. */
    size_t room = NUMERALS_A_CALL;
    size_t count = 0;
    quorbel_found_numeral* numerals = PyMem_Malloc(room * sizeof *numerals);
    for (;;) {
        const size_t from = count == 0 ? 0 : numerals[count - 1].offset + numerals[count - 1].length;
        const ptrdiff_t more = numerals == NULL
                                   ? 0
                                   : quorbel_find_numerals(text, (size_t)length, from, how, flags,
                                                           numerals + count, room - count);
        count += more > 0 ? (size_t)more : 0;
        if (numerals == NULL || count < room) {
            break;
        }
        quorbel_found_numeral* larger = PyMem_Realloc(numerals, 2 * room * sizeof *numerals);
        if (larger == NULL) {
            PyMem_Free(numerals);
            numerals = NULL;
            break;
        }
        numerals = larger;
        room *= 2;
    }
    PyObject* found = numerals == NULL ? PyErr_NoMemory() : PyList_New((Py_ssize_t)count);
    /* Code points are bytes in bytes and in an ASCII str; elsewhere they are counted in one pass, on
     * from the end of the last numeral. */
    const int counting = is_str && PyUnicode_GetLength(values[0]) != length;
    size_t counted_bytes = 0;
    Py_ssize_t counted_points = 0;
    for (size_t n = 0; found != NULL && n < count; ++n) {
        Py_ssize_t start = (Py_ssize_t)numerals[n].offset;
        Py_ssize_t end = (Py_ssize_t)(numerals[n].offset + numerals[n].length);
        if (counting) {
            start = counted_points + code_points(text + counted_bytes, numerals[n].offset - counted_bytes);
            end = start + code_points(text + numerals[n].offset, numerals[n].length);
            counted_points = end;
            counted_bytes = numerals[n].offset + numerals[n].length;
        }
        PyObject* item = triple(start, end, numerals[n].value);
        if (item == NULL) {
            Py_CLEAR(found);
        } else {
            PyList_SetItem(found, (Py_ssize_t)n, item); /* which takes the reference */
        }
    }
    PyMem_Free(numerals);
    Py_XDECREF(owner);
    return found;
}

/* The items of `items` as a new list: a list or tuple's own items, or what an iterable gives. */
static PyObject* list_of(PyObject* items)
{
    if (PyList_Check(items)) {
        Py_INCREF(items);
        return items;
    }
    return PySequence_List(items);
}

/* Where many results are written: 64-bit values, and a byte for each that is 1 where the value is
 * missing, made at the first missing one. */
typedef struct {
    PyObject* values;  /* bytearray */
    PyObject* missing; /* bytearray, or NULL while none is */
    Py_ssize_t count;
} many_values;

static int start_many(many_values* many, Py_ssize_t count)
{
    many->count = count;
    many->missing = NULL;
    many->values = PyByteArray_FromStringAndSize(NULL, count * (Py_ssize_t)sizeof(int64_t));
    return many->values == NULL ? -1 : 0;
}

static void store_value(many_values* many, Py_ssize_t index, int64_t value)
{
    memcpy(PyByteArray_AsString(many->values) + index * (Py_ssize_t)sizeof value, &value, sizeof value);
}

static int store_missing(many_values* many, Py_ssize_t index)
{
    store_value(many, index, 0);
    if (many->missing == NULL) {
        many->missing = PyByteArray_FromStringAndSize(NULL, many->count);
        if (many->missing == NULL) {
            return -1;
        }
        memset(PyByteArray_AsString(many->missing), 0, (size_t)many->count);
    }
    PyByteArray_AsString(many->missing)[index] = 1;
    return 0;
}

/* (values, missing) for Python's side, or NULL after releasing them when `failed`. */
static PyObject* finish_many(many_values* many, int failed)
{
    PyObject* result =
        failed ? NULL : Py_BuildValue("(OO)", many->values, many->missing ? many->missing : Py_None);
    Py_XDECREF(many->values);
    Py_XDECREF(many->missing);
    return result;
}

/* Reads the `length` bytes at `text`, item `index` of many, into `many`: the value, or with `coerce` a
 * missing value, or the error raised. 0, or -1 with the error raised. */
static int read_one_of_many(PyObject* module, const char* text, Py_ssize_t length, int is_str, int how,
                            int coerce, many_values* many, Py_ssize_t index)
{
    int64_t value = 0;
    size_t position = 0;
    const quorbel_errc code = quorbel_read_numeral(text, (size_t)length, how, &value, &position);
    if (code == QUORBEL_OK) {
        store_value(many, index, value);
        return 0;
    }
    if (coerce) {
        return store_missing(many, index);
    }
    raise_invalid(module, text, length, is_str, how, code, position, index);
    return -1;
}

/* Whether `item` stands for a missing value: None, a float NaN, or `also_missing` (pandas.NA). */
static int is_missing(PyObject* item, PyObject* also_missing)
{
    return item == Py_None || item == also_missing || (PyFloat_Check(item) && isnan(PyFloat_AsDouble(item)));
}

/* _read_many(texts, reading, coerce, also_missing) -> (values, missing): each str or bytes of an
 * iterable read as a numeral; None, a NaN or also_missing is missing, and with coerce so is anything
 * that is no numeral. */
static PyObject* read_many(PyObject* module, PyObject* const* args, Py_ssize_t nargs)
{
    if (nargs != 4) {
        PyErr_SetString(PyExc_TypeError, "_read_many(texts, reading, coerce, also_missing)");
        return NULL;
    }
    const int how = reading_named(args[1]);
    const int coerce = how < 0 ? -1 : PyObject_IsTrue(args[2]);
    PyObject* items = coerce < 0 ? NULL : list_of(args[0]);
    many_values many;
    if (items == NULL || start_many(&many, PyList_Size(items)) != 0) {
        Py_XDECREF(items);
        return NULL;
    }
    char* out = PyByteArray_AsString(many.values);
    int failed = 0;
    for (Py_ssize_t index = 0; index < many.count && !failed; ++index) {
        PyObject* item = PyList_GetItem(items, index);
        Py_ssize_t length = 0;
        if (PyUnicode_Check(item)) {
            /* the common case, a str that UTF-8 can encode, read straight into the values */
            const char* text = PyUnicode_AsUTF8AndSize(item, &length);
            int64_t value = 0;
            if (text != NULL && quorbel_read_numeral(text, (size_t)length, how, &value, NULL) == QUORBEL_OK) {
                memcpy(out + index * (Py_ssize_t)sizeof value, &value, sizeof value);
                continue;
            }
            PyErr_Clear(); /* a lone surrogate, or no numeral: the general way says which */
        }
        int is_str = 0;
        PyObject* owner = NULL;
        if (is_missing(item, args[3]) || (coerce && !PyUnicode_Check(item) && !PyBytes_Check(item))) {
            failed = store_missing(&many, index);
            continue;
        }
        const char* text = bytes_of(item, &length, &is_str, &owner);
        if (text == NULL) {
            PyErr_Clear();
            raise_item_type_error(index, "str or bytes", item);
            failed = 1;
            continue;
        }
        failed = read_one_of_many(module, text, length, is_str, how, coerce, &many, index) != 0;
        Py_XDECREF(owner);
    }
    Py_DECREF(items);
    return finish_many(&many, failed);
}

/* One code point as UTF-8 at `out`, a lone surrogate as U+FFFD (see utf8_with_surrogates_replaced):
 * the bytes written. */
static Py_ssize_t put_utf8(uint32_t point, char* out)
{
    unsigned char* bytes = (unsigned char*)out;
    if (point >= 0xD800 && point <= 0xDFFF) {
        point = 0xFFFD;
    }
    if (point < 0x80) {
        bytes[0] = (unsigned char)point;
        return 1;
    }
    if (point < 0x800) {
        bytes[0] = (unsigned char)(0xC0 | (point >> 6));
        bytes[1] = (unsigned char)(0x80 | (point & 0x3F));
        return 2;
    }
    if (point < 0x10000) {
        bytes[0] = (unsigned char)(0xE0 | (point >> 12));
        bytes[1] = (unsigned char)(0x80 | ((point >> 6) & 0x3F));
        bytes[2] = (unsigned char)(0x80 | (point & 0x3F));
        return 3;
    }
    bytes[0] = (unsigned char)(0xF0 | (point >> 18));
    bytes[1] = (unsigned char)(0x80 | ((point >> 12) & 0x3F));
    bytes[2] = (unsigned char)(0x80 | ((point >> 6) & 0x3F));
    bytes[3] = (unsigned char)(0x80 | (point & 0x3F));
    return 4;
}

/* _read_fixed(data, itemsize, kind, reading, coerce) -> (values, missing): the items of a numpy array
 * of fixed-width texts, as its tobytes() gives them: kind 'S', bytes padded with zero bytes, or 'U',
 * code points of four bytes in the machine's order padded with zeros; the padding is no part of a
 * text, as numpy reads them. */
static PyObject* read_fixed(PyObject* module, PyObject* const* args, Py_ssize_t nargs)
{
    if (nargs != 5 || !PyBytes_Check(args[0]) || !PyUnicode_Check(args[2])) {
        PyErr_SetString(PyExc_TypeError, "_read_fixed(data, itemsize, kind, reading, coerce)");
        return NULL;
    }
    char* data = NULL;
    Py_ssize_t size = 0;
    const Py_ssize_t itemsize = PyLong_AsSsize_t(args[1]);
    const int wide = PyUnicode_CompareWithASCIIString(args[2], "U") == 0;
    const int how = itemsize <= 0 ? -1 : reading_named(args[3]);
    const int coerce = how < 0 ? -1 : PyObject_IsTrue(args[4]);
    many_values many;
    if (coerce < 0 || PyBytes_AsStringAndSize(args[0], &data, &size) != 0 ||
        start_many(&many, size / itemsize) != 0) {
        return NULL;
    }
    /* a 'U' item of n code points takes at most 4n bytes of UTF-8: no more than its own itemsize */
    char* utf8 = wide ? PyMem_Malloc((size_t)itemsize) : NULL;
    int failed = wide && utf8 == NULL;
    for (Py_ssize_t index = 0; index < many.count && !failed; ++index) {
        const char* item = data + index * itemsize;
        Py_ssize_t length = 0;
        if (wide) {
            for (Py_ssize_t at = 0; at + 4 <= itemsize; at += 4) {
                uint32_t point = 0;
                memcpy(&point, item + at, sizeof point);
                if (point == 0) {
                    break;
                }
                length += put_utf8(point, utf8 + length);
            }
            failed = read_one_of_many(module, utf8, length, 1, how, coerce, &many, index) != 0;
        } else {
            length = itemsize;
            while (length > 0 && item[length - 1] == '\0') {
                --length;
            }
            failed = read_one_of_many(module, item, length, 0, how, coerce, &many, index) != 0;
        }
    }
    PyMem_Free(utf8);
    if (failed && !PyErr_Occurred()) {
        PyErr_NoMemory();
    }
    return finish_many(&many, failed);
}

/* The written numerals of 1 to 3,999 for one call's flags, made once each: a column of numerals has
 * few distinct ones, and a str can be shared. */
#define CACHED_VALUES 4000

/* The numeral of `value` as a str, by `cache` where it can be; NULL with `*code` set when it has none. */
static PyObject* numeral_of(int64_t value, int flags, PyObject** cache, quorbel_errc* code)
{
    if (cache != NULL && value > 0 && value < CACHED_VALUES && cache[value] != NULL) {
        Py_INCREF(cache[value]);
        return cache[value];
    }
    char numeral[QUORBEL_MAX_NUMERAL_BYTES + 1];
    size_t length = 0;
    *code = quorbel_to_roman(value, flags, numeral, sizeof numeral, &length);
    if (*code != QUORBEL_OK) {
        return NULL;
    }
    PyObject* written = PyUnicode_DecodeUTF8(numeral, (Py_ssize_t)length, "strict");
    if (written != NULL && cache != NULL && value > 0 && value < CACHED_VALUES) {
        Py_INCREF(written);
        cache[value] = written;
    }
    return written;
}

/* Writes `value`, item `index` of many, into `list`: its numeral, or with `coerce` None where it has
 * none, or OutOfRangeError naming the item. 0, or -1 with the error raised. */
static int write_one_of_many(PyObject* module, int64_t value, int overflow, int flags, int coerce,
                             PyObject** cache, PyObject* list, Py_ssize_t index)
{
    quorbel_errc code = QUORBEL_OUT_OF_RANGE;
    PyObject* written = overflow ? NULL : numeral_of(value, flags, cache, &code);
    if (written == NULL && PyErr_Occurred()) {
        return -1;
    }
    if (written == NULL && !coerce) {
        raise_out_of_range(module, value, NULL, flags, index);
        return -1;
    }
    if (written == NULL) {
        Py_INCREF(Py_None);
        written = Py_None;
    }
    PyList_SetItem(list, index, written); /* which takes the reference */
    return 0;
}

/* The flags of quorbel_to_roman for _write_many's and _write_fixed's arguments vinculum, lower, form. */
static int write_flags(PyObject* vinculum, PyObject* lower, PyObject* form)
{
    const long concise = PyLong_AsLong(form);
    if (concise == -1 && PyErr_Occurred()) {
        return -1;
    }
    return (PyObject_IsTrue(vinculum) ? QUORBEL_WRITE_VINCULUM : 0) |
           (PyObject_IsTrue(lower) ? QUORBEL_WRITE_LOWER_CASE : 0) |
           (concise > 0 && concise <= 4 ? QUORBEL_WRITE_CONCISE_1 << (concise - 1) : 0);
}

static void release_cache(PyObject** cache)
{
    if (cache != NULL) {
        for (Py_ssize_t n = 0; n < CACHED_VALUES; ++n) {
            Py_XDECREF(cache[n]);
        }
        PyMem_Free(cache);
    }
}

/* _write_many(values, vinculum, lower, form, coerce) -> list: the numeral of each integer of an
 * iterable; None stays None, and with coerce a value that has no numeral gives None. */
static PyObject* write_many(PyObject* module, PyObject* const* args, Py_ssize_t nargs)
{
    if (nargs != 5) {
        PyErr_SetString(PyExc_TypeError, "_write_many(values, vinculum, lower, form, coerce)");
        return NULL;
    }
    const int flags = write_flags(args[1], args[2], args[3]);
    const int coerce = flags < 0 ? -1 : PyObject_IsTrue(args[4]);
    PyObject* items = coerce < 0 ? NULL : list_of(args[0]);
    PyObject* list = items == NULL ? NULL : PyList_New(PyList_Size(items));
    PyObject** cache = list == NULL ? NULL : PyMem_Calloc(CACHED_VALUES, sizeof *cache);
    int failed = list == NULL;
    for (Py_ssize_t index = 0; !failed && index < PyList_Size(items); ++index) {
        PyObject* item = PyList_GetItem(items, index);
        if (item == Py_None) {
            Py_INCREF(Py_None);
            PyList_SetItem(list, index, Py_None);
            continue;
        }
        int overflow = 0;
        const long long value = PyLong_AsLongLongAndOverflow(item, &overflow);
        if (value == -1 && PyErr_Occurred()) {
            if (PyErr_ExceptionMatches(PyExc_TypeError)) {
                PyErr_Clear();
                raise_item_type_error(index, "an integer", item);
            }
            failed = 1;
            break;
        }
        failed = write_one_of_many(module, value, overflow, flags, coerce, cache, list, index) != 0;
    }
    release_cache(cache);
    Py_XDECREF(items);
    if (failed) {
        Py_XDECREF(list);
        return NULL;
    }
    return list;
}

/* _write_fixed(data, itemsize, signed, vinculum, lower, form, coerce) -> list: the numerals of the
 * integers of a buffer, as a numpy array's or an array's tobytes() gives them in the machine's order. */
static PyObject* write_fixed(PyObject* module, PyObject* const* args, Py_ssize_t nargs)
{
    if (nargs != 7 || !PyBytes_Check(args[0])) {
        PyErr_SetString(PyExc_TypeError,
                        "_write_fixed(data, itemsize, signed, vinculum, lower, form, coerce)");
        return NULL;
    }
    char* data = NULL;
    Py_ssize_t size = 0;
    const Py_ssize_t itemsize = PyLong_AsSsize_t(args[1]);
    const int is_signed = PyObject_IsTrue(args[2]);
    const int flags = write_flags(args[3], args[4], args[5]);
    const int coerce = flags < 0 ? -1 : PyObject_IsTrue(args[6]);
    if (coerce < 0 || PyBytes_AsStringAndSize(args[0], &data, &size) != 0) {
        return NULL;
    }
    if (itemsize != 1 && itemsize != 2 && itemsize != 4 && itemsize != 8) {
        PyErr_Format(PyExc_TypeError, "integers of %zd bytes are not read", itemsize);
        return NULL;
    }
    PyObject* list = PyList_New(size / itemsize);
    PyObject** cache = list == NULL ? NULL : PyMem_Calloc(CACHED_VALUES, sizeof *cache);
    int failed = list == NULL;
    for (Py_ssize_t index = 0; !failed && index < size / itemsize; ++index) {
        const char* item = data + index * itemsize;
        int64_t value = 0;
        int overflow = 0;
        if (itemsize == 1) {
            value = is_signed ? (int64_t)(signed char)item[0] : (int64_t)(unsigned char)item[0];
        } else if (itemsize == 2) {
            int16_t signed_value;
            uint16_t unsigned_value;
            memcpy(&signed_value, item, 2);
            memcpy(&unsigned_value, item, 2);
            value = is_signed ? signed_value : unsigned_value;
        } else if (itemsize == 4) {
            int32_t signed_value;
            uint32_t unsigned_value;
            memcpy(&signed_value, item, 4);
            memcpy(&unsigned_value, item, 4);
            value = is_signed ? signed_value : (int64_t)unsigned_value;
        } else {
            uint64_t unsigned_value;
            memcpy(&unsigned_value, item, 8);
            memcpy(&value, item, 8);
            overflow = !is_signed && unsigned_value > (uint64_t)INT64_MAX;
        }
        failed = write_one_of_many(module, value, overflow, flags, coerce, cache, list, index) != 0;
    }
    release_cache(cache);
    if (failed) {
        Py_XDECREF(list);
        return NULL;
    }
    return list;
}

static PyMethodDef methods[] = {
    {"to_roman", (PyCFunction)(void (*)(void))to_roman, METH_FASTCALL | METH_KEYWORDS,
     "to_roman($module, /, value, *, vinculum=False, lower=False, form=0, number_forms=False)\n--\n\n"
     "The numeral of value: 1 to 3,999, or to 3,999,999 with vinculum (overlined thousands).\n"
     "form 1 to 4 writes a spreadsheet's concise forms of ROMAN (499: LDVLIV, XDIX, VDIV, ID).\n"
     "number_forms=True writes each letter as Unicode's Number Forms character (\u216f\u216d\u2160\u2164),\n"
     "number_forms='whole' 1 to 12 as one character each (\u216b) and the rest so.\n"
     "value is any integer (int, bool, or an object with __index__ such as numpy.int64).\n"
     "Raises OutOfRangeError outside that range and TypeError for a value that is not an integer."},
    {"from_roman", (PyCFunction)(void (*)(void))from_roman, METH_FASTCALL | METH_KEYWORDS,
     "from_roman($module, /, text, *, reading='standard', number_forms=False)\n--\n\n"
     "The value of the whole text (str or bytes), read as a numeral in the reading 'lenient',\n"
     "'standard', 'vinculum' or 'spreadsheet' (what a spreadsheet's ARABIC takes), as int()\n"
     "reads the whole of its text. number_forms=True reads Unicode's Number Forms (\u216b) as\n"
     "the letters they stand for.\n"
     "Raises InvalidNumeralError, whose code and position say what was wrong and where."},
    {"find_numerals", (PyCFunction)(void (*)(void))find_numerals, METH_FASTCALL | METH_KEYWORDS,
     "find_numerals($module, /, text, *, reading='standard', capitals_only=False, "
     "skip_single_letters=False, number_forms=False)\n"
     "--\n\n"
     "The numerals written as whole words in text, as a list of (start, end, value) tuples,\n"
     "in code points for a str and in bytes for bytes; with number_forms=True, also those in\n"
     "Unicode's Number Forms (Chapter \u216b)."},
    {"_read_many", (PyCFunction)(void (*)(void))read_many, METH_FASTCALL,
     "_read_many($module, texts, reading, coerce, also_missing, /)\n--\n\n"
     "from_roman_many's loop: (values as bytes of int64, bytes marking the missing ones or None)."},
    {"_read_fixed", (PyCFunction)(void (*)(void))read_fixed, METH_FASTCALL,
     "_read_fixed($module, data, itemsize, kind, reading, coerce, /)\n--\n\n"
     "from_roman_many's loop over the bytes of a numpy array of kind 'S' or 'U'."},
    {"_write_many", (PyCFunction)(void (*)(void))write_many, METH_FASTCALL,
     "_write_many($module, values, vinculum, lower, form, coerce, /)\n--\n\n"
     "to_roman_many's loop: a list of str, None where a value is None or, coerced, has no numeral."},
    {"_write_fixed", (PyCFunction)(void (*)(void))write_fixed, METH_FASTCALL,
     "_write_fixed($module, data, itemsize, signed, vinculum, lower, form, coerce, /)\n--\n\n"
     "to_roman_many's loop over the bytes of a buffer of integers."},
    {NULL, NULL, 0, NULL},
};

static int exec_module(PyObject* module)
{
    module_state* state = state_of(module);
    state->out_of_range_error = PyErr_NewExceptionWithDoc(
        "quorbel.OutOfRangeError", "The value has no numeral in the notation asked for.", PyExc_ValueError,
        NULL);
    if (state->out_of_range_error == NULL) {
        return -1;
    }
    state->invalid_numeral_error = PyErr_NewExceptionWithDoc(
        "quorbel.InvalidNumeralError", "The text is no numeral of the reading; see code and position.",
        PyExc_ValueError, NULL);
    if (state->invalid_numeral_error == NULL) {
        return -1;
    }
    if (PyModule_AddObjectRef(module, "OutOfRangeError", state->out_of_range_error) != 0 ||
        PyModule_AddObjectRef(module, "InvalidNumeralError", state->invalid_numeral_error) != 0) {
        return -1;
    }
    return PyModule_AddStringConstant(module, "__version__", QUORBEL_VERSION_STRING);
}

static int traverse_module(PyObject* module, visitproc visit, void* arg)
{
    module_state* state = state_of(module);
    Py_VISIT(state->out_of_range_error);
    Py_VISIT(state->invalid_numeral_error);
    return 0;
}

static int clear_module(PyObject* module)
{
    module_state* state = state_of(module);
    Py_CLEAR(state->out_of_range_error);
    Py_CLEAR(state->invalid_numeral_error);
    return 0;
}

static void free_module(void* module)
{
    clear_module((PyObject*)module);
}

static PyModuleDef_Slot slots[] = {
    {Py_mod_exec, (void*)exec_module},
#ifdef Py_mod_multiple_interpreters
    {Py_mod_multiple_interpreters, Py_MOD_PER_INTERPRETER_GIL_SUPPORTED},
#endif
#ifdef Py_mod_gil
    {Py_mod_gil, Py_MOD_GIL_NOT_USED},
#endif
    {0, NULL},
};

static struct PyModuleDef module_definition = {
    PyModuleDef_HEAD_INIT,
    "quorbel._quorbel",
    "Roman numerals read, found and written by libquorbel.",
    sizeof(module_state),
    methods,
    slots,
    traverse_module,
    clear_module,
    free_module,
};

PyMODINIT_FUNC PyInit__quorbel(void)
{
    return PyModuleDef_Init(&module_definition);
}
