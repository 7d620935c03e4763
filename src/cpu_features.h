// SPDX-License-Identifier: MIT
// What the processor offers that the x86 kernels need, asked once for all.
#ifndef QUORBEL_CPU_FEATURES_H
#define QUORBEL_CPU_FEATURES_H

namespace quorbel::detail {

enum cpu_feature : int { cpu_ssse3 = 1, cpu_avx2 = 2, cpu_sse2 = 4 };

// Whether the processor, and the system for its wide registers, has `feature`. False off x86.
bool cpu_has(cpu_feature feature) noexcept;

} // namespace quorbel::detail

#endif
