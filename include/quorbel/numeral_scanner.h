// SPDX-License-Identifier: MIT
// The header of quorbel 1.0, kept for the programs that include it: everything is in quorbel.h.
#ifndef QUORBEL_NUMERAL_SCANNER_H
#define QUORBEL_NUMERAL_SCANNER_H

#include <quorbel/quorbel.h>

#endif
