// SPDX-License-Identifier: MIT
// quorbel for JavaScript: Roman numerals read, written and found by the quorbel engine, compiled to
// WebAssembly. The module is carried in this package (module.js holds its bytes) and needs nothing from
// its host, so it loads alike in Node.js, browsers and workers.
//
// Texts cross into the module's memory as UTF-8; what comes back counts bytes, which this file turns
// into UTF-16 code units, JavaScript's own indexes.
import { moduleBytes } from './module.js';

const { instance } = await WebAssembly.instantiate(moduleBytes());
const engine = instance.exports;
const memory = engine.memory;

// The three kinds of word of the C interface (QUORBEL_WORDS_*).
const READING = 0;
const NOTATION = 1;
const LETTER_CASE = 2;

const STANDARD = 1; // QUORBEL_READ_STANDARD, the default reading
const INVALID_CHARACTER = 1;
const WRITE_VINCULUM = 1;
const WRITE_LOWER_CASE = 2;
const READ_NUMBER_FORMS = 0x100;
const WRITE_NUMBER_FORMS = 64;
const WRITE_WHOLE_NUMBER_FORMS = 128;

// The reading that `given` asks for, with the Number Forms flag when it asks for them.
function readingOf(given, name) {
  const how = meaningOf(readings, options(given, name).reading, 'reading', STANDARD);
  return given?.numberForms ? how | READ_NUMBER_FORMS : how;
}

// toRoman's numberForms: true, a character a letter; 'whole', 1 to 12 as one character each.
function numberFormsFlags(forms) {
  if (forms === undefined || forms === false) {
    return 0;
  }
  if (forms === true || forms === 'whole') {
    return forms === true ? WRITE_NUMBER_FORMS : WRITE_WHOLE_NUMBER_FORMS;
  }
  throw new RangeError(`numberForms must be true, false or 'whole', not ${show(forms)}`);
}

// The area that the module's functions read a text from and write a numeral to, at `start`, with room
// for `capacity` bytes, and views of the memory. Only quorbel_js_area grows the memory, and a grown
// memory detaches the old buffer, so the views are made anew there alone.
let start = 0;
let capacity = 0;
let bytes = new Uint8Array(0);
let words32 = new Uint32Array(0);
function makeRoom(size) {
  start = engine.quorbel_js_area(size);
  if (start === 0) {
    throw new RangeError(`quorbel cannot hold a text of ${size} bytes in its memory`);
  }
  capacity = memory.buffer.byteLength - start;
  bytes = new Uint8Array(memory.buffer);
  words32 = new Uint32Array(memory.buffer);
}
makeRoom(1 << 16);

const encoder = new TextEncoder();
const decoder = new TextDecoder();

// The UTF-8 of `text` written at the area's start, with `spare` bytes free after it; its length in
// bytes. `lastAscii` tells whether it was ASCII, so that its bytes are its code units. A short ASCII
// text, as most numerals are, is copied by a loop: for a few letters that is several times faster
// than encodeInto, which copies a long one faster. A lone surrogate becomes U+FFFD, three bytes, as
// TextEncoder writes it.
let lastAscii = true;
function put(text, spare = 0) {
  const length = text.length;
  if (3 * length + spare > capacity) {
    makeRoom(3 * length + spare);
  }
  const view = bytes;
  if (length > 32) {
    // Every character past ASCII takes two bytes or more.
    const written = encoder.encodeInto(text, view.subarray(start, start + 3 * length)).written;
    lastAscii = written === length;
    return written;
  }
  let at = 0;
  for (; at < length; ++at) {
    const unit = text.charCodeAt(at);
    if (unit >= 0x80) {
      break;
    }
    view[start + at] = unit;
  }
  lastAscii = at === length;
  if (lastAscii) {
    return length;
  }
  return at + encoder.encodeInto(text.slice(at), view.subarray(start + at, start + 3 * length)).written;
}

