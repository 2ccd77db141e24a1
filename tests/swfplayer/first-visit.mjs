#!/usr/bin/env node
// Opens a published folder's page as a first-time visitor does: a new Chromium with a new
// profile and the browser's own autoplay rules (no flag lets sound start without a gesture),
// the folder served from 127.0.0.1 as a plain web server serves it. Once the page's player has
// loaded its movie and drawn, one click at (x, y); then waits until the page shows the wanted
// colour at the probe point, or the allowance has passed. Reports what the visitor met.
//
//   node first-visit.mjs JOB.json RESULT.json
//
// Job: {"chromium", "folder", "page", "width", "height", "click": {"x", "y"},
// "probe": {"x", "y", "rgb": [r, g, b], "tolerance"}, "timeoutMs", "before", "after" (PNG paths)}.
// Result: {"loaded", "clicked", "overlayShown" (Ruffle's "Click to unmute" before the click),
// "modalShown" (any of Ruffle's boxes over the movie after the click), "audioStates" (the page's
// audio contexts before and after the click: [[before...], [after...]]), "reached" (the probe
// showed the colour after the click), "problems"}.

import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { chromium } from 'playwright-core';

// What any web server says of the published files (as Python's http.server does).
const CONTENT_TYPES = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.swf': 'application/x-shockwave-flash',
  '.map': 'application/json', '.jpg': 'image/jpeg', '.png': 'image/png',
};

// The browser's own rules: none of the harness's autoplay or muting flags.
const CHROMIUM_FLAGS = [
  '--no-sandbox', '--disable-background-networking', '--disable-component-update',
  '--disable-sync', '--no-first-run', '--disable-quic',
];

// Runs in the page before its scripts: keeps every audio context the page makes, so that the
// report can say whether sound was let start, and says on the console (kLoaded and the player's
// state) once the page's player has loaded its movie and the browser has drawn it twice. The
// page says it itself: whatever the harness runs in a page counts as a user's gesture there, and
// would let sound start before any click.
function watchThePage({ loaded, state }) {
  const made = [];
  window.quilloAudio = made;
  for (const name of ['AudioContext', 'webkitAudioContext']) {
    const Original = window[name];
    if (typeof Original !== 'function')
      continue;
    window[name] = class extends Original {
      constructor(...args) {
        super(...args);
        made.push(this);
      }
    };
  }
  const report = (0, eval)('(' + state + ')');
  new MutationObserver((records, observer) => {
    for (const record of records)
      for (const node of record.addedNodes) {
        if (typeof node.ruffle !== 'function')
          continue;
        observer.disconnect();
        node.addEventListener('loadeddata', () => requestAnimationFrame(() => requestAnimationFrame(() =>
          console.log(loaded + JSON.stringify(report())))), { once: true });
        return;
      }
  }).observe(document, { childList: true, subtree: true });
}

const kLoaded = 'quillo first visit: loaded ';

// Runs in the page: the player's state and what lies over its movie.
function playerState() {
  const p = document.querySelector('ruffle-object, ruffle-embed, ruffle-player');
  const root = p && p.shadowRoot;
  const shown = (id) => {
    const e = root && root.getElementById(id);
    return !!e && getComputedStyle(e).display !== 'none' && !e.classList.contains('hidden');
  };
  let readyState = 0;
  try {
    readyState = p ? p.ruffle(1).readyState : 0;
  } catch (e) {
    readyState = 0;
  }
  return {
    readyState,
    overlay: shown('unmute-overlay'),
    modal: ['hardware-acceleration-modal', 'video-modal', 'clipboard-modal', 'volume-controls-modal',
      'save-manager', 'panic'].some(shown),
    audio: (window.quilloAudio || []).map((c) => c.state),
  };
}

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// Runs in the page: the colour at (x, y) of a PNG capture of it, read by the browser itself.
async function pixelOf({ png, x, y }) {
  const picture = await createImageBitmap(await (await fetch('data:image/png;base64,' + png)).blob());
  const canvas = new OffscreenCanvas(picture.width, picture.height);
  const drawing = canvas.getContext('2d');
  drawing.drawImage(picture, 0, 0);
  return Array.from(drawing.getImageData(x, y, 1, 1).data.slice(0, 3));
}

