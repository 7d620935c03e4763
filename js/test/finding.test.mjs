// SPDX-License-Identifier: MIT
// Finding numerals in running text, against a Unicode RegExp (oracle.mjs) over generated prose.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';

import { findNumerals } from 'quorbel';

import { numeralsIn, randomFrom } from './oracle.mjs';

// Every kind of neighbour a numeral can have: ASCII, typographic punctuation and spaces, letters and
// marks of other scripts, digits and numbers, CJK, emoji (beyond the BMP: two code units each), lone
// surrogates (which are no characters, and end words), and the overline on its own.
const NEIGHBOURS = [
  '', ' ', ',', '.', "'", '-', '(', ')', '"', 'a', '1', '_', '\n',
  ...'’‘“”—–…«»„',
  '\u00a0', '\u3000', '\u2009', '\u202f',
  '\u00e9', 'e\u0301', '\u0301', '\u00df', '\u03a9', '\u044f', '\u0305',
  '\u0663', '\u0969', '\u00b2', '\u216b',
  '\u4e2d', '\u3002', '\u3001',
  '\u{1F600}', '\u2764', '\u200d', '\u20ac', '\u00a9', '\u{1D49C}',
  '\ud800', '\udfff', '\udc00x',
];
const NUMERALS = ['XIV', 'mcmxciv', 'I', 'IIII', 'MMMCMXCIX', 'I\u0305V\u0305', 'M\u0305CMXCIV', 'Xiv', 'ii'];

const every = [
  { reading: 'standard' },
  { reading: 'lenient' },
  { reading: 'vinculum' },
  { reading: 'standard', capitalsOnly: true },
  { reading: 'standard', skipSingleLetters: true },
  { reading: 'lenient', capitalsOnly: true, skipSingleLetters: true },
];

describe('findNumerals', () => {
  it('finds each numeral between each pair of neighbours as the RegExp does', () => {
    for (const numeral of NUMERALS) {
      for (const before of NEIGHBOURS) {
        for (const after of NEIGHBOURS) {
          const text = before + numeral + after;
          for (const options of every) {
            assert.deepEqual(findNumerals(text, options), numeralsIn(text, options), `${JSON.stringify(text)} ${JSON.stringify(options)}`);
          }
        }
      }
    }
  });

  it('finds as the RegExp does in long generated prose', () => {
    const random = randomFrom(1994);
    const pieces = [...NEIGHBOURS, ...NUMERALS, ' the ', ' Louis ', ' chapter '];
    for (const length of [10, 1000, 100000]) {
      let text = '';
      while (text.length < length) {
        text += pieces[Math.floor(random() * pieces.length)];
      }
      for (const options of every) {
        assert.deepEqual(findNumerals(text, options), numeralsIn(text, options), `${length} ${JSON.stringify(options)}`);
      }
    }
  });

  it('gives every numeral of a text that holds many more than one call finds', () => {
    const text = 'XIV '.repeat(20000) + '\u00e9 MMXXIV';
    const found = findNumerals(text);
    assert.equal(found.length, 20001);
    assert.deepEqual(found.at(-1), { index: 80002, end: 80008, value: 2024 });
  });

  it("finds Unicode's Number Forms with numberForms as the RegExp does", () => {
    const forms = ['\u216b', '\u216f\u216d\u216f\u2169\u216d\u2163', '\u2179\u2173', 'MCMXC\u2163', '\u2160\u0305\u2181',
      '\u2188', '\u216c\u2185', 'X\u216b', '\u2170', '\u2162I', '\u2180'];
    const neighbours = ['', ' ', ',', 'a', '1', '\u00e9', '\u4e2d', '\u{1F600}', '\u0305', '\u216b', '\u2019', '\ud800'];
    for (const numeral of forms) {
      for (const before of neighbours) {
        for (const after of neighbours) {
          const text = before + numeral + after;
          for (const reading of ['standard', 'lenient', 'vinculum']) {
            for (const extra of [{}, { capitalsOnly: true }, { skipSingleLetters: true }]) {
              const options = { reading, numberForms: true, ...extra };
              assert.deepEqual(findNumerals(text, options), numeralsIn(text, options), `${JSON.stringify(text)} ${JSON.stringify(options)}`);
            }
          }
        }
      }
    }
    assert.deepEqual(findNumerals('Chapter \u216b'), []);
    assert.deepEqual(findNumerals('Chapter \u216b', { numberForms: true }), [{ index: 8, end: 9, value: 12 }]);
  });

  it('finds nothing in a text with no numeral', () => {
    assert.deepEqual(findNumerals(''), []);
    assert.deepEqual(findNumerals('Quorbel\u{1F600} reads'), []);
  });
});
