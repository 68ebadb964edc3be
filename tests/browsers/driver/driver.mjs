// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

// Serves the browser build's folder on 127.0.0.1 as a static host does, opens
// its page in Chromium or Firefox, headless, and plays the steps a test asks
// for as a user would: keys, typing, clicks, copying to the clipboard, and
// reading the windows' captions and what a screen reader is told.
//
//   node driver.mjs REQUEST.json
//
// The request names the browser ("chrome" or "firefox") and its executable,
// the folder, the device pixel ratio, an evidence folder and the steps; the
// answer, written to standard output as JSON, holds each step's result, every
// request the page made with its answer's status, and the browser's console.
// A step that fails ends the run, with a screenshot and the console left in
// the evidence folder.

import { readFile, mkdir, writeFile } from 'node:fs/promises';
import http from 'node:http';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import sirv from 'sirv';

// A bound on each wait, well above what the slowest machine takes.
const waitLimit = Number(process.env.SHORTEST_PATH_BROWSER_WAIT_MS || 60000);

// The folder as files, with the compressed copies for the browsers that take
// them, and the module as application/wasm.
export function serve(folder) {
  const files = sirv(folder, { brotli: true, gzip: true, dev: true, etag: true });
  const server = http.createServer((request, response) => files(request, response, () => {
    response.statusCode = 404;
    response.end();
  }));
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

export async function launch(request) {
  const options = {
    browser: request.browser,
    executablePath: request.executable,
    headless: true,
    args: [],
  };
  if (request.browser === 'chrome') {
    // Chromium without the connections it makes of its own, which a closed
    // network refuses; as root it starts only without its sandbox.
    options.args.push('--disable-gpu', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync');
    if (process.getuid?.() === 0)
      options.args.push('--no-sandbox');
  } else {
    // Firefox lets a page read the clipboard only with these.
    options.extraPrefsFirefox = {
      'dom.events.asyncClipboard.readText': true,
      'dom.events.testing.asyncClipboard': true,
    };
  }
  return puppeteer.launch(options);
}

// Keys named as xdotool names them, as the desktop tests do.
const keyNames = { space: ' ', Return: 'Enter', Escape: 'Escape', Down: 'ArrowDown', Up: 'ArrowUp', ctrl: 'Control', shift: 'Shift' };
async function press(page, combination) {
  const keys = combination.split('+').map((key) => keyNames[key] || key);
  const last = keys.pop();
  for (const modifier of keys)
    await page.keyboard.down(modifier);
  await page.keyboard.press(last);
  for (const modifier of keys.reverse())
    await page.keyboard.up(modifier);
}

// Qt's windows on the page, in stacking order, the lowest first: caption,
// client area in the page's pixels, and whether a close box shows.
function windows(page) {
  return page.evaluate(() => {
    const root = document.querySelector('#qt-shadow-container')?.shadowRoot;
    if (!root)
      return [];
    return [...root.querySelectorAll('.qt-window')]
      .filter((window) => window.style.display !== 'none')
      .sort((a, b) => Number(a.style.zIndex) - Number(b.style.zIndex))
      .map((window) => {
        const client = window.querySelector('.qt-window-canvas-container').getBoundingClientRect();
        // Where the element's box starts, and the size Qt gives it, which
        // the browser's own padding and border of an input do not count.
        const place = (element) => {
          const box = element.getBoundingClientRect();
          return { x: box.x - client.x, y: box.y - client.y,
            width: parseFloat(element.style.width) || box.width, height: parseFloat(element.style.height) || box.height };
        };
        const buttons = [...window.querySelectorAll('.title-bar .action-button')];
        // What Qt tells a screen reader of the window, once it does.
        const told = [...window.querySelectorAll('.qt-window-a11y-container *')]
          .filter((element) => !element.classList.contains('hidden-visually-read-by-screen-reader'))
          .map((element) => ({
            role: element.getAttribute('role') || element.tagName.toLowerCase(),
            name: element.getAttribute('aria-label') || (element.children.length ? '' : element.textContent),
            place: place(element),
          }))
          .filter((entry) => entry.name);
        return {
          id: window.id,
          focused: window.contains(root.activeElement),
          title: window.querySelector('.window-name')?.textContent ?? '',
          client: { x: client.x, y: client.y, width: client.width, height: client.height },
          boxes: buttons.filter((button) => button.style.display !== 'none').length,
          told,
        };
      });
  });
}

async function until(what, check) {
  const deadline = Date.now() + waitLimit;
  for (;;) {
    const value = await check();
    if (value)
      return value;
    if (Date.now() > deadline)
      throw new Error(`waited ${waitLimit} ms in vain for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

// Waits until Count windows show, a message box above the main window once
// it has the keyboard, as a user waits before typing on. (When the box
// closes, Qt's input field outside the windows takes the keys for the main
// window.)
async function windowCount(page, count) {
  const shown = await until(`${count} window(s)`, async () => {
    const now = await windows(page);
    return now.length === count && (count < 2 || now[count - 1].focused) && now;
  });
  await frames(page);
  return shown;
}

// Two frames drawn: by then the program has done what the last event asked,
// such as going on after a message box it waited for.
export function frames(page) {
  return page.evaluate(() => new Promise((resolve) =>
    requestAnimationFrame(() => requestAnimationFrame(() => resolve(true)))));
}

// The program has started once its window shows its caption and has drawn.
export async function opened(page) {
  const [main] = await windowCount(page, 1);
  await frames(page);
  const ratio = await page.evaluate(() => window.devicePixelRatio);
  return { ...main, ratio };
}

function readClipboard(page) {
  return page.evaluate(() => navigator.clipboard.readText());
}

// Copies by Keys and reads the clipboard once it holds a new text.
async function copy(page, keys) {
  await page.evaluate(() => navigator.clipboard.writeText(''));
  for (const key of keys)
    await press(page, key);
  const text = await until('a text on the clipboard', async () => (await readClipboard(page)) || null);
  return { text };
}

// Qt tells a screen reader nothing until its hidden button is pressed, which
// its canvas covers, so the button is pressed through the page; then the
// window's controls are told of.
async function screenReaderMode(page) {
  await page.evaluate(() => {
    const root = document.querySelector('#qt-shadow-container').shadowRoot;
    for (const button of root.querySelectorAll('.hidden-visually-read-by-screen-reader'))
      button.click();
  });
  await until('Qt to tell a screen reader of the window', async () =>
    (await windows(page)).some((window) => window.told.length > 1));
  return {};
}

// Which of Names the browser's accessibility tree gives an object, and in
// which role, asked as a screen reader asks the browser.
async function accessibleNames(page, names) {
  const found = [];
  for (const name of names) {
    const quoted = JSON.stringify(name);
    for (const role of ['button', 'textbox', 'list', 'grid', 'table', 'StaticText', 'text']) {
      if ((await page.$$(`::-p-aria([name=${quoted}][role="${role}"])`)).length > 0)
        found.push({ role, name });
    }
  }
  return { names: found };
}

async function play(page, step, site) {
  switch (step.do) {
  case 'open':
    await page.goto(site, { waitUntil: 'load' });
    return opened(page);
  case 'reload':
    await page.reload({ waitUntil: 'load' });
    return opened(page);
  case 'restart':
    await Promise.all([page.waitForNavigation({ waitUntil: 'load' }), page.click('#restart')]);
    return opened(page);
  case 'keys':
    for (const key of step.keys)
      await press(page, key);
    return {};
  case 'type':
    await page.keyboard.type(step.text);
    return {};
  case 'click': {
    // A point of the main window's client area, in its own pixels.
    const [main] = await windows(page);
    await page.mouse.click(main.client.x + step.x, main.client.y + step.y);
    return {};
  }
  case 'closeBox': {
    const window = (await windows(page))[step.window];
    const root = await page.evaluateHandle((id) =>
      document.querySelector('#qt-shadow-container').shadowRoot.getElementById(id), window.id);
    // The close box is the last box its title bar shows.
    const boxes = await root.$$('.title-bar .action-button');
    const shown = [];
    for (const box of boxes)
      if (await box.evaluate((element) => element.style.display !== 'none'))
        shown.push(box);
    await shown[shown.length - 1].click();
    return {};
  }
  case 'windows':
    return { windows: await windowCount(page, step.count) };
  case 'copy':
    return copy(page, step.keys);
  case 'screenReader':
    return screenReaderMode(page);
  case 'accessibleNames':
    return accessibleNames(page, step.names);
  case 'ended':
    return until('the page to say the program has ended', () => page.evaluate(() => {
      const ended = document.getElementById('ended');
      return !ended.hidden && { text: ended.innerText.trim() };
    }));
  case 'screenshot':
    await page.screenshot({ path: step.path });
    return {};
  default:
    throw new Error(`no such step: ${step.do}`);
  }
}

async function visit() {
  const request = JSON.parse(await readFile(process.argv[2], 'utf8'));
  const server = await serve(request.folder);
  const site = `http://127.0.0.1:${server.address().port}/`;
  const answer = { steps: [], requests: [], console: [] };
  const browser = await launch(request);
  let page;
  try {
    page = await browser.newPage();
    await page.setViewport({ width: request.width, height: request.height, deviceScaleFactor: request.ratio });
    if (request.browser === 'chrome')
      await browser.defaultBrowserContext().overridePermissions(site, ['clipboard-read', 'clipboard-write',
        'clipboard-sanitized-write']);
    page.on('console', (message) => answer.console.push(`${message.type()}: ${message.text()}`));
    page.on('pageerror', (error) => answer.console.push(`page error: ${error.message}`));
    page.on('response', (response) => answer.requests.push({ url: response.url(), status: response.status() }));
    page.on('requestfailed', (failed) => answer.requests.push({ url: failed.url(), status: 0 }));
    for (const step of request.steps)
      answer.steps.push(await play(page, step, site));
  } catch (error) {
    answer.failure = `step ${answer.steps.length + 1} (${request.steps[answer.steps.length]?.do}): ${error.message}`;
    await mkdir(request.evidence, { recursive: true });
    await page?.screenshot({ path: path.join(request.evidence, 'page.png') }).catch(() => {});
    await writeFile(path.join(request.evidence, 'console.txt'), answer.console.join('\n') + '\n');
  } finally {
    await browser.close();
    server.close();
  }
  answer.site = site;
  process.stdout.write(JSON.stringify(answer) + '\n');
}

// Run as a program, not imported by the benchmark.
if (import.meta.url === `file://${process.argv[1]}`)
  await visit();
