// SPDX-License-Identifier: MIT
// Texts in heap blocks of exactly their size, so that AddressSanitizer and valgrind see a read past
// them.
#ifndef QUORBEL_TEST_BUFFERS_H
#define QUORBEL_TEST_BUFFERS_H

#include <cstring>
#include <memory>
#include <string_view>

#include "quorbel_test/texts.h" // IWYU pragma: export

namespace quorbel_test {

// A copy of `text` in a block of exactly its size: no terminator.
inline std::unique_ptr<char[]> exact_view(std::string_view text)
{
    auto copy = std::make_unique<char[]>(text.size());
    if (!text.empty()) {
        std::memcpy(copy.get(), text.data(), text.size());
    }
    return copy;
}

// A copy of `text` and its terminator in a block of exactly that size.
inline std::unique_ptr<char[]> exact_zero_terminated(std::string_view text)
{
    auto copy = std::make_unique<char[]>(text.size() + 1);
    if (!text.empty()) {
        std::memcpy(copy.get(), text.data(), text.size());
    }
    copy[text.size()] = '\0';
    return copy;
}

} // namespace quorbel_test

#endif
