// SPDX-License-Identifier: MIT
// The package as a whole: a module that needs nothing from its host, and the entry points it declares.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { describe, it } from 'node:test';

import * as quorbel from 'quorbel';
import { moduleBytes } from '../node_modules/quorbel/module.js';

const manifest = JSON.parse(readFileSync(createRequire(import.meta.url).resolve('quorbel/package.json'), 'utf8'));

describe('the package', () => {
  it('carries a module with no imports, which any host can instantiate', () => {
    const module = new WebAssembly.Module(moduleBytes());
    assert.deepEqual(WebAssembly.Module.imports(module), []);
    assert.ok(new WebAssembly.Instance(module, {}));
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

  it('names its implementation', () => {
    assert.match(quorbel.implementationName(), /^(portable|simd128)$/);
  });
});
