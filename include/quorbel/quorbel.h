// SPDX-License-Identifier: MIT
// quorbel: Roman numerals read and written, for C and C++.
//
// Three readings of a text:
//   lenient   plain arithmetic, the quorbel command's own: every letter adds its value, except the six
//             subtractive pairs CM CD XC XL IX IV found greedily from the left. IIII is 4, IM is 1001,
//             the empty text is 0. Unbounded, with a 64-bit total.
//   standard  exactly the numerals that to_roman writes for 1 to 3,999 (XIV, MCMXCIV); IIII, IM, VX,
//             IXL, CMC, MMMM and the empty text are refused.
//   vinculum  the standard numerals, and 4,000 to 3,999,999 written with an overline (U+0305, UTF-8
//             CC 85) after each letter of the thousands: 4,000 is I̅V̅, 1,994,000 is M̅C̅M̅X̅C̅I̅V̅.
// Capital and small letters are the same letter everywhere, each on its own.
//
// The C++ interface needs C++20; the two functions of quorbel 1.0 (numeral_value on a zero-terminated
// text, and quorbel_numeral_value) need only C++17 or C.
#ifndef QUORBEL_QUORBEL_H
#define QUORBEL_QUORBEL_H

#include <stddef.h>
#include <stdint.h>

// Marks what a shared libquorbel exports; everything else in it is hidden.
#if defined(__GNUC__) || defined(__clang__)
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

// The readings, for quorbel_read_numeral's `how`.
enum { QUORBEL_READ_LENIENT = 0, QUORBEL_READ_STANDARD = 1, QUORBEL_READ_VINCULUM = 2 };

// Flags for quorbel_to_roman, to be or-ed: overlined thousands from 4,000 on, and small letters.
enum { QUORBEL_WRITE_VINCULUM = 1, QUORBEL_WRITE_LOWER_CASE = 2 };

// The longest numeral quorbel_to_roman writes, terminator not included (M̅M̅M̅D̅C̅C̅C̅L̅X̅X̅X̅V̅I̅I̅I̅DCCCLXXXVIII
// for 3,888,888 is 57 bytes).
#define QUORBEL_MAX_NUMERAL_BYTES 64

// The lenient total of the zero-terminated `text`: stores it in `*total` and returns 0, or returns -1
// and leaves `*total` as it was when the text holds a character outside the seven letters.
QUORBEL_API int quorbel_numeral_value(const char* text, int64_t* total);

// Reads the `length` bytes at `text` (no terminator needed; a zero byte among them is an invalid
// character) in the reading `how`. On QUORBEL_OK stores the value in `*value` and `length` in
// `*position`; on an error stores 0 and where it was found (see quorbel::read_numeral). Either pointer
// may be null.
QUORBEL_API quorbel_errc quorbel_read_numeral(const char* text, size_t length, int how, int64_t* value,
                                              size_t* position);

// Writes `value` as a numeral into `buffer`, which holds `size` bytes, followed by a terminator when
// there is room for one, and stores the numeral's length (terminator not counted) in `*length`.
// On QUORBEL_NO_ROOM it writes nothing and stores the length the numeral needs; on
// QUORBEL_OUT_OF_RANGE it writes nothing and stores 0. `length` may be null.
QUORBEL_API quorbel_errc quorbel_to_roman(int64_t value, int flags, char* buffer, size_t size,
                                          size_t* length);

// One short English sentence for `code`.
QUORBEL_API const char* quorbel_error_message(quorbel_errc code);

#ifdef __cplusplus
}

#include <cstdint>
#include <optional>

namespace quorbel {

namespace detail {
// The reading behind numeral_value: the total, or no_total.
inline constexpr std::int64_t no_total = -1;
QUORBEL_API std::int64_t lenient_total(const char* text) noexcept;
} // namespace detail

// The lenient total of the zero-terminated `text`, or nullopt when it holds a character other than
// the letters M D C L X V I in either case. Inline, so that the answer is made in the caller's
// registers rather than in memory.
inline std::optional<std::int64_t> numeral_value(const char* text) noexcept
{
    const std::int64_t total = detail::lenient_total(text);
    if (total == detail::no_total) {
        return std::nullopt;
    }
    return total;
}

// The same answer, read one letter at a time: the plain reference for numeral_value.
QUORBEL_API std::optional<std::int64_t> numeral_value_bytewise(const char* text) noexcept;

} // namespace quorbel

#if __cplusplus >= 202002L
#include <cstddef>
#include <string_view>
#include <type_traits>

namespace quorbel {

enum class reading { lenient, standard, vinculum };

enum class numeral_errc { none = 0, invalid_character, not_standard, out_of_range, no_room };

// On success `value` is the numeral's value and `position` the length of the text. On an error `value`
// is 0 and `position` tells where:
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
};

