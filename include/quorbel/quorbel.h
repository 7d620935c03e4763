// SPDX-License-Identifier: MIT
// quorbel: Roman numerals read, found and written, for C99 and C++17 or later.
//
// Three readings of a text:
//   lenient   plain arithmetic, the quorbel command's own: every letter adds its value, except the six
//             subtractive pairs CM CD XC XL IX IV found greedily from the left. IIII is 4, IM is 1001,
//             the empty text is 0. Unbounded, with a 64-bit total.
//   standard  exactly the numerals that to_roman writes for 1 to 3,999 (XIV, MCMXCIV); IIII, IM, VX,
//             IXL, CMC, MMMM and the empty text are refused.
//   vinculum  the standard numerals, and 4,000 to 3,999,999 written with an overline (U+0305, UTF-8
//             CC 85) after each letter of the thousands: 4,000 is I̅V̅, 1,994,000 is M̅C̅M̅X̅C̅I̅V̅.
//   spreadsheet  exactly what a spreadsheet's ARABIC takes, as LibreOffice computes it: the standard
//             numerals and the concise ones (IM 999, VL 45), and a few more (IIII 4, VIV 9, DCD 900),
//             up to 3,999; IIX, VX, MMMM and CMC are refused, and the empty text is 0.
// Notations for writing: standard, vinculum, and the concise forms 1 to 4 of the spreadsheet's ROMAN
// (499 is LDVLIV, XDIX, VDIV and ID in them).
// Capital and small letters are the same letter everywhere, each on its own. No function allocates or
// throws. A view is read within its bytes exactly; a zero-terminated text up to its terminator, by
// aligned loads that may also hold bytes past it in the same aligned block, never past a page and
// never used, as the C library's strlen reads.
#ifndef QUORBEL_QUORBEL_H
#define QUORBEL_QUORBEL_H

#include <stddef.h>
#include <stdint.h>

#define QUORBEL_VERSION_MAJOR 1
#define QUORBEL_VERSION_MINOR 6
#define QUORBEL_VERSION_PATCH 0
#define QUORBEL_VERSION_STRING "1.6.0"

// Marks what a shared libquorbel exports; everything else in it is hidden. On Windows that is
// dllexport while the DLL is built (QUORBEL_BUILDING_DLL) and dllimport in its users, unless they link
// the static library: its CMake target and pkg-config file define QUORBEL_STATIC for them.
#if defined(_WIN32) || defined(__CYGWIN__)
#if defined(QUORBEL_STATIC)
#define QUORBEL_API
#elif defined(QUORBEL_BUILDING_DLL)
#define QUORBEL_API __declspec(dllexport)
#else
#define QUORBEL_API __declspec(dllimport)
#endif
#elif defined(__GNUC__) || defined(__clang__)
#define QUORBEL_API __attribute__((visibility("default")))
#else
#define QUORBEL_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

// What went wrong, if anything: the same codes as quorbel::numeral_errc.
typedef enum quorbel_errc {
    QUORBEL_OK = 0,
    QUORBEL_INVALID_CHARACTER = 1, // a byte that is not one of the fourteen letters (or a placed overline)
    QUORBEL_NOT_STANDARD = 2,      // well lettered, but not a numeral of the reading asked for
    QUORBEL_OUT_OF_RANGE = 3,      // a value with no numeral in the notation, or an unknown reading or flag
    QUORBEL_NO_ROOM = 4            // the buffer cannot hold the numeral
} quorbel_errc;

// The readings, for `how`.
enum {
    QUORBEL_READ_LENIENT = 0,
    QUORBEL_READ_STANDARD = 1,
    QUORBEL_READ_VINCULUM = 2,
    QUORBEL_READ_SPREADSHEET = 3
};

// Or-ed into a reading for quorbel_read_numeral and quorbel_from_roman: Unicode's own Roman numerals
// (the Number Forms, U+2160 to U+2188) read as the letters they stand for (see quorbel::number_forms).
// New in 1.6.
enum { QUORBEL_READ_NUMBER_FORMS = 0x100 };

