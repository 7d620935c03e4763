/* SPDX-License-Identifier: MIT */
/* The WebAssembly module's side of the JavaScript package: the C interface in numbers that JavaScript
 * passes without conversion (i32 and f64; an i64 would cost a BigInt on every call), and one area of the
 * module's memory where JavaScript puts a text and finds what was written or found.
 *
 * The area starts where the linker's data and stack end (__heap_base) and takes the rest of the
 * memory, which quorbel_js_area grows on request. Nothing else in the module allocates. The functions
 * whose arguments and results are i32 already (quorbel_word and quorbel_word_meaning) are exported as
 * they are. */
#include <stddef.h>
#include <stdint.h>

#include <quorbel/quorbel.h>

#define QUORBEL_JS_EXPORT(name) __attribute__((export_name(#name), visibility("default")))

extern unsigned char __heap_base;

/* The module runs without a host: no environment chooses its implementation, and none is asked for
 * (wasi-libc's getenv would import one). */
char* getenv(const char* name)
{
    (void)name;
    return NULL;
}

static const size_t page_bytes = 65536;

/* The area, with room for at least `size` bytes, or NULL when the memory cannot grow so far. The
 * memory may have grown: JavaScript makes its views of it anew after each call. */
QUORBEL_JS_EXPORT(quorbel_js_area) unsigned char* quorbel_js_area(size_t size)
{
    const size_t start = (size_t)&__heap_base;
    const size_t end = __builtin_wasm_memory_size(0) * page_bytes;
    if (size > end - start) {
        const size_t missing = size - (end - start);
        if (__builtin_wasm_memory_grow(0, (missing + page_bytes - 1) / page_bytes) == (size_t)-1) {
            return NULL;
        }
    }
    return &__heap_base;
}

/* What a reading gives, in one f64: the value (at least 0) on success, else -1 - (8 * position + code),
 * exact while the position is below 2^49. Every reading's value is at least 0. */
static double reading_answer(quorbel_errc code, int64_t value, size_t position)
{
    return code == QUORBEL_OK ? (double)value : -1.0 - (8.0 * (double)position + (double)code);
}

/* Reads the `length` bytes at the area's start as a numeral of `how` (quorbel_read_numeral). */
QUORBEL_JS_EXPORT(quorbel_js_read) double quorbel_js_read(size_t length, int how)
{
    int64_t value = 0;
    size_t position = 0;
    const quorbel_errc code = quorbel_read_numeral((const char*)&__heap_base, length, how, &value, &position);
    return reading_answer(code, value, position);
}

static size_t consumed_by_parse;

/* Reads the longest start of the `length` bytes at the area's start that is a numeral of `how`
 * (quorbel_from_roman); quorbel_js_consumed then tells how many bytes it took. An error's position is 0. */
QUORBEL_JS_EXPORT(quorbel_js_parse) double quorbel_js_parse(size_t length, int how)
{
    int64_t value = 0;
    const quorbel_errc code =
        quorbel_from_roman((const char*)&__heap_base, length, how, &value, &consumed_by_parse);
    return reading_answer(code, value, 0);
}

QUORBEL_JS_EXPORT(quorbel_js_consumed) size_t quorbel_js_consumed(void)
{
    return consumed_by_parse;
}

/* Writes `value` (an integer, as JavaScript checked) in the notation and case of `flags` at the area's
 * start (quorbel_to_roman); returns the numeral's length, or 0 when the notation has none for it. */
QUORBEL_JS_EXPORT(quorbel_js_write) size_t quorbel_js_write(double value, int flags)
{
    /* The largest numeral of any notation is far below 2^31; a larger value is out of every range. */
    if (!(value >= -2147483648.0 && value <= 2147483647.0)) {
        return 0;
    }
    size_t length = 0;
    const quorbel_errc code =
        quorbel_to_roman((int64_t)value, flags, (char*)&__heap_base, QUORBEL_MAX_NUMERAL_BYTES, &length);
    return code == QUORBEL_OK ? length : 0;
}

/* The UTF-16 code units of the `count` bytes of UTF-8 at `bytes`: one for each character's first byte,
 * and a second for each of four bytes (beyond the BMP). A loop that clang makes a vector one. */
static size_t utf16_units(const unsigned char* bytes, size_t count)
{
    size_t units = 0;
    for (size_t at = 0; at < count; ++at) {
        units += (bytes[at] & 0xC0) != 0x80;
        units += bytes[at] >= 0xF0;
    }
    return units;
}

/* Where the last numeral that quorbel_js_find gave ends: in bytes, and in code units. */
static uint32_t found_end[2];

QUORBEL_JS_EXPORT(quorbel_js_found_end) uint32_t* quorbel_js_found_end(void)
{
    return found_end;
}

/* quorbel_find_numerals over the `length` bytes at the area's start from byte `from`, which is code unit
 * `from_units`, storing up to `capacity` numerals at `found` (8-byte aligned, past the text): each as
 * three u32, its index and end in UTF-16 code units and its value, for one Uint32Array in JavaScript.
 * Returns how many, or -1 for an unknown `how` or flag. */
QUORBEL_JS_EXPORT(quorbel_js_find)
int quorbel_js_find(size_t length, size_t from, size_t from_units, int how, int flags, uint32_t* found,
                    size_t capacity)
{
    const unsigned char* text = &__heap_base;
    /* Each numeral is read whole before its three numbers are written, which take less room than it
     * and so never reach the numerals after it. */
    quorbel_found_numeral* numerals = (quorbel_found_numeral*)(void*)found;
    const ptrdiff_t count =
        quorbel_find_numerals((const char*)text, length, from, how, flags, numerals, capacity);
    size_t at = from;
    size_t units = from_units;
    for (ptrdiff_t n = 0; n < count; ++n) {
        const size_t offset = numerals[n].offset;
        const size_t end = offset + numerals[n].length;
        const uint32_t value = (uint32_t)numerals[n].value; /* at most 3,999,999 */
        units += utf16_units(text + at, offset - at);
        const size_t index = units;
        units += utf16_units(text + offset, end - offset);
        at = end;
        found[3 * n] = (uint32_t)index;
        found[3 * n + 1] = (uint32_t)units;
        found[3 * n + 2] = value;
    }
    found_end[0] = (uint32_t)at;
    found_end[1] = (uint32_t)units;
    return (int)count;
}
