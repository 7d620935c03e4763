// SPDX-License-Identifier: MIT
// Reading and writing against the tests' own numerals (oracle.mjs) and the spreadsheet's answers.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { describe, it } from 'node:test';

import { RomanNumeralError, fromRoman, isRoman, parseRoman, toRoman } from 'quorbel';

import { readStandard, standardNumeral, vinculumNumeral } from './oracle.mjs';

function refusalOf(read) {
  try {
    return { value: read() };
  } catch (error) {
    assert.ok(error instanceof RomanNumeralError && error instanceof SyntaxError, String(error));
    return { code: error.code, index: error.index };
  }
}

describe('every standard numeral', () => {
  it('is written and read back, in both cases', () => {
    for (let value = 1; value <= 3999; ++value) {
      const numeral = standardNumeral(value);
      assert.equal(toRoman(value), numeral);
      assert.equal(toRoman(value, { letterCase: 'lower' }), numeral.toLowerCase());
      assert.equal(fromRoman(numeral), value);
      assert.equal(fromRoman(numeral.toLowerCase()), value);
      assert.ok(isRoman(numeral));
    }
  });
});

describe('the standard reading', () => {
  it('tells the first fault of every short text, in code units', () => {
    // Every text of up to 4 characters over these, an astral symbol (two code units) among them.
    const alphabet = ['I', 'V', 'X', 'L', 'C', 'D', 'M', 'i', 'x', ' ', '\u{1F600}', '\u00e9'];
    const texts = [''];
    for (let length = 1; length <= 4; ++length) {
      for (const text of texts.filter((each) => [...each].length === length - 1)) {
        for (const character of alphabet) {
          texts.push(text + character);
        }
      }
    }
    for (const text of texts) {
      assert.deepEqual(refusalOf(() => fromRoman(text)), readStandard(text), JSON.stringify(text));
      assert.equal(isRoman(text), readStandard(text).value !== undefined);
    }
  });

  it('names the text and the fault in its message', () => {
    assert.throws(() => fromRoman('XIV!'), {
      name: 'RomanNumeralError',
      message: '"XIV!" is not a Roman numeral: "!" at 3 is no numeral letter',
    });
    assert.throws(() => fromRoman('\u{1F600}X'), { message: /"\u{1F600}" at 0 is no numeral letter/u });
    assert.throws(() => fromRoman('IIII'), {
      message: '"IIII" is not a standard numeral: its letters stop forming one at 3',
    });
    assert.throws(() => fromRoman('MCCM'), { code: 'not_standard', index: 3 });
    assert.throws(() => fromRoman(''), { message: '"" is not a standard numeral: it ends before one is complete' });
  });
});

describe('the other readings', () => {
  const cases = [
    // text, reading, value or [code, index]
    ['IIII', 'lenient', 4],
    ['IM', 'lenient', 1001],
    ['', 'lenient', 0],
    ['mmxxiv', 'lenient', 2024],
    ['M'.repeat(100000), 'lenient', 100000000],
    ['IIIIZ', 'lenient', ['invalid_character', 4]],
    ['\u{1F600}\u{1F600}I', 'lenient', ['invalid_character', 0]],
    ['IM', 'spreadsheet', 999],
    ['IIII', 'spreadsheet', 4],
    ['IIX', 'spreadsheet', ['not_standard', 2]],
    ['I\u0305V\u0305', 'vinculum', 4000],
    ['i\u0305v\u0305', 'vinculum', 4000],
    ['M\u0305CMXCIV', 'vinculum', 1000994],
    ['I\u0305V\u0305\u{1F600}', 'vinculum', ['invalid_character', 4]],
    ['X\u0305\u{1F600}', 'vinculum', ['invalid_character', 2]],
    ['I\u0305V\u0305', 'standard', ['invalid_character', 1]],
  ];
  for (const [text, reading, expected] of cases) {
    it(`reads ${JSON.stringify(text.slice(0, 12))} as ${reading}`, () => {
      const answer = refusalOf(() => fromRoman(text, { reading }));
      assert.deepEqual(answer, Array.isArray(expected) ? { code: expected[0], index: expected[1] } : { value: expected });
    });
  }

  it('writes and reads the vinculum up to 3,999,999', () => {
    for (let value = 1; value <= 3999999; value += value < 5000 ? 1 : 997) {
      const numeral = vinculumNumeral(value);
      assert.equal(toRoman(value, { notation: 'vinculum' }), numeral);
      assert.equal(fromRoman(numeral, { reading: 'vinculum' }), value);
    }
    assert.equal(toRoman(3999999, { notation: 'vinculum' }), vinculumNumeral(3999999));
  });
});

describe('the spreadsheet', () => {
  const table = (name) =>
    readFileSync(new URL(`${process.env.QUORBEL_SPREADSHEET_TABLES}/${name}`, 'file:///'), 'utf8')
      .split('\n')
      .filter((line) => line !== '')
      .map((line) => line.split('\t'));

  it("writes ROMAN's five forms", () => {
    const notations = ['standard', 'concise-1', 'concise-2', 'concise-3', 'concise-4'];
    for (const [value, ...forms] of table('roman.tsv')) {
      forms.forEach((form, at) => {
        const write = () => toRoman(Number(value), { notation: notations[at] });
        if (form === 'error' || form === '') {
          assert.throws(write, RangeError); // 0 writes as nothing in a spreadsheet, and 4000 as an error
        } else {
          assert.equal(write(), form);
        }
      });
    }
  });

  it("reads what ARABIC reads, and refuses what it refuses", () => {
    for (const [text, value] of table('arabic.tsv')) {
      assert.equal(isRoman(text, { reading: 'spreadsheet' }), value !== 'error', text);
      if (value !== 'error') {
        assert.equal(fromRoman(text, { reading: 'spreadsheet' }), Number(value), text);
      }
    }
  });
});