// Flags for quorbel_to_roman, to be or-ed: overlined thousands from 4,000 on, small letters, and one
// of the spreadsheet's concise forms 1 to 4 (form n's flag is QUORBEL_WRITE_CONCISE_1 << (n - 1)). At
// most one of VINCULUM and the forms.
enum {
    QUORBEL_WRITE_VINCULUM = 1,
    QUORBEL_WRITE_LOWER_CASE = 2,
    QUORBEL_WRITE_CONCISE_1 = 4,
    QUORBEL_WRITE_CONCISE_2 = 8,
    QUORBEL_WRITE_CONCISE_3 = 16,
    QUORBEL_WRITE_CONCISE_4 = 32
};

// Or-ed into quorbel_to_roman's flags, one at most: the numeral in Unicode's Number Forms, each letter
// as its character (MCMXCIV as ⅯⅭⅯⅩⅭⅣ), or 1 to 12 as one character each (Ⅻ) and the rest so (see
// quorbel::lettering). New in 1.6.
enum { QUORBEL_WRITE_NUMBER_FORMS = 64, QUORBEL_WRITE_WHOLE_NUMBER_FORMS = 128 };

// Flags for quorbel_find_numeral, to be or-ed (see quorbel::find_options).
enum { QUORBEL_FIND_CAPITALS_ONLY = 1, QUORBEL_FIND_SKIP_SINGLE_LETTERS = 2, QUORBEL_FIND_NUMBER_FORMS = 4 };

// The longest numeral quorbel_to_roman writes, terminator not included: in letters, 57 bytes
// (M̅M̅M̅D̅C̅C̅C̅L̅X̅X̅X̅V̅I̅I̅I̅DCCCLXXXVIII for 3,888,888); in Number Forms, 95 (the same, each letter three bytes
// and V̅ X̅ L̅ C̅ one character each). 64 up to 1.5, which had no Number Forms.
#define QUORBEL_MAX_NUMERAL_BYTES 128

// The lenient total of the zero-terminated `text`: stores it in `*total` (unless `total` is null) and
// returns 0, or returns -1 and stores nothing when the text holds a character outside the seven letters.
QUORBEL_API int quorbel_numeral_value(const char* text, int64_t* total);

// Reads the `length` bytes at `text` (no terminator needed; a zero byte among them is an invalid
// character) in the reading `how`. On QUORBEL_OK stores the value in `*value` and `length` in
// `*position`; on an error stores 0 and where it was found (see quorbel::read_numeral). Either pointer
// may be null.
QUORBEL_API quorbel_errc quorbel_read_numeral(const char* text, size_t length, int how, int64_t* value,
                                              size_t* position);

// Reads the longest start of the `length` bytes at `text` that is a numeral of `how` (see
// quorbel::from_roman): on QUORBEL_OK stores its value in `*value` and the bytes read in `*consumed`;
// on an error stores nothing in `*value` and 0 in `*consumed`. Either pointer may be null.
QUORBEL_API quorbel_errc quorbel_from_roman(const char* text, size_t length, int how, int64_t* value,
                                            size_t* consumed);

// Writes `value` as a numeral into `buffer`, which holds `size` bytes, followed by a terminator when
// there is room for one, and stores the numeral's length (terminator not counted) in `*length`.
// On QUORBEL_NO_ROOM it writes nothing and stores the length the numeral needs; on
// QUORBEL_OUT_OF_RANGE (a value outside the notation, an unknown flag, or two notations) it writes
// nothing and stores 0. `length` may be null.
QUORBEL_API quorbel_errc quorbel_to_roman(int64_t value, int flags, char* buffer, size_t size,
                                          size_t* length);

// Looks for the first numeral at or after `from` in the `length` bytes at `text` (see
// quorbel::find_numeral), with `flags` from QUORBEL_FIND_*. Returns 1 and stores its offset, length
// and value when there is one; returns 0 and stores `length`, 0 and 0 when there is none; returns -1
// and stores the same when `how` or `flags` are unknown. Any of the three pointers may be null.
// Changed in 1.4: an unknown `how` or flag gave 0.
QUORBEL_API int quorbel_find_numeral(const char* text, size_t length, size_t from, int how, int flags,
                                     size_t* offset, size_t* numeral_length, int64_t* value);

