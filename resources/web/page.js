// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

// Starts the program in the page: downloads its module with a progress bar,
// hands it to Qt's loader, and shows in place of the window what the browser
// cannot do, or that the program has ended, with a way to start it again.
'use strict';

function show(id) {
  for (const element of document.querySelectorAll('body > [id]'))
    element.hidden = element.id !== id;
}

// The module's bytes, read as they come so that the bar moves; its size
// after any compression the host applies is known in advance.
async function download(url, progress) {
  const response = await fetch(url);
  if (!response.ok)
    throw new Error(`${url}: ${response.status}`);
  const reader = response.body.getReader();
  const chunks = [];
  let received = 0;
  for (;;) {
    const { done, value } = await reader.read();
    if (done)
      break;
    chunks.push(value);
    received += value.length;
    progress.value = received;
  }
  const bytes = new Uint8Array(received);
  let at = 0;
  for (const chunk of chunks) {
    bytes.set(chunk, at);
    at += chunk.length;
  }
  return bytes;
}

// The program ends when its window closes, and Qt then takes the window off
// the page; the module itself stays, so the loader says nothing of it. The
// watch starts once the window has shown.
function showEndOnceWindowsAreGone(screen) {
  const root = screen.querySelector('#qt-shadow-container')?.shadowRoot;
  if (!root?.querySelector('.qt-window')) {
    requestAnimationFrame(() => showEndOnceWindowsAreGone(screen));
    return;
  }
  const watch = new MutationObserver(() => {
    if (!root.querySelector('.qt-window')) {
      watch.disconnect();
      show('ended');
    }
  });
  watch.observe(root, { childList: true, subtree: true });
}

async function start() {
  if (typeof WebAssembly !== 'object') {
    show('unsupported');
    return;
  }
  show('loading');
  const screen = document.getElementById('screen');
  try {
    const bytes = await download('shortest-path.wasm', document.getElementById('progress'));
    await qtLoad({
      qt: {
        module: WebAssembly.compile(bytes),
        entryFunction: window.shortest_path_entry,
        containerElements: [screen],
        onLoaded: () => {
          show('screen');
          showEndOnceWindowsAreGone(screen);
        },
        onExit: () => show('ended'),
      },
    });
  } catch (error) {
    console.error(error);
    show('failed');
  }
}

document.addEventListener('DOMContentLoaded', () => {
  document.getElementById('restart').addEventListener('click', () => location.reload());
  start();
});
