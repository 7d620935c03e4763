// SPDX-License-Identifier: MIT
// numeral_value, its C entry point, and each block path this processor can run, must give exactly
// the bytewise reading's answer on any text. The input is cut at its first zero byte and placed in a buffer
// of exactly its size, so that AddressSanitizer sees any read past the terminator.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "numeral_blocks.h"
#include <quorbel/quorbel.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto* bytes = reinterpret_cast<const char*>(data);
    const std::size_t length = strnlen(bytes, size);
    const auto text = std::make_unique<char[]>(length + 1);
    std::memcpy(text.get(), bytes, length);

    using quorbel::detail::BlockPath;
    const auto expected = quorbel::numeral_value_bytewise(text.get());
    if (quorbel::numeral_value(text.get()) != expected) {
        __builtin_trap();
    }
    std::int64_t total = -1;
    const int status = quorbel_numeral_value(text.get(), &total);
    if (status != (expected ? 0 : -1) || (expected && total != *expected) || (!expected && total != -1)) {
        __builtin_trap();
    }
    for (const BlockPath path : {BlockPath::plain, BlockPath::sse2, BlockPath::avx2}) {
        if (quorbel::detail::block_path_available(path) &&
            quorbel::detail::numeral_value_by_blocks(text.get(), path) != expected) {
            __builtin_trap();
        }
    }
    return 0;
}