// The kinds of word that name a reading, a notation or a letter case, as the bindings (SQL, Python)
// spell them, for quorbel_word_meaning and quorbel_word.
enum { QUORBEL_WORDS_READING = 0, QUORBEL_WORDS_NOTATION = 1, QUORBEL_WORDS_LETTER_CASE = 2 };

// What the `length` bytes at `word` mean among the words of `kind`: for a reading its QUORBEL_READ_*
// value ("lenient", "standard", "vinculum", "spreadsheet"), for a notation its QUORBEL_WRITE_* flag
// ("standard" 0, "vinculum", "concise-1" to "concise-4"), for a letter case its flag ("upper" 0,
// "lower"); -1 for any other word or kind. The words are compared exactly. New in 1.5.
QUORBEL_API int quorbel_word_meaning(int kind, const char* word, size_t length);

// The word number `index` (from 0) of `kind`, in the order above, for listing them in a message; NULL
// past the last, or for an unknown kind. New in 1.5.
QUORBEL_API const char* quorbel_word(int kind, int index);

// A numeral that quorbel_find_numerals found: its offset and length in bytes, and its value.
typedef struct quorbel_found_numeral {
    size_t offset;
    size_t length;
    int64_t value;
} quorbel_found_numeral;

// The numerals that quorbel_find_numeral finds one after another from `from` on, each search going on
// where the last numeral ends, stored into `found`: as many as there are, up to `capacity`. Returns how
// many it stored, or -1 (and stores nothing) when `how` or `flags` are unknown. To go on past a full
// `found`, call again from the end of the last one. One call finds a block of text at a time, so a
// text with many numerals is read at the engine's speed. New in 1.5.
QUORBEL_API ptrdiff_t quorbel_find_numerals(const char* text, size_t length, size_t from, int how, int flags,
                                            quorbel_found_numeral* found, size_t capacity);

// One short English sentence for `code`.
QUORBEL_API const char* quorbel_error_message(quorbel_errc code);

// The name of the implementation that reads at run time: "portable", "sse2", "ssse3" or "avx2" on x86,
// "neon" on AArch64, "simd128" in a WebAssembly build with SIMD; the fastest this processor can run,
// or the one that the environment variable QUORBEL_IMPLEMENTATION names where the processor can run
// it. Chosen once, at the first reading or this call.
QUORBEL_API const char* quorbel_implementation_name(void);

