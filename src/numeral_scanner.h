// Reading of one Roman numeral as plain arithmetic, for C++ and, through one function, for C.
#ifndef QUORBEL_NUMERAL_SCANNER_H
#define QUORBEL_NUMERAL_SCANNER_H

#include <stdint.h>

#ifdef __cplusplus
#include <cstdint>
#include <optional>

namespace quorbel {

// Total of the zero-terminated `text`, or nullopt when it holds a character other than the letters
// M D C L X V I in either case. Each letter adds its value (1000 500 100 50 10 5 1), except that the six
// pairs CM CD XC XL IX IV, found greedily from the left, add 900 400 90 40 9 4 instead. Nothing else is
// checked: IIII is 4, IM is 1001, IXL is 59, CMC is 1000, and the empty text is 0.
std::optional<std::int64_t> numeral_value(const char* text) noexcept;

// The same answer, read one letter at a time: the plain reference for numeral_value.
std::optional<std::int64_t> numeral_value_bytewise(const char* text) noexcept;

} // namespace quorbel

extern "C" {
#endif

// numeral_value for C: stores the total of `text` in `*total` and returns 0, or returns -1 and
// leaves `*total` as it was when the text holds a character outside the seven letters.
int quorbel_numeral_value(const char* text, int64_t* total);

#ifdef __cplusplus
}
#endif

#endif
