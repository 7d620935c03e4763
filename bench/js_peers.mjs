// SPDX-License-Identifier: MIT
// The JavaScript package beside the npm packages that read or write Roman numerals, side by side in
// one process: the 3,999 standard numerals in a shuffled order, read and written, nanoseconds a call
// (the median of 9 rounds); and finding in 1 MB of prose, against a matchAll of the Unicode RegExp
// that finds the same numerals, whose results must be the same.
//   node bench/js_peers.mjs BUILD
// BUILD is a wasm32 build (cmake/toolchains/wasm32-wasi.cmake); the peers come from js/tools (npm ci).
import { createRequire } from 'node:module';
import { join, resolve } from 'node:path';
import { isDeepStrictEqual } from 'node:util';

const build = resolve(process.argv[2] ?? 'build-wasm');
const quorbel = await import(join(build, 'js/node_modules/quorbel/index.js'));
const peers = createRequire(new URL('../js/tools/package.json', import.meta.url));
const romans = peers('romans');
const romanNumerals = peers('roman-numerals');
const deromanize = peers('deromanize');
const romanize = peers('romanize');
const { numericQuantity } = peers('numeric-quantity');

// The numerals and values in one shuffled order, the same for every contestant.
let seed = 1994;
const random = () => {
  seed = (Math.imul(seed, 1103515245) + 12345) >>> 0;
  return seed / 4294967296;
};
const values = Array.from({ length: 3999 }, (_, at) => at + 1);
for (let at = values.length - 1; at > 0; --at) {
  const other = Math.floor(random() * (at + 1));
  [values[at], values[other]] = [values[other], values[at]];
}
const numerals = values.map((value) => quorbel.toRoman(value));
const decimals = values.map(String);

// Nanoseconds a call of `each` over `inputs`, the median of 9 rounds (after 3 unmeasured ones), and
// a check that every call gave what `expected` holds.
let sink = 0;
function nanoseconds(each, inputs, expected) {
  inputs.forEach((input, at) => {
    const got = each(input);
    if (got !== expected[at]) {
      throw new Error(`${each} gives ${got} for ${input}, not ${expected[at]}`);
    }
  });
  const rounds = [];
  for (let round = 0; round < 12; ++round) {
    const start = process.hrtime.bigint();
    for (let repeat = 0; repeat < 25; ++repeat) {
      for (let at = 0; at < inputs.length; ++at) {
        sink ^= each(inputs[at]) === undefined ? 1 : 0;
      }
    }
    rounds.push(Number(process.hrtime.bigint() - start) / (25 * inputs.length));
  }
  const measured = rounds.slice(3).sort((a, b) => a - b);
  return measured[4];
}

const rows = [
  ['quorbel', (text) => quorbel.fromRoman(text), (value) => quorbel.toRoman(value)],
  ['romans', (text) => romans.deromanize(text), (value) => romans.romanize(value)],
  ['roman-numerals', (text) => romanNumerals.toArabic(text), (value) => romanNumerals.toRoman(value)],
  ['deromanize / romanize', (text) => deromanize(text), (value) => romanize(value)],
  ['numeric-quantity', (text) => numericQuantity(text, { romanNumerals: true }), null],
  ['parseInt / String (decimal)', null, null],
];
const show = (figure) => (figure === null ? '–' : `${figure.toFixed(1)} ns`);
console.log('| package | reading | writing |');
console.log('|---|---|---|');
for (const [name, read, write] of rows) {
  let reading;
  let writing;
  if (name.startsWith('parseInt')) {
    reading = nanoseconds((text) => parseInt(text, 10), decimals, values);
    writing = nanoseconds((value) => String(value), values, decimals);
  } else {
    reading = read === null ? null : nanoseconds(read, numerals, values);
    writing = write === null ? null : nanoseconds(write, values, numerals);
  }
  console.log(`| ${name} | ${show(reading)} | ${show(writing)} |`);
}

