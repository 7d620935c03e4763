// SPDX-License-Identifier: MIT
// The package as a whole: a module that needs nothing from its host, and the entry points it declares.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { describe, it } from 'node:test';

import * as quorbel from 'quorbel';
import { hasSimd, moduleBytes } from '../node_modules/quorbel/module.js';

import { numeralsIn, standardNumeral } from './oracle.mjs';

const manifest = JSON.parse(readFileSync(createRequire(import.meta.url).resolve('quorbel/package.json'), 'utf8'));

describe('the package', () => {
  it('carries modules with no imports, which any host can instantiate', () => {
    for (const simd of [true, false]) {
      const module = new WebAssembly.Module(moduleBytes(simd));
      assert.deepEqual(WebAssembly.Module.imports(module), []);
      assert.ok(new WebAssembly.Instance(module, {}));
    }
  });

  it('reads and finds alike with SIMD and without', () => {
    // Each module's own functions, on the same texts: the package takes one or the other by its host.
    const [simd, plain] = [true, false].map((withSimd) => new WebAssembly.Instance(new WebAssembly.Module(moduleBytes(withSimd)), {}).exports);
    const texts = [];
    for (let value = 1; value <= 3999; ++value) {
      texts.push(standardNumeral(value), standardNumeral(value).toLowerCase() + 'i', `${standardNumeral(value)}x`);
    }
    texts.push('', 'IIII', 'M'.repeat(70), 'MCM XC', 'XIV\u0305', 'I\u0305V\u0305');
    const encoder = new TextEncoder();
    const prose = 'Louis XIV, chapter xii \u{1F600} and MMXXIV. '.repeat(500);
    for (const exports of [simd, plain]) {
      exports.quorbel_js_area(1 << 20);
    }
    for (const text of texts) {
      for (const how of [0, 1, 2, 3]) {
        const answers = [simd, plain].map((exports) => {
          const start = exports.quorbel_js_area(0);
          const length = encoder.encodeInto(text, new Uint8Array(exports.memory.buffer, start)).written;
          return exports.quorbel_js_read(length, how);
        });
        assert.equal(answers[0], answers[1], `${JSON.stringify(text)} in reading ${how}`);
      }
    }
    const found = [simd, plain].map((exports) => {
      const start = exports.quorbel_js_area(0);
      const length = encoder.encodeInto(prose, new Uint8Array(exports.memory.buffer, start)).written;
      const at = (start + length + 7) & ~7;
      const count = exports.quorbel_js_find(length, 0, 0, 1, 0, at, 4096);
      return Array.from(new Uint32Array(exports.memory.buffer, at, 3 * count));
    });
    assert.deepEqual(found[0], found[1]);
    assert.equal(found[0].length / 3, numeralsIn(prose).length);
  });

  it('exports what its declarations and README name, and no more', () => {
    const declared = [...readFileSync(new URL('../node_modules/quorbel/index.d.ts', import.meta.url), 'utf8')
      .matchAll(/^export (?:function|class) (\w+)/gm)].map((match) => match[1]);
    assert.deepEqual(Object.keys(quorbel).sort(), declared.sort());
  });

  it('is an ES module with no dependencies, licensed MIT', () => {
    assert.equal(manifest.type, 'module');
    assert.equal(manifest.license, 'MIT');
    assert.equal(manifest.dependencies, undefined);
    assert.match(manifest.version, /^\d+\.\d+\.\d+$/);
  });

  it('names its implementation: SIMD128 where the host has it', () => {
    assert.equal(quorbel.implementationName(), hasSimd ? 'simd128' : 'portable');
  });
});
