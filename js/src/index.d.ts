// SPDX-License-Identifier: MIT
/** How a text is read: 'standard' (the default), 'lenient', 'vinculum' or 'spreadsheet'. */
export type Reading = 'standard' | 'lenient' | 'vinculum' | 'spreadsheet';
/** How a value is written: 'standard' (the default), 'vinculum', or a spreadsheet's concise forms. */
export type Notation = 'standard' | 'vinculum' | 'concise-1' | 'concise-2' | 'concise-3' | 'concise-4';
export type LetterCase = 'upper' | 'lower';

export interface ReadOptions {
  reading?: Reading;
  /** Unicode's Roman numerals (Ⅻ, U+2160 to U+2188) read as the letters they stand for. */
  numberForms?: boolean;
}

export interface ParseOptions extends ReadOptions {
  /** The index (in UTF-16 code units) where the numeral starts; 0 by default. */
  start?: number;
}

export interface WriteOptions {
  notation?: Notation;
  letterCase?: LetterCase;
  /** In Unicode's Number Forms: true, a character a letter (ⅯⅭⅯⅩⅭⅠⅤ); 'whole', 1 to 12 as one character each (Ⅻ). */
  numberForms?: boolean | 'whole';
}

export interface FindOptions {
  reading?: Reading;
  /** Only numerals in capitals. */
  capitalsOnly?: boolean;
  /** No numeral of a single letter (the pronoun I, say). */
  skipSingleLetters?: boolean;
  /** Numerals in Unicode's Number Forms too (Chapter Ⅻ), each character counting as its letters. */
  numberForms?: boolean;
}

/** A numeral found in a text: its start and end in UTF-16 code units, and its value. */
export interface FoundNumeral {
  index: number;
  end: number;
  value: number;
}

/** A text that is no numeral of the reading asked for. */
export class RomanNumeralError extends SyntaxError {
  readonly name: 'RomanNumeralError';
  /** A character that no numeral holds, or letters that stop forming a numeral of the reading. */
  readonly code: 'invalid_character' | 'not_standard';
  /** Where, in UTF-16 code units. */
  readonly index: number;
}

/** The value of the numeral `text`, read whole; throws RomanNumeralError where it is none. */
export function fromRoman(text: string, options?: ReadOptions): number;
/** Whether `text` is a whole numeral of the reading. */
export function isRoman(text: string, options?: ReadOptions): boolean;
/** The numeral that starts at `start`, read as far as the reading takes it, and the index after it. */
export function parseRoman(text: string, options?: ParseOptions): { value: number; end: number };
/** The numeral of `value`; a RangeError for a value the notation cannot write, a TypeError for no integer. */
export function toRoman(value: number | bigint, options?: WriteOptions): string;
/** The numerals in running text, each a whole word. */
export function findNumerals(text: string, options?: FindOptions): FoundNumeral[];
/** The engine's implementation in use: 'portable', or 'simd128' where the host has WebAssembly SIMD. */
export function implementationName(): string;
