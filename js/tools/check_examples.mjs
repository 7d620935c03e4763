// SPDX-License-Identifier: MIT
// Runs the JavaScript examples of Markdown files as users would run them, and checks what their
// comments say they give:
//   node check_examples.mjs FOLDER FILE.md...
// Each ```js block becomes a module in FOLDER (where `import ... from 'quorbel'` finds the package),
// both as example_N.mjs, run by node, and as example_N.ts, for tsc to check against the package's
// types. A line `expression; // result` is checked: the comment's longest start that is a JavaScript
// value, up to a comma, a colon or its end, must deep-equal the expression's value.
import { execFileSync } from 'node:child_process';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

const [folder, ...documents] = process.argv.slice(2);

// The value that the comment starts with, as source text, or null when it starts with none.
function resultIn(comment) {
  const ends = [comment.length];
  for (let at = comment.length - 1; at > 0; --at) {
    if (comment[at] === ',' || comment[at] === ':') {
      ends.push(at);
    }
  }
  for (const end of ends) {
    const source = comment.slice(0, end).trim();
    try {
      new Function(`return (${source});`);
      return source;
    } catch {
      // not a value that far: try a shorter start
    }
  }
  return null;
}

let examples = 0;
let checks = 0;
for (const document of documents) {
  const blocks = [...readFileSync(document, 'utf8').matchAll(/^```js\n([\s\S]*?)^```$/gm)].map((match) => match[1]);
  for (const block of blocks) {
    const lines = ['import { isDeepStrictEqual, inspect } from "node:util";'];
    for (const line of block.split('\n')) {
      const checked = /^([^/]*?);\s*\/\/ (.*)$/.exec(line);
      const result = checked && !/^\s*(const|let|for|if|console)\b/.test(checked[1]) ? resultIn(checked[2]) : null;
      if (result === null) {
        lines.push(line);
        continue;
      }
      ++checks;
      lines.push(
        `{ const got = ${checked[1].trim()}; const want = (${result});`,
        `  if (!isDeepStrictEqual(got, want)) { throw new Error(${JSON.stringify(checked[1].trim())} + ' gives ' + inspect(got) + ', not ' + inspect(want)); } }`,
      );
    }
    const name = `example_${++examples}`;
    writeFileSync(join(folder, `${name}.mjs`), lines.join('\n'));
    writeFileSync(join(folder, `${name}.ts`), block);
    try {
      execFileSync(process.execPath, [join(folder, `${name}.mjs`)], { stdio: ['ignore', 'pipe', 'inherit'] });
    } catch {
      console.error(`${document}: example ${examples} failed:\n${block}`);
      process.exit(1);
    }
  }
}
console.log(`${examples} examples ran, ${checks} results checked`);
