// SPDX-License-Identifier: MIT
// The tests' own Roman numerals, written apart from the engine: a numeral as the standard rules write
// it, each reading's answer for a whole text, and numerals in prose as a Unicode RegExp finds them.
export const LETTERS = 'MDCLXVImdclxvi';
export const OVERLINE = '\u0305';

const PLACES = [
  ['', 'M', 'MM', 'MMM'],
  ['', 'C', 'CC', 'CCC', 'CD', 'D', 'DC', 'DCC', 'DCCC', 'CM'],
  ['', 'X', 'XX', 'XXX', 'XL', 'L', 'LX', 'LXX', 'LXXX', 'XC'],
  ['', 'I', 'II', 'III', 'IV', 'V', 'VI', 'VII', 'VIII', 'IX'],
];

/** The standard numeral of 1 to 3999, by its places. */
export function standardNumeral(value) {
  const digits = String(value).padStart(4, '0');
  return [...digits].map((digit, place) => PLACES[place][Number(digit)]).join('');
}

/** The vinculum's numeral of 1 to 3,999,999: past 3,999 the thousands overlined, then the rest. */
export function vinculumNumeral(value) {
  if (value < 4000) {
    return standardNumeral(value);
  }
  const thousands = [...standardNumeral(Math.floor(value / 1000))].map((letter) => letter + OVERLINE).join('');
  const rest = value % 1000;
  return thousands + (rest === 0 ? '' : standardNumeral(rest));
}

export const STANDARD = new Map();
const PREFIXES = new Set();
for (let value = 1; value <= 3999; ++value) {
  const numeral = standardNumeral(value);
  STANDARD.set(numeral, value);
  for (let length = 0; length <= numeral.length; ++length) {
    PREFIXES.add(numeral.slice(0, length));
  }
}

/**
 * The standard reading of a whole text: { value } or { code, index }. The first fault from the left
 * is told: a character that is no letter, or the end of the longest start that a numeral begins with.
 */
export function readStandard(text) {
  // Capitals of the ASCII letters alone: toUpperCase would make the dotless ı an I.
  const upper = text.replace(/[a-z]/g, (letter) => letter.toUpperCase());
  if (STANDARD.has(upper)) {
    return { value: STANDARD.get(upper) };
  }
  let firstInvalid = -1;
  for (let at = 0; at < text.length; ++at) {
    if (!LETTERS.includes(text[at])) {
      firstInvalid = at;
      break;
    }
  }
  let longest = 0;
  while (longest < upper.length && PREFIXES.has(upper.slice(0, longest + 1))) {
    ++longest;
  }
  return firstInvalid === longest ? { code: 'invalid_character', index: longest } : { code: 'not_standard', index: longest };
}

const VALUES = { M: 1000, D: 500, C: 100, L: 50, X: 10, V: 5, I: 1 };
const PAIRS = { CM: 900, CD: 400, XC: 90, XL: 40, IX: 9, IV: 4 };

/** The lenient total of letters: each pair that a smaller letter opens counts as one. */
export function lenientTotal(letters) {
  const upper = letters.toUpperCase();
  let total = 0;
  for (let at = 0; at < upper.length; ) {
    const pair = PAIRS[upper.slice(at, at + 2)];
    total += pair ?? VALUES[upper[at]];
    at += pair === undefined ? 1 : 2;
  }
  return total;
}

/** The vinculum reading's value of a word of letters and overlines, or undefined. */
export function vinculumValue(word) {
  const overlined = /^((?:[MDCLXVI]\u0305)+)([MDCLXVI]*)$/iu.exec(word);
  if (overlined === null) {
    return word.includes(OVERLINE) ? undefined : STANDARD.get(word.toUpperCase());
  }
  const thousands = STANDARD.get(overlined[1].replaceAll(OVERLINE, '').toUpperCase());
  const rest = overlined[2] === '' ? 0 : STANDARD.get(overlined[2].toUpperCase());
  if (thousands === undefined || thousands < 4 || rest === undefined || rest >= 1000) {
    return undefined;
  }
  return thousands * 1000 + rest;
}

// Unicode's Number Forms, U+2160 to U+2188: each read as its compatibility decomposition where that is
// letters; the rest by their numeric values in Unicode's data (ↀ 1,000 is M; 5,000 to 100,000 the
// vinculum's overlined letters); any other is no numeral's.
const FORMS = '\u2160-\u2188';
const LARGE = { '\u2181': 'V', '\u2182': 'X', '\u2187': 'L', '\u2188': 'C' };
function formsAsLetters(word, reading) {
  let letters = '';
  for (const character of word) {
    const decomposed = character.normalize('NFKC');
    if (/^[MDCLXVImdclxvi]+$/.test(decomposed)) {
      letters += decomposed;
    } else if (character === '\u2180') {
      letters += 'M';
    } else if (LARGE[character] !== undefined && reading === 'vinculum') {
      letters += LARGE[character] + OVERLINE;
    } else if (character === OVERLINE) {
      letters += character;
    } else {
      return undefined;
    }
  }
  return letters;
}

// A word character is a letter, mark or number of any script, or the underscore.
const WORD = '[\\p{L}\\p{M}\\p{N}_]';
const RUNS = {
  plain: new RegExp(`(?<!${WORD})[${LETTERS}]+(?!${WORD})`, 'gu'),
  vinculum: new RegExp(`(?<!${WORD})(?:[${LETTERS}]${OVERLINE}?)+(?!${WORD})`, 'gu'),
};
const FORM_RUNS = {
  plain: new RegExp(`(?<!${WORD})[${LETTERS}${FORMS}]+(?!${WORD})`, 'gu'),
  vinculum: new RegExp(`(?<!${WORD})(?:[${LETTERS}${FORMS}]${OVERLINE}?)+(?!${WORD})`, 'gu'),
};
const READINGS = {
  standard: (word) => STANDARD.get(word.toUpperCase()),
  lenient: lenientTotal,
  vinculum: vinculumValue,
};

/** The numerals of running text as findNumerals gives them, found by a RegExp. */
export function numeralsIn(text, { reading = 'standard', capitalsOnly = false, skipSingleLetters = false, numberForms = false } = {}) {
  const found = [];
  const runs = numberForms ? FORM_RUNS : RUNS;
  for (const match of text.matchAll(runs[reading === 'vinculum' ? 'vinculum' : 'plain'])) {
    const word = numberForms ? formsAsLetters(match[0], reading) : match[0];
    if (word === undefined) {
      continue;
    }
    const letters = word.replaceAll(OVERLINE, '');
    if ((capitalsOnly && letters !== letters.toUpperCase()) || (skipSingleLetters && letters.length < 2)) {
      continue;
    }
    const value = READINGS[reading](word);
    if (value) {
      found.push({ index: match.index, end: match.index + match[0].length, value });
    }
  }
  return found;
}

/** A random number generator that gives the same numbers for the same seed (mulberry32). */
export function randomFrom(seed) {
  let state = seed >>> 0;
  return () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let mixed = Math.imul(state ^ (state >>> 15), 1 | state);
    mixed = (mixed + Math.imul(mixed ^ (mixed >>> 7), 61 | mixed)) ^ mixed;
    return ((mixed ^ (mixed >>> 14)) >>> 0) / 4294967296;
  };
}
