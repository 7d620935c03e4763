// SPDX-License-Identifier: MIT
// Opens the example page in headless Chromium, as a user would, and checks what it shows:
//   node browser_check.mjs FOLDER SCREENSHOT.png [README.md]
// FOLDER holds index.html (examples/web) and node_modules/quorbel, as `npm install` leaves them; it is
// served on a loopback port. The page's field and text area are typed into, and a screenshot kept.
// With a README, its ```html example is opened too and must set the title it says.
// Chromium is the one on PATH (chromium or chromium-browser), or the one CHROMIUM names.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { extname, join, normalize } from 'node:path';

import puppeteer from 'puppeteer-core';

const [folder, screenshot, readme] = process.argv.slice(2);

const types = { '.html': 'text/html', '.js': 'text/javascript', '.mjs': 'text/javascript', '.json': 'application/json' };
const server = createServer((request, response) => {
  const path = normalize(decodeURIComponent(new URL(request.url, 'http://localhost').pathname));
  if (path.includes('..')) {
    response.writeHead(403).end();
    return;
  }
  const file = path === '/' ? 'index.html' : path;
  try {
    const body = readFileSync(join(folder, file));
    response.writeHead(200, { 'content-type': types[extname(file)] ?? 'application/octet-stream' }).end(body);
  } catch {
    response.writeHead(404).end();
  }
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const origin = `http://127.0.0.1:${server.address().port}`;

function chromium() {
  if (process.env.CHROMIUM) {
    return process.env.CHROMIUM;
  }
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // not this one
    }
  }
  throw new Error('no Chromium found: put chromium on PATH, or name it in CHROMIUM');
}

const profile = mkdtempSync(join(tmpdir(), 'quorbel-chromium-'));
const browser = await puppeteer.launch({
  executablePath: chromium(),
  headless: true,
  userDataDir: profile,
  args: [
    '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync',
    // Chromium's sandbox cannot start as root, which only a container's CI is.
    ...(process.getuid?.() === 0 ? ['--no-sandbox'] : []),
  ],
});

const failures = [];
function expect(what, got, want) {
  if (got !== want) {
    failures.push(`${what}: ${JSON.stringify(got)}, not ${JSON.stringify(want)}`);
  }
}

try {
  const page = await browser.newPage();
  page.on('pageerror', (error) => failures.push(`the page threw: ${error.message}`));
  await page.setViewport({ width: 800, height: 640 });
  await page.goto(`${origin}/`);
  await page.waitForSelector('body[data-ready="true"]');
  const text = (selector) => page.$eval(selector, (element) => element.textContent);

  expect('the answer at first', await text('#answer'), 'MCMXCIV = 1994');

  const typeInto = async (selector, typed) => {
    await page.click(selector, { clickCount: 3 });
    await page.keyboard.press('Backspace');
    await page.type(selector, typed);
  };
  await typeInto('#value', '2024');
  expect('2024 typed', await text('#answer'), '2024 = MMXXIV');
  await typeInto('#value', 'XIV!');
  expect('the fault marked', await text('#answer mark.fault'), '!');
  expect('the fault told', await text('#answer div'), '"XIV!" is not a Roman numeral: "!" at 3 is no numeral letter');
  await typeInto('#value', '\u{1F600}IIII');
  await page.select('#reading', 'lenient');
  expect('after an emoji, its fault', await text('#answer mark.fault'), '\u{1F600}');
  await typeInto('#value', 'IIII');
  expect('lenient', await text('#answer'), 'IIII = 4');
  await page.select('#reading', 'standard');

  await typeInto('#prose', 'Louis XIV \u{1F600} and Henri IV \u2014 ch. xii.');
  const marks = await page.$$eval('#found mark', (all) => all.map((mark) => `${mark.textContent}=${mark.title}`));
  expect('the numerals marked', marks.join(' '), 'XIV=14 IV=4 xii=12');
  await page.screenshot({ path: screenshot });

  if (readme) {
    // The README's page, with this year's numeral in its title.
    const example = /^```html\n([\s\S]*?)^```$/m.exec(readFileSync(readme, 'utf8'));
    writeFileSync(join(folder, 'readme_example.html'), `<!doctype html><title>-</title>\n${example[1]}`);
    await page.goto(`${origin}/readme_example.html`);
    await page.waitForFunction(() => document.title !== '-');
    const { toRoman } = await import(join(folder, 'node_modules/quorbel/index.js'));
    expect("the README's page title", await page.title(), toRoman(new Date().getFullYear()));
  }
} finally {
  await browser.close();
  server.close();
  rmSync(profile, { recursive: true, force: true });
}

if (failures.length > 0) {
  console.error(failures.join('\n'));
  process.exit(1);
}
console.log(`the page shows what it should; its screenshot is ${screenshot}`);
