// SPDX-License-Identifier: MIT
// What the processor offers that the x86 kernels need, asked once for all.
#ifndef QUORBEL_CPU_FEATURES_H
#define QUORBEL_CPU_FEATURES_H

namespace quorbel::detail {

enum cpu_feature : int { cpu_ssse3 = 1, cpu_avx2 = 2, cpu_sse2 = 4 };

// The cpu_feature bits that the processor, and the system for its wide registers, has; 0 off x86.
int processor_features() noexcept;

} // namespace quorbel::detail

#endif
