// SPDX-License-Identifier: MIT
// The SSSE3 kernel: the 16-byte readings of src/generic/ over x86's 16-byte vector, whose look-ups by
// a byte's low four bits are pshufb.
#include "../implementation.h"

#if QUORBEL_FAMILY_X86 // the whole file: nothing of it is built for another processor

#include <tmmintrin.h>

#include <cstdint>
#include <cstring>

#include "../cpu_features.h"
#include "../find_blocks.h"
#include "../generic/letter_nibbles.h"
#include "constants16.h"

QUORBEL_TARGET_REGION("ssse3")
namespace quorbel::detail::x86::ssse3 {
#include "vector16.h"

#include "../generic/letters16.h"

#include "../generic/kernel16.h"
} // namespace quorbel::detail::x86::ssse3
QUORBEL_END_TARGET_REGION

const quorbel::detail::implementation quorbel::detail::ssse3_implementation = {"ssse3",
                                                                               cpu_ssse3,
                                                                               x86::ssse3::read_lenient,
                                                                               x86::ssse3::lenient_total,
                                                                               x86::ssse3::read_standard,
                                                                               x86::ssse3::find_numerals};

#endif // QUORBEL_FAMILY_X86