// toRoman writes each numeral once and keeps it: its first call for each value, in a fresh copy of the
// package each round, is the engine's own cost. Each copy first writes every value in small letters,
// so that the code it times is compiled as the rest is.
const firstCalls = [];
const lower = { letterCase: 'lower' };
for (let round = 0; round < 12; ++round) {
  const fresh = await import(`${join(build, 'js/node_modules/quorbel/index.js')}?round=${round}`);
  for (let repeat = 0; repeat < 3; ++repeat) {
    values.forEach((value) => fresh.toRoman(value + repeat < 4000 ? value + repeat : value, lower));
  }
  const begin = process.hrtime.bigint();
  for (const value of values) {
    sink ^= fresh.toRoman(value).length;
  }
  firstCalls.push(Number(process.hrtime.bigint() - begin) / values.length);
}
console.log(`\ntoRoman, the first call for each value: ${show(firstCalls.slice(3).sort((a, b) => a - b)[4])}`);

// The crossing into WebAssembly alone: reading an empty text (lenient, where it is 0), and what
// copying a numeral's letters in adds to it (isRoman of MCMXCIV, whose reading is the rest).
const copies = (text) => Array.from({ length: values.length }, () => text);
const lenient = { reading: 'lenient' };
console.log(`fromRoman('', { reading: 'lenient' }): ${show(nanoseconds((text) => quorbel.fromRoman(text, lenient), copies(''), copies(0)))}`);
console.log(`fromRoman('MCMXCIV'): ${show(nanoseconds((text) => quorbel.fromRoman(text), copies('MCMXCIV'), copies(1994)))}`);

// Finding in 1 MB of prose, made of many different sentences so that no branch predictor learns it:
// once with a numeral in about one word of a hundred, as in a history book, once in one of eight.
const words = ['the', 'king', 'Louis', 'chapter', 'and', 'of', 'reign', 'café', 'naïve', 'über', 'año',
  'Ωmega', 'слово', '中文', '😀', '—', '“quoted”', 'civil', 'mix', 'did', 'I', 'was', 'crowned', 'in'];
const numeralWords = ['XIV', 'IV', 'mcmxciv', 'XII', 'MMXXIV', 'iii', 'IIII', 'LXXX'];
const WORD = '[\\p{L}\\p{M}\\p{N}_]';
const runs = new RegExp(`(?<!${WORD})[MDCLXVImdclxvi]+(?!${WORD})`, 'gu');
const standard = new Map(numerals.map((numeral, at) => [numeral, values[at]]));
const byRegExp = (text) => {
  const found = [];
  for (const match of text.matchAll(runs)) {
    const value = standard.get(match[0].toUpperCase());
    if (value !== undefined) {
      found.push({ index: match.index, end: match.index + match[0].length, value });
    }
  }
  return found;
};
const milliseconds = (find, text) => {
  const rounds = [];
  for (let round = 0; round < 12; ++round) {
    const start = process.hrtime.bigint();
    sink ^= find(text).length;
    rounds.push(Number(process.hrtime.bigint() - start) / 1e6);
  }
  return rounds.slice(3).sort((a, b) => a - b)[4];
};
for (const share of [0.01, 0.12]) {
  let prose = '';
  while (prose.length < 1 << 20) {
    const sentence = [];
    const length = 5 + Math.floor(random() * 15);
    for (let at = 0; at < length; ++at) {
      const pick = random() < share ? numeralWords : words;
      sentence.push(pick[Math.floor(random() * pick.length)]);
    }
    prose += `${sentence.join(random() < 0.1 ? ', ' : ' ')}. `;
  }
  const expected = byRegExp(prose);
  if (!isDeepStrictEqual(quorbel.findNumerals(prose), expected)) {
    throw new Error('findNumerals and the RegExp disagree');
  }
  const regexp = milliseconds(byRegExp, prose);
  const ours = milliseconds((text) => quorbel.findNumerals(text), prose);
  console.log(`\nfinding in ${prose.length} code units of prose, a numeral in ${Math.round(1 / share)} words (${expected.length} numerals):`);
  console.log(`  findNumerals ${ours.toFixed(2)} ms, matchAll of the RegExp ${regexp.toFixed(2)} ms: ${(regexp / ours).toFixed(1)} times as fast`);
}
if (sink === 0.5) {
  console.log(sink);
}
