// SPDX-License-Identifier: MIT
// The SIMD128 kernel, for WebAssembly built with SIMD (clang's -msimd128): the 16-byte readings of
// src/generic/ over WebAssembly's 16-byte vector, whose look-ups by a byte's low four bits are swizzle.
// A WebAssembly host cannot be asked what it runs: a module with SIMD instructions loads only where
// SIMD is, so the build chooses, and a build with SIMD runs this kernel.
#include "../implementation.h"

#if QUORBEL_FAMILY_WASM_SIMD128 // the whole file: nothing of it is built for another processor

#include <wasm_simd128.h>

#include <cstdint>
#include <cstring>
#include <utility>

#include "../find_blocks.h"
#include "../generic/letter_nibbles.h"

namespace quorbel::detail::wasm::simd128 {
#include "vector16.h"

#include "../generic/letters16.h"

#include "../generic/kernel16.h"
} // namespace quorbel::detail::wasm::simd128

const quorbel::detail::implementation quorbel::detail::simd128_implementation = {
    "simd128",
    0,
    wasm::simd128::read_lenient,
    wasm::simd128::lenient_total,
    wasm::simd128::read_standard,
    wasm::simd128::find_numerals};

#endif // QUORBEL_FAMILY_WASM_SIMD128