enum class letter_case { upper, lower };
enum class notation { standard, vinculum };

// `ptr` is one past the last byte written; on an error nothing is written and `ptr` is `first`.
struct roman_result {
    char* ptr;
    numeral_errc error;
};

// Bounds every numeral that to_roman writes.
inline constexpr std::size_t max_numeral_bytes = QUORBEL_MAX_NUMERAL_BYTES;

// One short English sentence for `code`.
QUORBEL_API const char* error_message(numeral_errc code) noexcept;

namespace detail {

// Letters by rising value, so that the partners of a letter that opens a pair (I, X, C: the even
// indexes) are the next two: I (0) pairs with V (1) and X (2).
enum : int { letter_i, letter_v, letter_x, letter_l, letter_c, letter_d, letter_m, no_letter = -1 };

inline constexpr std::int64_t letter_values[] = {1, 5, 10, 50, 100, 500, 1000};
inline constexpr char capitals[] = "IVXLCDM";
inline constexpr char overline_first = static_cast<char>(0xCC); // U+0305 in UTF-8
inline constexpr char overline_second = static_cast<char>(0x85);

constexpr int letter_of_byte(unsigned byte) noexcept
{
    // Setting bit 5 gives a capital and its small letter one code, and no other byte lands on a letter.
    switch (byte | 0x20U) {
    case 'i': return letter_i;
    case 'v': return letter_v;
    case 'x': return letter_x;
    case 'l': return letter_l;
    case 'c': return letter_c;
    case 'd': return letter_d;
    case 'm': return letter_m;
    default: return no_letter;
    }
}

// The letter of each byte, looked up rather than switched on: no branch to mispredict.
struct letter_table {
    signed char of[256];
};

inline constexpr letter_table letters_by_byte = [] {
    letter_table table{};
    for (unsigned byte = 0; byte < 256; ++byte) {
        table.of[byte] = static_cast<signed char>(letter_of_byte(byte));
    }
    return table;
}();

constexpr int letter_index(char byte) noexcept
{
    return letters_by_byte.of[static_cast<unsigned char>(byte)];
}

// The lenient reading one letter at a time: the constant-expression path, the short texts' path, and
// the tail of the block scan.
constexpr numeral_reading read_lenient_bytewise(std::string_view text) noexcept
{
    std::int64_t total = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const int letter = letter_index(text[at]);
        if (letter == no_letter) {
            return {0, numeral_errc::invalid_character, at};
        }
        if (letter % 2 == 0 && at + 1 < text.size()) {
            const int next = letter_index(text[at + 1]);
            if (next == letter + 1 || next == letter + 2) {
                total += letter_values[next] - letter_values[letter];
                ++at;
                continue;
            }
        }
        total += letter_values[letter];
    }
    return {total, numeral_errc::none, text.size()};
}

// The lenient reading at run time: 64 bytes at a time for long texts.
QUORBEL_API numeral_reading read_lenient(const char* text, std::size_t length) noexcept;

// The standard form as a machine over letters. A numeral is its decimal places from the highest down,
// each place written with its own one, five and ten letters (I V X for the units, X L C for the tens,
// C D M for the hundreds, M alone for the thousands) in one of the patterns of the digits 1 to 9:
// I II III IV V VI VII VIII IX. The state is the place being written and how far into its pattern.
// Every state but the first is a whole numeral, so a text is refused exactly where a letter has no way
// on, and every start of a standard numeral is taken without a refusal.
enum : unsigned char { in_ones1, in_ones2, in_ones3, in_five, in_five1, in_five2, in_five3, in_closed, dead };

// Where a place's pattern goes on a letter in the role of its one, its five or its ten.
inline constexpr unsigned char pattern_step[3][8] = {
    // I1        I2        I3    V         V1        V2        V3    IV/IX
    {in_ones2, in_ones3, dead, in_five1, in_five2, in_five3, dead, dead}, // one: I
    {in_closed, dead, dead, dead, dead, dead, dead, dead},                // five: IV
    {in_closed, dead, dead, dead, dead, dead, dead, dead},                // ten: IX
};

struct standard_state {
    int place = 4; // 3 thousands, 2 hundreds, 1 tens, 0 units; 4 before the first letter
    unsigned char within = in_closed;
};

// Moves `state` on by `letter`, or returns false when no standard numeral goes on that way.
constexpr bool standard_step(standard_state& state, int letter) noexcept
{
    const int role = letter - 2 * state.place; // 0 one, 1 five, 2 ten of the current place
    if (role >= 0 && role <= 2) {
        const unsigned char within = pattern_step[role][state.within];
        if (within == dead) {
            return false;
        }
        state.within = within;
        return true;
    }
    // Otherwise the letter opens a lower place as its one or its five: X opens the tens after CC.
    const int place = letter / 2;
    if (place >= state.place) {
        return false;
    }
    state.place = place;
    state.within = letter % 2 == 0 ? in_ones1 : in_five;
    return true;
}