#ifdef __cplusplus
}

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace quorbel {

enum class reading { lenient, standard, vinculum, spreadsheet };
// concise_1 to concise_4 are the forms 1 to 4 of a spreadsheet's ROMAN; its form 0 is standard.
enum class notation { standard, vinculum, concise_1, concise_2, concise_3, concise_4 };
enum class letter_case { upper, lower };
// The characters a numeral is written in: the letters; Unicode's Number Forms, each letter as its
// character (ⅯⅭⅯⅩⅭⅣ; ⅿⅽⅿⅹⅽⅳ in small letters) and in the vinculum notation V̅ X̅ L̅ C̅ as ↁ ↂ ↇ ↈ, the other
// overlined letters as their character and the overline (Ⅰ̅ↁ for 4,000); or those with 1 to 12 as one
// character each (Ⅰ to Ⅻ). Each reads back with the number_forms option; its compatibility
// decomposition (NFKC) is the numeral in letters, but for ↁ ↂ ↇ ↈ, which have none. New in 1.6.
enum class lettering { letters, number_forms, whole_number_forms };

enum class numeral_errc { none = 0, invalid_character, not_standard, out_of_range, no_room };

// One short English sentence for `code`.
QUORBEL_API const char* error_message(numeral_errc code) noexcept;

// As quorbel_implementation_name.
QUORBEL_API const char* implementation_name() noexcept;

// read_numeral's answer. On success `value` is the numeral's value and `position` the length of the
// text. On an error `value` is 0 and `position` tells where:
//   invalid_character  the offset of the first byte that is not one of the fourteen letters (for the
//                      vinculum reading, nor an overline right after a letter);
//   not_standard       the length of the longest start of the text that some accepted numeral begins
//                      with: IIII at 3, IM at 1, IXL at 2, MCMXCIVI at 7, the empty text at 0.
// Whichever failure comes first from the left is the one given: IIIIZ is not_standard at 3, MZ is
// invalid_character at 1.
struct numeral_reading {
    std::int64_t value;
    numeral_errc error;
    std::size_t position;
    constexpr explicit operator bool() const noexcept { return error == numeral_errc::none; }
};

// Reads the whole of `text` as a numeral in the reading `how`; an unknown `how` is out_of_range. The
// lenient reading is as long as the text; the others end at 3,999 or 3,999,999. The lenient and
// spreadsheet readings take the empty text as 0.
constexpr numeral_reading read_numeral(std::string_view text, reading how = reading::lenient) noexcept;

// The lenient total of `text`, or nullopt when it holds a byte other than the fourteen letters (a zero
// byte in a view is such a byte). Inline, so that the answer is made in the caller's registers.
inline std::optional<std::int64_t> numeral_value(std::string_view text) noexcept;
inline std::optional<std::int64_t> numeral_value(const char* text) noexcept; // zero-terminated

// from_roman's answer, as std::from_chars gives it: `ptr` is one past the last byte read, or `first`
// when no numeral starts there.
struct parse_result {
    const char* ptr;
    numeral_errc error;
    constexpr explicit operator bool() const noexcept { return error == numeral_errc::none; }
};

// Reads the longest start of [first, last) that is a whole numeral of `how`, as std::from_chars reads
// digits. For the standard and vinculum readings, as far as the standard form takes the letters:
// "MCMXCIV, month" gives 1994 with `ptr` at the comma, IIII gives 3 after the third I, MCMXCIVI gives
// 1994 after 7 bytes. For the lenient reading, every letter up to the first byte that is not one. When
// no numeral starts at `first`, `error` is invalid_character (the first byte is no letter) or
// not_standard, `ptr` is `first` and `value` is left as it was.
constexpr parse_result from_roman(const char* first, const char* last, std::int64_t& value,
                                  reading how = reading::standard) noexcept;

// Unicode's own Roman numerals, as an option of every reading: read_numeral(text, how, number_forms).
// Each of U+2160 to U+217F stands for the letters of its compatibility decomposition (Ⅻ is XII, ⅳ is
// iv), and ↀ for M, so that ⅯⅭⅯⅩⅭⅣ, Ⅿⅽⅿⅹⅽⅳ, MCMXCⅣ and Ⅻ read as their letters do, with the same
// rules and errors. ↁ ↂ ↇ ↈ (5,000 to 100,000) stand for V̅ X̅ L̅ C̅ in the vinculum reading, and are out of
// every other's notation (not_standard at that character); ↅ, ↆ and the reversed Ↄ ↄ are no numeral's
// (invalid_character). A fault inside a character is at the character's first byte; from_roman ends
// between two characters (IⅣ reads as I). Without the option a Number Forms character is one no
// reading takes, as before. New in 1.6.
struct number_forms_t {
    explicit constexpr number_forms_t() = default;
};
inline constexpr number_forms_t number_forms{};
constexpr numeral_reading read_numeral(std::string_view text, reading how, number_forms_t) noexcept;
constexpr parse_result from_roman(const char* first, const char* last, std::int64_t& value, reading how,
                                  number_forms_t) noexcept;

// to_roman's answer when it writes into a buffer: `ptr` is one past the last byte written; on an error
// nothing is written and `ptr` is `first`.
struct roman_result {
    char* ptr;
    numeral_errc error;
    constexpr explicit operator bool() const noexcept { return error == numeral_errc::none; }
};

// Bounds every numeral that to_roman writes.
inline constexpr std::size_t max_numeral_bytes = QUORBEL_MAX_NUMERAL_BYTES;

// Writes `value` into [first, last) as std::to_chars would: no terminator, and `ptr` one past the last
// byte. The standard notation and the concise forms cover 1 to 3,999; the vinculum notation 1 to
// 3,999,999, with the thousands overlined from 4,000 on. There is no zero numeral. out_of_range for a value
// outside the notation, or an unknown `how` or `letters`; no_room when the buffer is too small.
constexpr roman_result to_roman(char* first, char* last, std::int64_t value,
                                notation how = notation::standard,
                                letter_case letters = letter_case::upper) noexcept;
// The standard notation in the case given.
constexpr roman_result to_roman(char* first, char* last, std::int64_t value, letter_case letters) noexcept;

// A numeral as a value, in a fixed array of its own: quorbel::to_roman(1994).view() == "MCMXCIV".
struct roman_numeral {
    char letters[max_numeral_bytes + 1] = {}; // zero-terminated
    std::size_t length = 0;
    numeral_errc error = numeral_errc::none;

    constexpr std::string_view view() const noexcept { return {letters, length}; }
    constexpr const char* c_str() const noexcept { return letters; }
    constexpr std::size_t size() const noexcept { return length; }
    constexpr explicit operator bool() const noexcept { return error == numeral_errc::none; }
};

// `value` as a numeral; on an error, the error and an empty numeral.
constexpr roman_numeral to_roman(std::int64_t value, notation how = notation::standard,
                                 letter_case letters = letter_case::upper) noexcept;

// The same in the characters of `forms` (see lettering); out_of_range for an unknown one.
constexpr roman_result to_roman(char* first, char* last, std::int64_t value, notation how,
                                letter_case letters, lettering forms) noexcept;
constexpr roman_numeral to_roman(std::int64_t value, notation how, letter_case letters,
                                 lettering forms) noexcept;

// How many bytes to_roman writes for `value`; 0 outside the notation's range.
constexpr std::size_t roman_length(std::int64_t value, notation how = notation::standard) noexcept;

// What find_numeral looks for: numerals that read whole in `how`; with `capitals_only`, only those
// written all in capitals; with `skip_single_letters`, only those of two letters or more; with
// `number_forms` (new in 1.6), also those written in Unicode's Number Forms or mixed with letters
// (Chapter Ⅻ, ⅹⅳ), read as read_numeral reads them with number_forms, a character counting as its
// letters (Ⅻ is three; ↀ to ↈ are capitals).
struct find_options {
    reading how = reading::standard;
    bool capitals_only = false;
    bool skip_single_letters = false;
    bool number_forms = false;
};

// A numeral found in a text: its offset, its length in bytes and its value. When none was found,
// `offset` is the text's size and `length` 0.
struct found_numeral {
    std::size_t offset;
    std::size_t length;
    std::int64_t value;
    constexpr explicit operator bool() const noexcept { return length != 0; }
};

// The first numeral in `text` that starts at or after `from`. A numeral here is a maximal run of the
// fourteen letters (in the vinculum reading, of letters and their overlines) with no word character
// right before or after it, that reads whole in `options.how`. A word character is an ASCII letter or
// digit, `_`, a letter, mark or number of Unicode (General Category L, M or N) in UTF-8, or a byte of no
// well-formed UTF-8 character; punctuation, symbols and spaces end words. In "Louis XIV’s mix of vi
// and civil I, “IX”, café XÍV" it finds XIV, mix, vi, I and IX; not civil (not standard), nor XÍV (a
// combining mark belongs to its word). Changed in 1.3: every byte from 0x80 up was a word byte.
constexpr found_numeral find_numeral(std::string_view text, std::size_t from = 0,
                                     find_options options = {}) noexcept;

// The numerals of `text`, for a range for loop: for (quorbel::found_numeral n : numerals_in(text)).
class numeral_range;
constexpr numeral_range numerals_in(std::string_view text, find_options options = {}) noexcept;

// quorbel 1.1's reference reading of a zero-terminated text, one letter at a time.
[[deprecated("use numeral_value")]] inline std::optional<std::int64_t>
numeral_value_bytewise(const char* text) noexcept;

} // namespace quorbel

// The bodies, in the order they build on each other.
// clang-format off
#include <quorbel/detail/letters.h>   // IWYU pragma: export
#include <quorbel/detail/lenient.h>   // IWYU pragma: export
#include <quorbel/detail/standard.h>  // IWYU pragma: export
#include <quorbel/detail/vinculum.h>  // IWYU pragma: export
#include <quorbel/detail/spreadsheet.h> // IWYU pragma: export
#include <quorbel/detail/write.h>     // IWYU pragma: export
#include <quorbel/detail/number_forms.h> // IWYU pragma: export
#include <quorbel/detail/find.h>      // IWYU pragma: export
#include <quorbel/detail/functions.h> // IWYU pragma: export
// clang-format on

#endif // __cplusplus

#endif
