# SPDX-License-Identifier: MIT
# Prints 100,000 standard Roman numerals, 1 to 3999 over and over, one a line: the load of the
# command benchmarks, written here so that nothing of quorbel's makes it.
BEGIN {
  split("1000 900 500 400 100 90 50 40 10 9 5 4 1", value, " ")
  split("M CM D CD C XC L XL X IX V IV I", letters, " ")
  for (i = 0; i < 100000; i++) {
    n = i % 3999 + 1
    roman = ""
    for (k = 1; k <= 13; k++) {
      while (n >= value[k]) { roman = roman letters[k]; n -= value[k] }
    }
    print roman
  }
}
