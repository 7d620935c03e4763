// SPDX-License-Identifier: MIT
// The NEON kernel, for every AArch64 processor (NEON is part of its base): the 16-byte readings of
// src/generic/ over ARM's 16-byte vector, whose look-ups by a byte's low four bits are tbl.
#include "../implementation.h"

#if QUORBEL_FAMILY_ARM64 // the whole file: nothing of it is built for another processor

#include <arm_neon.h>

#include <cstdint>
#include <cstring>

#include "../find_blocks.h"
#include "../generic/letter_nibbles.h"

namespace quorbel::detail::arm::neon {
#include "vector16.h"

#include "../generic/letters16.h"

#include "../generic/kernel16.h"
} // namespace quorbel::detail::arm::neon

const quorbel::detail::implementation quorbel::detail::neon_implementation = {"neon",
                                                                              0,
                                                                              arm::neon::read_lenient,
                                                                              arm::neon::lenient_total,
                                                                              arm::neon::read_standard,
                                                                              arm::neon::find_numerals};

#endif // QUORBEL_FAMILY_ARM64