// standard_step as a table, by state (place * 9 + how far into its pattern) and letter: one load a
// letter when reading.
inline constexpr int standard_states = 5 * 9;
inline constexpr unsigned char no_state = 0xFF;

struct standard_table {
    unsigned char next[standard_states][7];
};

constexpr unsigned char state_number(const standard_state& state) noexcept
{
    return static_cast<unsigned char>(9 * state.place + state.within);
}

inline constexpr standard_table standard_moves = [] {
    standard_table table{};
    for (int place = 0; place < 5; ++place) {
        for (unsigned char within = 0; within < 9; ++within) {
            for (int letter = 0; letter < 7; ++letter) {
                standard_state state{place, within};
                const bool moved = within != dead && standard_step(state, letter);
                table.next[9 * place + within][letter] = moved ? state_number(state) : no_state;
            }
        }
    }
    return table;
}();

inline constexpr unsigned char first_state = 9 * 4 + in_closed;     // before any letter
inline constexpr unsigned char after_thousands = 9 * 3 + in_closed; // a place of thousands written

// One part of a numeral: its state, its value, and its previous letter, which subtracts when a larger
// one follows it (in a standard numeral only the six pairs do that).
struct numeral_part {
    unsigned char state = first_state;
    std::int64_t value = 0;
    int previous = letter_m + 1;

    constexpr bool step(int letter) noexcept
    {
        const unsigned char next = standard_moves.next[state][letter];
        if (next == no_state) {
            return false;
        }
        state = next;
        value += letter_values[letter] - (previous < letter ? 2 * letter_values[previous] : 0);
        previous = letter;
        return true;
    }
};

// The standard reading alone: one part, no overlines.
constexpr numeral_reading read_standard(std::string_view text) noexcept
{
    numeral_part numeral;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const int letter = letter_index(text[at]);
        if (letter == no_letter) {
            return {0, numeral_errc::invalid_character, at};
        }
        if (!numeral.step(letter)) {
            return {0, numeral_errc::not_standard, at};
        }
    }
    if (text.empty()) {
        return {0, numeral_errc::not_standard, 0};
    }
    return {numeral.value, numeral_errc::none, text.size()};
}

// The standard reading at run time: short numerals in one go.
QUORBEL_API numeral_reading read_standard_at_run_time(const char* text, std::size_t length) noexcept;

// The vinculum reading: an overlined part of 4 to 3,999 thousands, then a plain part below 1,000; or a
// plain standard numeral alone.
constexpr numeral_reading read_vinculum(std::string_view text) noexcept
{
    numeral_part over;  // the thousands, each letter followed by an overline
    numeral_part plain; // the rest, or the whole numeral when nothing is overlined
    bool plain_begun = false;
    const auto refuse = [](std::size_t where) -> numeral_reading {
        return {0, numeral_errc::not_standard, where};
    };
    std::size_t at = 0;
    while (at < text.size()) {
        const int letter = letter_index(text[at]);
        if (letter == no_letter) {
            return {0, numeral_errc::invalid_character, at};
        }
        const bool overlined =
            text.size() - at >= 3 && text[at + 1] == overline_first && text[at + 2] == overline_second;
        // Both ways on are tried, since the letter alone already starts one or the other.
        // Plain letters follow only a finished overlined part: at least IV thousands.
        numeral_part plain_next = plain;
        const bool plain_ok = (over.value == 0 || over.value >= 4) && plain_next.step(letter);
        // I̅ may still become I̅V̅ or I̅X̅, but I̅I̅ and I̅I̅I̅ are written MM and MMM.
        numeral_part over_next = over;
        const bool over_ok =
            !plain_begun && over_next.step(letter) && over_next.value != 2 && over_next.value != 3;
        if (overlined) {
            if (!over_ok) {
                return refuse(plain_ok ? at + 1 : at);
            }
            over = over_next;
            // What follows the thousands is below a thousand: as if a thousands place had been written.
            plain.state = after_thousands;
            at += 3;
        } else {
            if (!plain_ok && !over_ok) {
                return refuse(at);
            }
            if (!plain_ok) {
                // The letter alone still starts an overlined letter, but what follows it is no overline:
                // the end of the text, a letter, or a byte that is not even a well-placed overline.
                const bool invalid = at + 1 < text.size() && letter_index(text[at + 1]) == no_letter;
                return {0, invalid ? numeral_errc::invalid_character : numeral_errc::not_standard, at + 1};
            }
            plain = plain_next;
            plain_begun = true;
            at += 1;
        }
    }
    if (!plain_begun && over.value < 4) {
        return refuse(text.size()); // empty, or I̅ without its V̅ or X̅
    }
    return {1000 * over.value + plain.value, numeral_errc::none, text.size()};
}