// The UTF-16 code units that the UTF-8 bytes from `from` to `to` of the area stand for: one for each
// character but those of four bytes (beyond the BMP), which are two.
function unitsBetween(from, to) {
  const view = bytes;
  let units = 0;
  for (let at = start + from, end = start + to; at < end; ++at) {
    const byte = view[at];
    if ((byte & 0xc0) !== 0x80) {
      units += byte >= 0xf0 ? 2 : 1;
    }
  }
  return units;
}

// Each kind's words, as the C interface lists them, and what they mean.
function wordsOf(kind) {
  const meanings = new Map();
  for (let index = 0; ; ++index) {
    const at = engine.quorbel_word(kind, index);
    if (at === 0) {
      return meanings;
    }
    const word = decoder.decode(bytes.subarray(at, bytes.indexOf(0, at)));
    put(word);
    meanings.set(word, engine.quorbel_word_meaning(kind, start, word.length));
  }
}
const readings = wordsOf(READING);
const notations = wordsOf(NOTATION);
const letterCases = wordsOf(LETTER_CASE);

function listed(meanings) {
  return [...meanings.keys()].map((word) => `'${word}'`).join(', ');
}

function meaningOf(meanings, word, option, fallback) {
  if (word === undefined) {
    return fallback;
  }
  const meaning = typeof word === 'string' ? meanings.get(word) : undefined;
  if (meaning === undefined) {
    throw new RangeError(`${option} must be one of ${listed(meanings)}, not ${show(word)}`);
  }
  return meaning;
}

function show(value) {
  return typeof value === 'string' ? JSON.stringify(value) : String(value);
}

function options(given, name) {
  if (given === undefined || given === null) {
    return {};
  }
  if (typeof given !== 'object') {
    throw new TypeError(`${name}'s options must be an object, not ${show(given)}`);
  }
  return given;
}

function textOf(text, name) {
  if (typeof text !== 'string') {
    throw new TypeError(`${name} reads a string, not ${typeof text}`);
  }
  return text;
}

const readingWord = (how) => [...readings].find(([, meaning]) => meaning === (how & ~READ_NUMBER_FORMS))[0];

/** A text that is no numeral of the reading asked for. */
export class RomanNumeralError extends SyntaxError {
  constructor(message, code, index) {
    super(message);
    this.name = 'RomanNumeralError';
    /** 'invalid_character' or 'not_standard' */
    this.code = code;
    /** where, in UTF-16 code units */
    this.index = index;
  }
}

// The error for `text`, whose reading `how` failed with `code` at `index` (code units).
function refusal(text, how, code, index) {
  if (code === INVALID_CHARACTER) {
    const point = text.codePointAt(index);
    const character = String.fromCodePoint(point);
    return new RomanNumeralError(
      `${JSON.stringify(text)} is not a Roman numeral: ${JSON.stringify(character)} at ${index} is no numeral letter`,
      'invalid_character',
      index,
    );
  }
  const message =
    index < text.length
      ? `${JSON.stringify(text)} is not a ${readingWord(how)} numeral: its letters stop forming one at ${index}`
      : `${JSON.stringify(text)} is not a ${readingWord(how)} numeral: it ends before one is complete`;
  return new RomanNumeralError(message, 'not_standard', index);
}

// The error of a reading that failed: its answer (see quorbel_js.c) holds the code and the byte
// position.
function readAnswer(text, how, answer) {
  const failure = -1 - answer;
  const code = failure % 8;
  let position = (failure - code) / 8;
  let index = position;
  if (!lastAscii) {
    // The character that holds the byte, from its first byte.
    while (position > 0 && (bytes[start + position] & 0xc0) === 0x80) {
      --position;
    }
    index = unitsBetween(0, position);
  }
  return refusal(text, how, code, index);
}

/**
 * The value of the numeral `text`, read whole in `reading` ('standard' by default, 'lenient',
 * 'vinculum' or 'spreadsheet'); throws RomanNumeralError where it is none.
 */