function serve(folder) {
  const root = path.resolve(folder);
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
    const file = path.resolve(root, '.' + name);
    if (!file.startsWith(root + path.sep)) {
      res.writeHead(404);
      res.end();
      return;
    }
    fs.readFile(file, (err, data) => {
      if (err) {
        res.writeHead(404);
        res.end();
        return;
      }
      res.writeHead(200, { 'Content-Type': CONTENT_TYPES[path.extname(file).toLowerCase()] || 'application/octet-stream' });
      res.end(data);
    });
  });
  return new Promise((resolve, reject) => {
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => resolve(server));
  });
}

async function visit(job) {
  const result = { loaded: false, clicked: false, overlayShown: false, modalShown: false, audioStates: [[], []],
    reached: false, problems: [] };
  const server = await serve(job.folder);
  const timeout = job.timeoutMs || 60000;
  let browser = null;
  try {
    // A new browser context holds nothing of earlier visits (a kept profile's would make its
    // sites count as visited, and their sound free to start).
    browser = await chromium.launch({
      executablePath: job.chromium || '/usr/bin/chromium', headless: true, args: CHROMIUM_FLAGS, timeout,
    });
    const context = await browser.newContext({ viewport: { width: job.width, height: job.height }, deviceScaleFactor: 1 });
    const page = await context.newPage();
    let atLoad = null;
    const loaded = new Promise((done) => page.on('console', (message) => {
      if (message.text().startsWith(kLoaded))
        done(JSON.parse(message.text().slice(kLoaded.length)));
    }));
    await page.addInitScript(watchThePage, { loaded: kLoaded, state: playerState.toString() });
    await page.goto(`http://127.0.0.1:${server.address().port}/${encodeURIComponent(job.page)}`, { waitUntil: 'load' });
    let timer = null;
    atLoad = await Promise.race([loaded, new Promise((done) => { timer = setTimeout(() => done(null), timeout); })]);
    clearTimeout(timer);
    result.loaded = !!atLoad;
    if (!result.loaded) {
      result.problems.push('the player did not load its movie');
      return result;
    }
    result.overlayShown = atLoad.overlay;
    result.audioStates[0] = atLoad.audio;
    if (job.before)
      await page.screenshot({ path: job.before });
    // The visitor moves onto the movie, then clicks once.
    await page.mouse.move(job.click.x, job.click.y);
    await page.mouse.down();
    await page.mouse.up();
    result.clicked = true;
    let deadline = Date.now() + timeout;
    for (;;) {
      const png = (await page.screenshot()).toString('base64');
      const seen = await page.evaluate(pixelOf, { png, x: job.probe.x, y: job.probe.y });
      const tolerance = job.probe.tolerance ?? 24;
      if (seen.every((v, i) => Math.abs(v - job.probe.rgb[i]) <= tolerance)) {
        result.reached = true;
        break;
      }
      if (Date.now() >= deadline) {
        result.problems.push(`the probe shows ${seen.join(', ')} after the click`);
        break;
      }
      await sleep(50);
    }
    // The click's sound resumption is asked for as the click is handled; its answer may come later.
    deadline = Date.now() + timeout;
    let state = await page.evaluate(playerState);
    while (state.audio.some((s) => s !== 'running') && Date.now() < deadline) {
      await sleep(50);
      state = await page.evaluate(playerState);
    }
    result.modalShown = state.modal;
    result.audioStates[1] = state.audio;
    if (job.after)
      await page.screenshot({ path: job.after });
  } catch (err) {
    result.problems.push('first visit: ' + String(err && err.message || err).split('\n')[0]);
  } finally {
    if (browser)
      await browser.close().catch(() => {});
    server.close();
  }
  return result;
}

const [jobFile, resultFile] = process.argv.slice(2);
if (!jobFile || !resultFile) {
  console.error('usage: node first-visit.mjs JOB.json RESULT.json');
  process.exit(2);
}
const result = await visit(JSON.parse(fs.readFileSync(jobFile, 'utf8')));
fs.writeFileSync(resultFile, JSON.stringify(result, null, 1));
