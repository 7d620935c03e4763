/* SPDX-License-Identifier: MIT */
/* The Python module quorbel._quorbel: to_roman, from_roman and find_numerals over the C interface.
 * Positions are counted in code points for a str and in bytes for bytes.
 *
 * The same source builds against the full C API (CMake, Debian) and against the stable ABI
 * (pip: Py_LIMITED_API 3.10, one abi3 wheel for every later Python): it uses only what both offer,
 * and the fast calls that the stable ABI has from 3.10 on. The library holds no state, so the module
 * keeps only its two exception types, in its own state, and runs without the GIL where Python can. */
#define PY_SSIZE_T_CLEAN
#include <Python.h>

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

/* A flag argument's truth: 0 or 1 (0 when it was not given), or -1 with the error raised. */
static int flag(PyObject* value)
{
    return value == NULL ? 0 : PyObject_IsTrue(value);
}

/* The reading named by `name` (the standard one when it was not given), or -1 with the error raised. */
static int reading_named(PyObject* name)
{
    static const char* const names[] = {"lenient", "standard", "vinculum", "spreadsheet"};
    if (name == NULL) {
        return QUORBEL_READ_STANDARD;
    }
    if (!PyUnicode_Check(name)) {
        raise_type_error("reading", "str", name);
        return -1;
    }
    for (int how = 0; how < 4; ++how) {
        if (PyUnicode_CompareWithASCIIString(name, names[how]) == 0) {
            return how;
        }
    }
    if (!PyErr_Occurred()) {
        PyErr_Format(PyExc_ValueError,
                     "reading must be 'lenient', 'standard', 'vinculum' or 'spreadsheet', not %R", name);
    }
    return -1;
}

/* The bytes of a str (as UTF-8) or of bytes; `*is_str` says which. NULL with TypeError raised else. */
static const char* bytes_of(PyObject* text, Py_ssize_t* length, int* is_str)
{
    *is_str = PyUnicode_Check(text);
    if (*is_str) {
        return PyUnicode_AsUTF8AndSize(text, length);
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
    static const char* const names[] = {"value", "vinculum", "lower", "form"};
    PyObject* values[4] = {NULL, NULL, NULL, NULL};
    if (match_arguments("to_roman", args, nargs, kwnames, names, 4, 1, values) != 0) {
        return NULL;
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
    const quorbel_errc code = overflow != 0
                                  ? QUORBEL_OUT_OF_RANGE
                                  : quorbel_to_roman(value, flags, numeral, sizeof numeral, &length);
    if (code != QUORBEL_OK) {
        PyErr_SetString(state_of(module)->out_of_range_error, quorbel_error_message(code));
        return NULL;
    }
    return PyUnicode_DecodeUTF8(numeral, (Py_ssize_t)length, "strict");
}

/* Raises InvalidNumeralError with the library's message, its code and where. */
static void raise_invalid(PyObject* module, quorbel_errc code, Py_ssize_t position)
{
    PyObject* type = state_of(module)->invalid_numeral_error;
    PyObject* error = PyObject_CallFunction(type, "s", quorbel_error_message(code));
    if (error == NULL) {
        return;
    }
    const char* code_name = code == QUORBEL_INVALID_CHARACTER ? "invalid_character" : "not_standard";
    PyObject* code_object = PyUnicode_FromString(code_name);
    PyObject* position_object = PyLong_FromSsize_t(position);
    if (code_object != NULL && position_object != NULL &&
        PyObject_SetAttrString(error, "code", code_object) == 0 &&
        PyObject_SetAttrString(error, "position", position_object) == 0) {
        PyErr_SetObject(type, error);
    }
    Py_XDECREF(code_object);
    Py_XDECREF(position_object);
    Py_DECREF(error);
}

static PyObject* from_roman(PyObject* module, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames)
{
    static const char* const names[] = {"text", "reading"};
    PyObject* values[2] = {NULL, NULL};
    if (match_arguments("from_roman", args, nargs, kwnames, names, 2, 1, values) != 0) {
        return NULL;
    }
    const int how = reading_named(values[1]);
    Py_ssize_t length = 0;
    int is_str = 0;
    const char* text = how < 0 ? NULL : bytes_of(values[0], &length, &is_str);
    if (text == NULL) {
        return NULL;
    }
    int64_t value = 0;
    size_t position = 0;
    const quorbel_errc code = quorbel_read_numeral(text, (size_t)length, how, &value, &position);
    if (code != QUORBEL_OK) {
        raise_invalid(module, code, is_str ? code_points(text, position) : (Py_ssize_t)position);
        return NULL;
    }
    return PyLong_FromLongLong(value);
}

static PyObject* find_numerals(PyObject* module, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames)
{
    static const char* const names[] = {"text", "reading", "capitals_only", "skip_single_letters"};
    PyObject* values[4] = {NULL, NULL, NULL, NULL};
    (void)module;
    if (match_arguments("find_numerals", args, nargs, kwnames, names, 4, 1, values) != 0) {
        return NULL;
    }
    const int how = reading_named(values[1]);
    const int capitals_only = how < 0 ? -1 : flag(values[2]);
    const int skip_single_letters = capitals_only < 0 ? -1 : flag(values[3]);
    Py_ssize_t length = 0;
    int is_str = 0;
    const char* text = skip_single_letters < 0 ? NULL : bytes_of(values[0], &length, &is_str);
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
    while (found != NULL && quorbel_find_numeral(text, (size_t)length, from, how, flags, &offset,
                                                 &numeral_length, &value) == 1) {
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
    {"to_roman", (PyCFunction)(void (*)(void))to_roman, METH_FASTCALL | METH_KEYWORDS,
     "to_roman(value, *, vinculum=False, lower=False, form=0) -> str\n\n"
     "The numeral of value: 1 to 3,999, or to 3,999,999 with vinculum (overlined thousands).\n"
     "form 1 to 4 writes a spreadsheet's concise forms of ROMAN (499: LDVLIV, XDIX, VDIV, ID).\n"
     "value is any integer (int, bool, or an object with __index__ such as numpy.int64).\n"
     "Raises OutOfRangeError outside that range and TypeError for a value that is not an integer."},
    {"from_roman", (PyCFunction)(void (*)(void))from_roman, METH_FASTCALL | METH_KEYWORDS,
     "from_roman(text, *, reading='standard') -> int\n\n"
     "The value of the whole text (str or bytes), read as a numeral in the reading 'lenient',\n"
     "'standard', 'vinculum' or 'spreadsheet' (what a spreadsheet's ARABIC takes), as int()\n"
     "reads the whole of its text.\n"
     "Raises InvalidNumeralError, whose code and position say what was wrong and where."},
    {"find_numerals", (PyCFunction)(void (*)(void))find_numerals, METH_FASTCALL | METH_KEYWORDS,
     "find_numerals(text, *, reading='standard', capitals_only=False, skip_single_letters=False)\n\n"
     "The numerals written as whole words in text, as a list of (start, end, value) tuples."},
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