// The letters of each digit of a place, as the place's one (0), five (1) and ten (2).
inline constexpr std::string_view digit_roles[10] = {"",  "0",  "00",  "000",  "01",
                                                     "1", "10", "100", "1000", "02"};

inline constexpr unsigned char digit_bytes[10] = {0, 1, 2, 3, 2, 1, 2, 3, 4, 2};

// The four decimal digits of `number` (below 10,000), thousands first: constant divisors only.
struct decimal_digits {
    int of[4];
};

constexpr decimal_digits digits_of(std::int64_t number) noexcept
{
    const int n = static_cast<int>(number);
    return {{n / 1000, n / 100 % 10, n / 10 % 10, n % 10}};
}

constexpr std::size_t bytes_of(const decimal_digits& digits, std::size_t per_letter) noexcept
{
    return per_letter * (digit_bytes[digits.of[0]] + digit_bytes[digits.of[1]] + digit_bytes[digits.of[2]] +
                         digit_bytes[digits.of[3]]);
}

// Writes `digits`, each letter followed by an overline when `overlined`; returns one past the end.
constexpr char* write_digits(const decimal_digits& digits, bool overlined, char case_bit, char* out) noexcept
{
    for (int place = 3; place >= 0; --place) {
        for (const char role : digit_roles[digits.of[3 - place]]) {
            *out++ = static_cast<char>(capitals[2 * place + (role - '0')] | case_bit);
            if (overlined) {
                *out++ = overline_first;
                *out++ = overline_second;
            }
        }
    }
    return out;
}

} // namespace detail

// The lenient total of `text`, or nullopt when it holds a byte other than the fourteen letters; a zero
// byte in the view is such a byte. Inline for the same reason as numeral_value on a zero-terminated text.
inline std::optional<std::int64_t> numeral_value(std::string_view text) noexcept
{
    const numeral_reading reading = detail::read_lenient(text.data(), text.size());
    if (reading.error != numeral_errc::none) {
        return std::nullopt;
    }
    return reading.value;
}

// Reads `text` as a numeral in the reading `how` (see numeral_reading for the errors). The lenient
// reading is as long as the text; the others end at 3,999 or 3,999,999.
constexpr numeral_reading read_numeral(std::string_view text, reading how = reading::lenient) noexcept
{
    switch (how) {
    case reading::lenient:
        if (std::is_constant_evaluated()) {
            return detail::read_lenient_bytewise(text);
        }
        return detail::read_lenient(text.data(), text.size());
    case reading::standard:
        if (std::is_constant_evaluated()) {
            return detail::read_standard(text);
        }
        return detail::read_standard_at_run_time(text.data(), text.size());
    case reading::vinculum: return detail::read_vinculum(text);
    }
    return {0, numeral_errc::out_of_range, 0};
}

// Writes `value` into [first, last) as std::to_chars would: no terminator, and `ptr` one past the last
// byte. The standard notation covers 1 to 3,999; the vinculum notation 1 to 3,999,999, with the
// thousands overlined from 4,000 on. There is no zero numeral. (`last` is a char*, as std::to_chars's is.)
// NOLINTNEXTLINE(readability-non-const-parameter)
constexpr roman_result to_roman(char* first, char* last, std::int64_t value,
                                notation how = notation::standard,
                                letter_case letters = letter_case::upper) noexcept
{
    const std::int64_t highest = how == notation::vinculum ? 3999999 : 3999;
    if (value < 1 || value > highest) {
        return {first, numeral_errc::out_of_range};
    }
    const char case_bit = letters == letter_case::lower ? 0x20 : 0;
    // From 4,000 on (vinculum only) the thousands are written overlined, and then the rest plainly.
    const bool overlined = value >= 4000;
    const detail::decimal_digits thousands = detail::digits_of(overlined ? value / 1000 : 0);
    const detail::decimal_digits rest = detail::digits_of(overlined ? value % 1000 : value);
    if (std::size_t(last - first) < detail::bytes_of(thousands, 3) + detail::bytes_of(rest, 1)) {
        return {first, numeral_errc::no_room};
    }
    char* out = detail::write_digits(thousands, true, case_bit, first);
    out = detail::write_digits(rest, false, case_bit, out);
    return {out, numeral_errc::none};
}

} // namespace quorbel

#endif // C++20
#endif // __cplusplus

#endif
