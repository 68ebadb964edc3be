// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

// The browser build's figures, as make bench prints them:
//   node bench.mjs FOLDER CHROMIUM FIREFOX
// - the bytes a visitor downloads to see the window: each file the page
//   asks for, as it is and as its brotli and gzip copies beside it;
// - the time from navigation to the start-up report on screen (the program
//   writes it before its window first shows), cold in a browser of its own
//   with nothing cached, and warm on a reload, each the median of RUNS.
// The page is served on 127.0.0.1 as the tests serve it; over plain HTTP
// the browsers take gzip, not brotli.

import { stat } from 'node:fs/promises';
import path from 'node:path';
import { launch, opened, serve } from './driver.mjs';

const runs = Number(process.env.RUNS || 5);
const [folder, chromium, firefox] = process.argv.slice(2);

async function size(file) {
  try {
    return (await stat(file)).size;
  } catch {
    return null;
  }
}

// Milliseconds from the navigation's start to the report on screen.
async function timeToReport(page, navigate) {
  await navigate();
  await opened(page);
  return page.evaluate(() => performance.now());
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

async function measure(browser, executable, site) {
  const cold = [];
  const warm = [];
  let requested = [];
  for (let run = 0; run < runs; ++run) {
    const instance = await launch({ browser, executable });
    try {
      const page = await instance.newPage();
      await page.setViewport({ width: 1280, height: 800 });
      const urls = [];
      page.on('response', (response) => urls.push(response.url()));
      cold.push(await timeToReport(page, () => page.goto(site, { waitUntil: 'load' })));
      requested = urls.filter((url) => url.startsWith(site));
      warm.push(await timeToReport(page, () => page.reload({ waitUntil: 'load' })));
    } finally {
      await instance.close();
    }
  }
  return { cold, warm, requested };
}

function row(cells) {
  return `| ${cells.join(' | ')} |`;
}

async function main() {
  const server = await serve(folder);
  const site = `http://127.0.0.1:${server.address().port}/`;
  try {
    const results = {};
    for (const [browser, executable] of [['chrome', chromium], ['firefox', firefox]])
      results[browser] = await measure(browser, executable, site);

    console.log('Bytes downloaded to show the window:');
    console.log(row(['File', 'As it is', 'brotli', 'gzip']));
    console.log(row(['---', '---:', '---:', '---:']));
    const totals = [0, 0, 0];
    const files = [...new Set(results.chrome.requested.map((url) => new URL(url).pathname.slice(1) || 'index.html'))];
    for (const name of files.sort()) {
      const file = path.join(folder, name);
      const plain = await size(file);
      const sizes = [plain, (await size(`${file}.br`)) ?? plain, (await size(`${file}.gz`)) ?? plain];
      sizes.forEach((bytes, at) => { totals[at] += bytes; });
      console.log(row([name, ...sizes.map((bytes) => bytes.toLocaleString('en'))]));
    }
    console.log(row(['all', ...totals.map((bytes) => bytes.toLocaleString('en'))]));
    console.log('');
    console.log(`Time from navigation to the start-up report on screen, ms (median of ${runs}, and the range):`);
    for (const [browser, result] of Object.entries(results)) {
      const shown = (values) => `${median(values).toFixed(0)} (${Math.min(...values).toFixed(0)}–${Math.max(...values).toFixed(0)})`;
      console.log(`  ${browser === 'chrome' ? 'Chromium' : 'Firefox'}: cold ${shown(result.cold)}, warm ${shown(result.warm)}`);
    }
  } finally {
    server.close();
  }
}

await main();
