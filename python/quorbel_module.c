/* SPDX-License-Identifier: MIT */
/* The Python module quorbel._quorbel: to_roman, from_roman and find_numerals over the C interface.
 * Positions are counted in code points for a str and in bytes for bytes. */
#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include <quorbel/quorbel.h>

static PyObject* out_of_range_error;
static PyObject* invalid_numeral_error;

/* The reading named `name`, or -1 with ValueError raised. */
static int reading_named(const char* name)
{
    static const char* const names[] = {"lenient", "standard", "vinculum"};
    for (int how = 0; how < 3; ++how) {
        if (strcmp(name, names[how]) == 0) {
            return how;
        }
    }
    PyErr_Format(PyExc_ValueError, "reading must be 'lenient', 'standard' or 'vinculum', not '%s'", name);
    return -1;
}

/* The bytes of a str (as UTF-8) or of bytes; `*is_str` says which. NULL with TypeError raised else. */
static const char* bytes_of(PyObject* text, Py_ssize_t* length, int* is_str)
{
    *is_str = PyUnicode_Check(text);
    if (*is_str) {
        return PyUnicode_AsUTF8AndSize(text, length);
    }
    if (PyBytes_Check(text)) {
        *length = PyBytes_Size(text);
        return PyBytes_AsString(text);
    }
    PyErr_Format(PyExc_TypeError, "text must be str or bytes, not %s", Py_TYPE(text)->tp_name);
    return NULL;
}

