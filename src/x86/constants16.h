// SPDX-License-Identifier: MIT
// 16 bytes alike that x86/vector16.h reads from memory rather than build (see splat there), shared by
// the x86 kernels and defined once, in constants16.cpp.
#ifndef QUORBEL_X86_CONSTANTS16_H
#define QUORBEL_X86_CONSTANTS16_H

#include "../compiler.h"

namespace quorbel::detail::x86 {

struct bytes_alike {
    alignas(16) char bytes[16];
};
QUORBEL_INTERNAL extern const bytes_alike case_bits;        // 0x20, which makes a letter small
QUORBEL_INTERNAL extern const bytes_alike start_slot_flips; // nibbles::start_slot_flip

} // namespace quorbel::detail::x86

#endif