describe('parseRoman', () => {
  const cases = [
    // text, options, { value, end } or [code, index]
    ['MCMXCIV, month', {}, { value: 1994, end: 7 }],
    ['IIII', {}, { value: 3, end: 3 }],
    ['\u{1F600} XIV.', { start: 3 }, { value: 14, end: 6 }],
    ['caf\u00e9 M\u0305CM', { start: 5, reading: 'vinculum' }, { value: 1000900, end: 9 }],
    ['Henri IV', { start: 0 }, ['invalid_character', 0]],
    ['\u{1F600}\u{1F600} ,', { start: 4 }, ['invalid_character', 4]],
    ['xiv', { start: 3 }, ['not_standard', 3]],
  ];
  for (const [text, options, expected] of cases) {
    it(`reads ${JSON.stringify(text)} from ${options.start ?? 0}`, () => {
      const answer = refusalOf(() => parseRoman(text, options));
      assert.deepEqual(answer, Array.isArray(expected) ? { code: expected[0], index: expected[1] } : { value: expected });
    });
  }
});

describe('what is refused before reading or writing', () => {
  const cases = [
    [() => toRoman(0), RangeError, '0 has no Roman numeral in the standard notation, which writes 1 to 3999'],
    [() => toRoman(4000), RangeError, /standard notation, which writes 1 to 3999/],
    [() => toRoman(4000000, { notation: 'vinculum' }), RangeError, /vinculum notation, which writes 1 to 3999999/],
    [() => toRoman(4000, { notation: 'concise-2' }), RangeError, /concise-2 notation/],
    [() => toRoman(-1), RangeError, /-1 has no Roman numeral/],
    [() => toRoman(2 ** 60), RangeError, /has no Roman numeral/],
    [() => toRoman(1.5), TypeError, 'toRoman writes an integer, not 1.5'],
    [() => toRoman(NaN), TypeError, /not NaN/],
    [() => toRoman('12'), TypeError, /not "12"/],
    [() => toRoman(Infinity), TypeError, /not Infinity/],
    [() => toRoman(12, { notation: 'roman' }), RangeError, /notation must be one of 'standard', 'vinculum', 'concise-1'/],
    [() => toRoman(12, { letterCase: 'small' }), RangeError, /letterCase must be one of 'upper', 'lower'/],
    [() => fromRoman('X', { reading: 'strict' }), RangeError, /reading must be one of 'lenient', 'standard'/],
    [() => fromRoman(12), TypeError, 'fromRoman reads a string, not number'],
    [() => fromRoman('X', 'standard'), TypeError, /options must be an object/],
    [() => parseRoman('XIV', { start: 4 }), RangeError, /start must be an index of the text, 0 to 3/],
    [() => parseRoman('XIV', { start: 1.5 }), RangeError, /not 1.5/],
  ];
  for (const [call, type, message] of cases) {
    it(String(call).slice(6), () => assert.throws(call, (error) => error instanceof type && (typeof message === 'string' ? error.message === message : message.test(error.message))));
  }

  it('takes a BigInt as its integer', () => {
    assert.equal(toRoman(1994n), 'MCMXCIV');
    assert.throws(() => toRoman(2n ** 70n), RangeError);
  });
});

describe("Unicode's Number Forms", () => {
  it('are written and read back, every standard numeral', () => {
    for (let value = 1; value <= 3999; ++value) {
      for (const numberForms of [true, 'whole']) {
        const numeral = toRoman(value, { numberForms });
        // Each character's decomposition is the numeral's letters.
        assert.equal(numeral.normalize('NFKC'), standardNumeral(value));
        assert.equal(fromRoman(numeral, { numberForms: true }), value);
        assert.equal(toRoman(value, { numberForms, letterCase: 'lower' }).normalize('NFKC'), standardNumeral(value).toLowerCase());
      }
    }
    assert.equal(toRoman(12, { numberForms: 'whole' }), '\u216b');
    assert.equal(toRoman(5000, { notation: 'vinculum', numberForms: true }), '\u2181');
  });

  it('tell a fault at the character that holds it, in code units', () => {
    assert.throws(() => fromRoman('\u216b\u216b!', { reading: 'lenient', numberForms: true }), { code: 'invalid_character', index: 2 });
    assert.throws(() => fromRoman('\u216b\u{1F600}', { numberForms: true }), { code: 'invalid_character', index: 1 });
    assert.throws(() => fromRoman('\u2162I', { numberForms: true }), { code: 'not_standard', index: 1 }); // IIII
    assert.throws(() => fromRoman('\u216b'), { code: 'invalid_character', index: 0 }); // not without the option
    assert.deepEqual(parseRoman('\u216b, then', { numberForms: true }), { value: 12, end: 1 });
    assert.ok(isRoman('MCMXC\u2163', { numberForms: true }));
    assert.throws(() => toRoman(3, { numberForms: 'half' }), RangeError);
    assert.throws(() => toRoman(4000, { numberForms: true }), /4000 has no Roman numeral in the standard notation/);
  });
});