/* The bytes of `text` and the reading named `reading`, or NULL with the error raised. */
static const char* text_to_read(PyObject* text, const char* reading, int* how, Py_ssize_t* length,
                                int* is_str)
{
    *how = reading_named(reading);
    return *how < 0 ? NULL : bytes_of(text, length, is_str);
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

static PyObject* to_roman(PyObject* self, PyObject* args, PyObject* keywords)
{
    static char* keyword_names[] = {"value", "vinculum", "lower", NULL};
    PyObject* value_object = NULL;
    int vinculum = 0;
    int lower = 0;
    (void)self;
    if (!PyArg_ParseTupleAndKeywords(args, keywords, "O|$pp:to_roman", keyword_names, &value_object,
                                     &vinculum, &lower)) {
        return NULL;
    }
    if (!PyLong_Check(value_object)) {
        return PyErr_Format(PyExc_TypeError, "value must be an int, not %s", Py_TYPE(value_object)->tp_name);
    }
    int overflow = 0;
    const long long value = PyLong_AsLongLongAndOverflow(value_object, &overflow);
    if (value == -1 && PyErr_Occurred()) {
        return NULL;
    }
    char numeral[QUORBEL_MAX_NUMERAL_BYTES + 1];
    size_t length = 0;
    const int flags = (vinculum ? QUORBEL_WRITE_VINCULUM : 0) | (lower ? QUORBEL_WRITE_LOWER_CASE : 0);
    const quorbel_errc code = overflow != 0
                                  ? QUORBEL_OUT_OF_RANGE
                                  : quorbel_to_roman(value, flags, numeral, sizeof numeral, &length);
    if (code != QUORBEL_OK) {
        PyErr_SetString(out_of_range_error, quorbel_error_message(code));
        return NULL;
    }
    return PyUnicode_DecodeUTF8(numeral, (Py_ssize_t)length, "strict");
}

/* Raises InvalidNumeralError with the library's message, its code and where. */
static void raise_invalid(quorbel_errc code, Py_ssize_t position)
{
    PyObject* error = PyObject_CallFunction(invalid_numeral_error, "s", quorbel_error_message(code));
    if (error == NULL) {
        return;
    }
    const char* code_name = code == QUORBEL_INVALID_CHARACTER ? "invalid_character" : "not_standard";
    PyObject* code_object = PyUnicode_FromString(code_name);
    PyObject* position_object = PyLong_FromSsize_t(position);
    if (code_object != NULL && position_object != NULL &&
        PyObject_SetAttrString(error, "code", code_object) == 0 &&
        PyObject_SetAttrString(error, "position", position_object) == 0) {
        PyErr_SetObject(invalid_numeral_error, error);
    }
    Py_XDECREF(code_object);
    Py_XDECREF(position_object);
    Py_DECREF(error);
}

static PyObject* from_roman(PyObject* self, PyObject* args, PyObject* keywords)
{
    static char* keyword_names[] = {"text", "reading", NULL};
    PyObject* text_object = NULL;
    const char* reading = "standard";
    (void)self;
    if (!PyArg_ParseTupleAndKeywords(args, keywords, "O|$s:from_roman", keyword_names, &text_object,
                                     &reading)) {
        return NULL;
    }
    int how = 0;
    Py_ssize_t length = 0;
    int is_str = 0;
    const char* text = text_to_read(text_object, reading, &how, &length, &is_str);
    if (text == NULL) {
        return NULL;
    }
    int64_t value = 0;
    size_t position = 0;
    const quorbel_errc code = quorbel_read_numeral(text, (size_t)length, how, &value, &position);
    if (code != QUORBEL_OK) {
        raise_invalid(code, is_str ? code_points(text, position) : (Py_ssize_t)position);
        return NULL;
    }
    return PyLong_FromLongLong(value);
}

static PyObject* find_numerals(PyObject* self, PyObject* args, PyObject* keywords)
{
    static char* keyword_names[] = {"text", "reading", "capitals_only", "skip_single_letters", NULL};
    PyObject* text_object = NULL;
    const char* reading = "standard";
    int capitals_only = 0;
    int skip_single_letters = 0;
    (void)self;
    if (!PyArg_ParseTupleAndKeywords(args, keywords, "O|$spp:find_numerals", keyword_names, &text_object,
                                     &reading, &capitals_only, &skip_single_letters)) {
        return NULL;
    }
    int how = 0;
    Py_ssize_t length = 0;
    int is_str = 0;
    const char* text = text_to_read(text_object, reading, &how, &length, &is_str);
    if (text == NULL) {
        return NULL;
    }
    const int flags = (capitals_only ? QUORBEL_FIND_CAPITALS_ONLY : 0) |
                      (skip_single_letters ? QUORBEL_FIND_SKIP_SINGLE_LETTERS : 0);
    PyObject* found = PyList_New(0);
    size_t from = 0;
    size_t counted_bytes = 0; /* positions in code points, counted as the search goes on */
    Py_ssize_t counted_points = 0;
    size_t offset = 0;
    size_t numeral_length = 0;
    int64_t value = 0;
    while (found != NULL &&
           quorbel_find_numeral(text, (size_t)length, from, how, flags, &offset, &numeral_length, &value)) {
        Py_ssize_t start = (Py_ssize_t)offset;
        Py_ssize_t end = (Py_ssize_t)(offset + numeral_length);
        if (is_str) {
            counted_points += code_points(text + counted_bytes, offset - counted_bytes);
            start = counted_points;
            end = counted_points + code_points(text + offset, numeral_length);
            counted_bytes = offset;
        }
        PyObject* item = Py_BuildValue("(nnL)", start, end, (long long)value);
        if (item == NULL || PyList_Append(found, item) != 0) {
            Py_XDECREF(item);
            Py_CLEAR(found);
            break;
        }
        Py_DECREF(item);
        from = offset + numeral_length;
    }
    return found;
}

static PyMethodDef methods[] = {
    {"to_roman", (PyCFunction)(void (*)(void))to_roman, METH_VARARGS | METH_KEYWORDS,
     "to_roman(value, *, vinculum=False, lower=False) -> str\n\n"
     "The numeral of value: 1 to 3,999, or to 3,999,999 with vinculum (overlined thousands).\n"
     "Raises OutOfRangeError outside that range and TypeError for a value that is not an int."},
    {"from_roman", (PyCFunction)(void (*)(void))from_roman, METH_VARARGS | METH_KEYWORDS,
     "from_roman(text, *, reading='standard') -> int\n\n"
     "The value of the numeral text (str or bytes) in the reading 'lenient', 'standard' or 'vinculum'.\n"
     "Raises InvalidNumeralError, whose code and position say what was wrong and where."},
    {"find_numerals", (PyCFunction)(void (*)(void))find_numerals, METH_VARARGS | METH_KEYWORDS,
     "find_numerals(text, *, reading='standard', capitals_only=False, skip_single_letters=False)\n\n"
     "The numerals written as whole words in text, as a list of (start, end, value) tuples."},
    {NULL, NULL, 0, NULL},
};

static struct PyModuleDef module = {
    PyModuleDef_HEAD_INIT,
    "quorbel._quorbel",
    "Roman numerals read, found and written by libquorbel.",
    -1,
    methods,
    NULL,
    NULL,
    NULL,
    NULL,
};

PyMODINIT_FUNC PyInit__quorbel(void)
{
    PyObject* self = PyModule_Create(&module);
    if (self == NULL) {
        return NULL;
    }
    out_of_range_error = PyErr_NewExceptionWithDoc("quorbel.OutOfRangeError",
                                                   "The value has no numeral in the notation asked for.",
                                                   PyExc_ValueError, NULL);
    invalid_numeral_error = PyErr_NewExceptionWithDoc(
        "quorbel.InvalidNumeralError", "The text is no numeral of the reading; see code and position.",
        PyExc_ValueError, NULL);
    if (out_of_range_error == NULL || invalid_numeral_error == NULL ||
        PyModule_AddObjectRef(self, "OutOfRangeError", out_of_range_error) != 0 ||
        PyModule_AddObjectRef(self, "InvalidNumeralError", invalid_numeral_error) != 0 ||
        PyModule_AddStringConstant(self, "__version__", QUORBEL_VERSION_STRING) != 0) {
        Py_DECREF(self);
        return NULL;
    }
    return self;
}