export function fromRoman(text, readOptions) {
  const how = readOptions === undefined ? STANDARD : readingOf(readOptions, 'fromRoman');
  const answer = engine.quorbel_js_read(put(textOf(text, 'fromRoman')), how);
  if (answer >= 0) {
    return answer;
  }
  throw readAnswer(text, how, answer);
}

/** Whether `text` is a whole numeral of the reading (as fromRoman would read it). */
export function isRoman(text, readOptions) {
  const how = readOptions === undefined ? STANDARD : readingOf(readOptions, 'isRoman');
  return engine.quorbel_js_read(put(textOf(text, 'isRoman')), how) >= 0;
}

/**
 * The numeral that starts at `start` (0 by default) of `text`, read as far as the reading takes it:
 * `{ value, end }`, `end` being the index after its last letter. Throws RomanNumeralError where none
 * starts there.
 */
export function parseRoman(text, parseOptions) {
  const given = options(parseOptions, 'parseRoman');
  const how = readingOf(given, 'parseRoman');
  textOf(text, 'parseRoman');
  const from = given.start ?? 0;
  if (!Number.isInteger(from) || from < 0 || from > text.length) {
    throw new RangeError(`start must be an index of the text, 0 to ${text.length}, not ${show(from)}`);
  }
  const rest = from === 0 ? text : text.slice(from);
  const length = put(rest);
  const answer = engine.quorbel_js_parse(length, how);
  if (answer < 0) {
    const code = (-1 - answer) % 8;
    throw refusal(text, how, code, from);
  }
  const consumed = engine.quorbel_js_consumed();
  return { value: answer, end: from + (lastAscii ? consumed : unitsBetween(0, consumed)) };
}

// The largest value each notation writes.
const largest = new Map([[WRITE_VINCULUM, 3999999]]);

// The numeral that the module has written at the area's start, `length` bytes. The notations but the
// vinculum write ASCII, one code unit a byte, which fromCharCode takes as arguments: for a numeral
// of a few letters that is several times faster than a TextDecoder, or than spreading the bytes.
const letter = String.fromCharCode;
function written(length, ascii) {
  const view = bytes;
  const at = start;
  if (!ascii || length > 8) {
    return decoder.decode(view.subarray(at, at + length));
  }
  switch (length) {
    case 1: return letter(view[at]);
    case 2: return letter(view[at], view[at + 1]);
    case 3: return letter(view[at], view[at + 1], view[at + 2]);
    case 4: return letter(view[at], view[at + 1], view[at + 2], view[at + 3]);
    case 5: return letter(view[at], view[at + 1], view[at + 2], view[at + 3], view[at + 4]);
    case 6: return letter(view[at], view[at + 1], view[at + 2], view[at + 3], view[at + 4], view[at + 5]);
    case 7: return letter(view[at], view[at + 1], view[at + 2], view[at + 3], view[at + 4], view[at + 5], view[at + 6]);
    default: return letter(view[at], view[at + 1], view[at + 2], view[at + 3], view[at + 4], view[at + 5], view[at + 6], view[at + 7]);
  }
}

// The numerals of 1 to 3,999 once written, by notation and case (the write flags) and value: a string
// is immutable, so the engine writes each one once, and a program that writes the same years or
// chapters again and again (as most do) pays one look-up for them. Each flags' array is filled whole
// when it is made, so that V8 keeps it a plain array, never a dictionary of the values written.
const writtenBefore = new Map();
function numeralsWritten(flags) {
  let numerals = writtenBefore.get(flags);
  if (numerals === undefined) {
    numerals = new Array(4000).fill(null);
    writtenBefore.set(flags, numerals);
  }
  return numerals;
}
const upperStandard = numeralsWritten(0);

/**
 * The numeral of `value` in `notation` ('standard' by default, 'vinculum', 'concise-1' to 'concise-4')
 * and `letterCase` ('upper' by default, or 'lower'). A value that is no integer is a TypeError; one that
 * the notation cannot write (below 1, or above 3,999 or 3,999,999 for the vinculum) a RangeError.
 */
