// SPDX-License-Identifier: MIT
// <windows.h> as the command takes it: without the rarely used parts, and without the min and max
// macros, which would stand in for std::min and std::max.
#ifndef QUORBEL_WINDOWS_HEADERS_H
#define QUORBEL_WINDOWS_HEADERS_H

#if defined(_WIN32)
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

#endif