export function toRoman(value, writeOptions) {
  let flags = 0;
  let before = upperStandard;
  if (writeOptions !== undefined) {
    const given = options(writeOptions, 'toRoman');
    flags =
      meaningOf(notations, given.notation, 'notation', 0) |
      meaningOf(letterCases, given.letterCase, 'letterCase', 0) |
      numberFormsFlags(given.numberForms);
    before = numeralsWritten(flags);
  }
  const cached = typeof value === 'number' && (value | 0) === value && value >= 1 && value <= 3999;
  if (cached && before[value] !== null) {
    return before[value];
  }
  if (!Number.isInteger(value) && typeof value !== 'bigint') {
    throw new TypeError(`toRoman writes an integer, not ${show(value)}`);
  }
  // A BigInt past every notation's range stays past it as a Number.
  const length = engine.quorbel_js_write(Number(value), flags);
  const forms = flags & (WRITE_NUMBER_FORMS | WRITE_WHOLE_NUMBER_FORMS);
  const notation = flags & ~(WRITE_LOWER_CASE | forms);
  if (length === 0) {
    const word = [...notations].find(([, meaning]) => meaning === notation)[0];
    throw new RangeError(`${value} has no Roman numeral in the ${word} notation, which writes 1 to ${largest.get(notation) ?? 3999}`);
  }
  const numeral = written(length, forms === 0 && (notation !== WRITE_VINCULUM || value < 4000));
  if (cached) {
    before[value] = numeral;
  }
  return numeral;
}

const FIND_CAPITALS_ONLY = 1;
const FIND_SKIP_SINGLE_LETTERS = 2;
const FIND_NUMBER_FORMS = 4;
const FOUND_AT_ONCE = 4096; // numerals a call into the module finds

/**
 * The numerals in the running text `text`, each a whole word by Unicode's rule (a word ends where a
 * letter, mark or digit of any script does not follow): an array of `{ index, end, value }`, in UTF-16
 * code units. `reading` is 'standard' by default; `capitalsOnly` takes only numerals in capitals,
 * `skipSingleLetters` leaves out numerals of one letter (the pronoun I, say), and `numberForms` finds
 * those written in Unicode's Number Forms too (Chapter Ⅻ).
 */
export function findNumerals(text, findOptions) {
  const given = options(findOptions, 'findNumerals');
  const how = meaningOf(readings, given.reading, 'reading', 1);
  const flags =
    (given.capitalsOnly ? FIND_CAPITALS_ONLY : 0) |
    (given.skipSingleLetters ? FIND_SKIP_SINGLE_LETTERS : 0) |
    (given.numberForms ? FIND_NUMBER_FORMS : 0);
  // The numerals found are stored after the text, from the next multiple of 8, 16 bytes each as the
  // module finds them, then 12 as it gives them.
  const length = put(textOf(text, 'findNumerals'), 8 + 16 * FOUND_AT_ONCE);
  const found = [];
  let from = 0;
  let fromUnits = 0;
  for (;;) {
    const numerals = (start + length + 7) & ~7;
    const count = engine.quorbel_js_find(length, from, fromUnits, how, flags, numerals, FOUND_AT_ONCE);
    const view = words32;
    for (let at = numerals / 4, end = at + 3 * count; at < end; at += 3) {
      found.push({ index: view[at], end: view[at + 1], value: view[at + 2] });
    }
    if (count < FOUND_AT_ONCE) {
      return found;
    }
    const ends = engine.quorbel_js_found_end() / 4;
    from = view[ends];
    fromUnits = view[ends + 1];
  }
}

/** The name of the engine's implementation in use: 'portable', or 'simd128' where the host has it. */
export function implementationName() {
  const at = engine.quorbel_implementation_name();
  return decoder.decode(bytes.subarray(at, bytes.indexOf(0, at)));
}
