#!/usr/bin/env node
// Plays a batch of SWF movies in Ruffle inside Debian's headless Chromium and reports, per movie,
// what the player made of it: metadata, Ruffle's warnings and errors, a panic, the trace output
// and PNG captures of the frame where the movie stopped (and after each requested click).
//
//   node play-movies.mjs JOB.json RESULT.json
//   node play-movies.mjs --serve SOCKET
//
// One browser is started for the whole batch; a few tabs play the movies, one after the other.
// The page and Ruffle's files are served from 127.0.0.1 on a port the system picks. With --serve
// the tool is a service for a whole test run: one browser and a pool of warmed tabs play the jobs
// that test programs send to the Unix socket. See README.md beside this file for the job and
// result formats, the service, and for how a frame is reached exactly.

import fs from 'node:fs';
import http from 'node:http';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { createRequire } from 'node:module';
import { chromium } from 'playwright-core';

const require = createRequire(import.meta.url);
const ruffleDir = path.dirname(require.resolve('@ruffle-rs/ruffle/package.json'));
const ruffleVersion = JSON.parse(fs.readFileSync(path.join(ruffleDir, 'package.json'), 'utf8')).version;

const CHROMIUM_FLAGS = [
  '--headless', '--no-sandbox', '--disable-gpu', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic',
  // Ruffle starts its audio at once; no sound card is needed and nothing should be heard.
  '--autoplay-policy=no-user-gesture-required', '--mute-audio',
];

// Ruffle's own settings for every movie: play at once, draw the stage 1:1 from the top-left
// corner whatever the movie asks for, show none of the player's own overlays, and log warnings
// (Ruffle says "SWF length doesn't match header" and the like only at that level). Device fonts
// are drawn by the browser's canvas: with Ruffle's own embedded face every device font, even
// "_sans", is reported as an unknown font, a warning that would fail every movie with a text
// field.
const RUFFLE_CONFIG = {
  publicPath: '/ruffle/', polyfills: false, autoplay: 'on', unmuteOverlay: 'hidden',
  splashScreen: false, contextMenu: 'off', letterbox: 'off', scale: 'noScale', salign: 'TL',
  forceScale: true, forceAlign: true, logLevel: 'warn', warnOnUnsupportedContent: false,
  allowNetworking: 'none', openUrlMode: 'deny', showSwfDownload: false, menu: false,
  deviceFontRenderer: 'canvas',
};

const CONTENT_TYPES = {
  '.swf': 'application/x-shockwave-flash', '.jpg': 'image/jpeg', '.jpeg': 'image/jpeg', '.png': 'image/png',
  '.gif': 'image/gif', '.txt': 'text/plain; charset=utf-8', '.xml': 'text/xml',
  '.html': 'text/html; charset=utf-8',
};

const PAGE = `<!doctype html>
<html><head><meta charset="utf-8"><title>movie</title>
<style>html,body{margin:0;padding:0;overflow:hidden;background:#000}#stage{position:absolute;left:0;top:0}</style>
<script src="/ruffle/ruffle.js"></script></head><body><div id="stage"></div></body></html>`;

// Runs in the page before any of its scripts: Ruffle logs through console.log with "%cWARN" or
// "%cERROR" format strings, and announces its renderer in another log line. Keeping them in the
// page (rather than listening from outside) keeps their order with the trace lines exact.
function pageInit(config) {
  window.RufflePlayer = { config };
  const seen = { messages: [], renderer: null };
  window.quilloSeen = seen;
  const original = { log: console.log.bind(console), error: console.error.bind(console) };
  console.log = (...args) => {
    const first = typeof args[0] === 'string' ? args[0] : '';
    const level = /^%c(WARN|ERROR)%c/.exec(first);
    if (level) {
      // "%cWARN%c location%c text": the text may be followed by "log.target = ..." fields.
      const parts = first.split('%c');
      const text = (parts.length > 3 ? parts.slice(3) : parts.slice(2)).join('')
        .replace(/\s+log\.\w+ = [\s\S]*$/, '').trim();
      seen.messages.push({ level: level[1], text });
    }
    const renderer = /Used renderer: ([\w-]+)/.exec(first);
    if (renderer)
      seen.renderer = renderer[1];
    original.log(...args);
  };
  console.error = (...args) => {
    seen.messages.push({ level: 'ERROR', text: args.map(String).join(' ').split('\n')[0] });
    original.error(...args);
  };
  window.addEventListener('error', (e) => seen.messages.push({ level: 'ERROR', text: 'page: ' + e.message }));
  // A page of the test's own ("page.html"): Ruffle's polyfill puts a player (an element with
  // Ruffle's API) in place of its OBJECT or EMBED; the first such player is watched from the
  // moment it enters the document. Its trace output cannot be followed (Ruffle takes a trace
  // observer only once the player has started), so such a movie plays unchanged.
  // A folder served as it stands (its page opened with "#quillo-own-folder") loads its own copy
  // of Ruffle, which finds its other files beside its script: no public path is given then.
  const ownFolder = location.hash === '#quillo-own-folder';
  if (!location.pathname.endsWith('/page.html') && !ownFolder)
    return;
  const { publicPath, ...ownConfig } = config;
  window.RufflePlayer = { config: { ...(ownFolder ? ownConfig : config), polyfills: true } };
  Object.assign(seen, { traces: [], stopped: false, loaded: false });
  new MutationObserver((records, observer) => {
    for (const record of records)
      for (const node of record.addedNodes) {
        if (window.quilloPlayer || typeof node.ruffle !== 'function')
          continue;
        window.quilloPlayer = node;
        observer.disconnect();
        node.addEventListener('loadeddata', () => { seen.loaded = true; });
      }
  }).observe(document, { childList: true, subtree: true });
}

// Runs in the page: replaces the previous movie's player by a new one of the stage's size and
// starts the movie. A tab keeps Ruffle's compiled WebAssembly from one movie to the next, which
// saves most of the cost of starting a player.
async function pageStart({ url, width, height, stopMarker, networking }) {
  const seen = window.quilloSeen;
  if (window.quilloPlayer)
    window.quilloPlayer.remove();
  window.quilloPlayer = null;
  seen.messages = [];
  seen.renderer = null;
  seen.traces = [];
  seen.stopped = false;
  seen.loaded = false;
  const player = window.RufflePlayer.newest().createPlayer();
  player.style.width = width + 'px';
  player.style.height = height + 'px';
  player.style.display = 'block';
  // Ruffle offers advice on hardware acceleration the first time the pointer enters a player
  // drawn by a software adapter; the dialog would cover the stage and catch the clicks.
  const quiet = document.createElement('style');
  quiet.textContent = '#hardware-acceleration-modal { display: none !important; }';
  player.shadowRoot.appendChild(quiet);
  document.getElementById('stage').appendChild(player);
  window.quilloPlayer = player;
  player.addEventListener('loadeddata', () => { seen.loaded = true; });
  const api = player.ruffle(1);
  // Relative addresses in the movie resolve against its own folder, as a page beside the movie
  // would have them.
  await api.load({ url, base: url.replace(/[^/]*$/, ''), allowNetworking: networking });
  // The movie is fetched asynchronously after load() returns, so no frame has run yet.
  api.traceObserver = (line) => {
    if (stopMarker !== null && line === stopMarker)
      seen.stopped = true;
    else
      seen.traces.push(line);
  };
}

// Runs in the page: ends the tab's player once its movie is done with. A player left in a tab
// that waits in the pool plays its movie on, drawn in software by the browser's GPU process at
// the raised priority the browser gives it, and takes a processor from the tests beside it for as
// long as the tab waits. The compiled WebAssembly stays for the next movie.
function pageStop() {
  if (window.quilloPlayer)
    window.quilloPlayer.remove();
  window.quilloPlayer = null;
}

// Runs in the page: what stopped the movie from playing, if anything, and whether a trace line
// from the `wanted.from`th on contains `wanted.text`.
function pageState(wanted) {
  const seen = window.quilloSeen;
  const player = window.quilloPlayer;
  const root = player && player.shadowRoot;
  let panic = null;
  const panicBox = root && root.querySelector('#panic');
  if (panicBox) {
    const paragraphs = Array.from(panicBox.querySelectorAll('#panic-body p'), (p) => p.textContent.trim());
    const details = panicBox.querySelector('textarea');
    const message = details && /Error message: ([^\n]*)/.exec(details.value);
    panic = [paragraphs.join(' ') || panicBox.textContent.trim(), message ? message[1] : '']
      .filter((s) => s).join(' / ');
  }
  const overlay = root && root.querySelector('#message-overlay');
  let readyState = 0;
  let header = false;
  try {
    const api = player && player.ruffle(1);
    readyState = api ? api.readyState : 0;
    header = !!(api && api.metadata);
  } catch (e) {
    // A page's own player may not offer the API yet.
  }
  return {
    stopped: seen.stopped, loaded: seen.loaded, panic,
    message: overlay ? overlay.textContent.trim() : null,
    traceCount: seen.traces ? seen.traces.length : 0,
    messageCount: seen.messages.length,
    traceFound: !!(wanted && (seen.traces || []).slice(wanted.from).some((l) => l.includes(wanted.text))),
    // What the player has done so far: each change is progress (see waitFor).
    progress: [readyState, header, seen.loaded, seen.stopped, seen.traces ? seen.traces.length : 0,
      seen.messages.length].join(' '),
  };
}

function pageReport() {
  const seen = window.quilloSeen;
  const api = window.quilloPlayer ? window.quilloPlayer.ruffle(1) : null;
  return {
    metadata: api ? api.metadata : null,  // null until the header was read
    readyState: api ? api.readyState : 0,
    renderer: seen.renderer || '',
    messages: seen.messages,
    traces: seen.traces || [],
  };
}

// The address of the batch's server, once it listens.
let serverBase = '';

const nextPaint = (page) => page.evaluate(() => new Promise((done) =>
  requestAnimationFrame(() => requestAnimationFrame(() => done()))));

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// Runs in the page: waits until `ms` have passed and the browser has drawn `frames` animation
// frames since the call, so a wait for a number of the movie's frames ends on the player's own
// clock also when a busy machine draws fewer frames than the time would allow.
function pageFrames({ ms, frames }) {
  return new Promise((done) => {
    const started = performance.now();
    let seen = 0;
    const step = () => {
      seen += 1;
      if (seen >= frames && performance.now() - started >= ms)
        done();
      else
        requestAnimationFrame(step);
    };
    requestAnimationFrame(step);
  });
}

// Polls the page until `test(state)` holds or the player gives up (panic). A movie has
// `allowance` ms from `start`; every step of progress the player makes (the movie fetched, its
// header read, loaded, a trace line, a message) gives it `stall` ms more from then on, so a slow
// machine is waited for while a movie that does nothing more fails. With `quiet`, a movie that
// the player has warned about is given up once it made no progress for that long: it has failed
// already, and waiting on would only delay the player's message.
async function waitFor(page, start, allowance, stall, test, wanted = null, quiet = null) {
  let deadline = start + allowance;
  let last = null;
  let lastChange = Date.now();
  for (;;) {
    const state = await page.evaluate(pageState, wanted);
    if (test(state) || state.panic)
      return state;
    if (state.progress !== last) {
      last = state.progress;
      lastChange = Date.now();
      deadline = Math.max(deadline, lastChange + stall);
    }
    if (quiet !== null && state.messageCount > 0 && Date.now() - lastChange >= quiet)
      return state;
    if (Date.now() >= deadline)
      return { ...state, timedOut: true };
    await sleep(20);
  }
}

// Serves the page, Ruffle's files, the warm-up movie (warm.bytes) and every movie's site:
// `sites` maps a site's number to its folder.
function startServer(sites, warm) {
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    const name = decodeURIComponent(url.pathname);
    const send = (status, type, body, cache) => {
      res.writeHead(status, { 'Content-Type': type, 'Cache-Control': cache ? 'max-age=3600' : 'no-store' });
      res.end(body);
    };
    if (name === '/')
      return send(200, 'text/html; charset=utf-8', PAGE, false);
    // A movie's site: the movie at /movies/<n>/m/movie.swf, the files served beside it around it.
    let match = /^\/movies\/(\d+)\/(.+)$/.exec(name);
    if (match && sites.has(Number(match[1]))) {
      const site = path.resolve(sites.get(Number(match[1])));
      const file = path.resolve(site, match[2]);
      if (!file.startsWith(site + path.sep))
        return send(404, 'text/plain', 'missing', false);
      const type = CONTENT_TYPES[path.extname(file).toLowerCase()] || 'application/octet-stream';
      fs.readFile(file, (err, data) => err ? send(404, 'text/plain', 'missing', false) : send(200, type, data, false));
      return;
    }
    match = /^\/warm-up\/m\/movie\.swf$/.exec(name);
    if (match && warm.bytes)
      return send(200, CONTENT_TYPES['.swf'], warm.bytes, false);
    match = /^\/ruffle\/([\w.-]+)$/.exec(name);
    if (match) {
      const file = path.join(ruffleDir, match[1]);
      const type = file.endsWith('.wasm') ? 'application/wasm'
        : file.endsWith('.js') ? 'text/javascript' : 'application/octet-stream';
      fs.readFile(file, (err, data) => err ? send(404, 'text/plain', 'missing', false) : send(200, type, data, true));
      return;
    }
    send(404, 'text/plain', 'missing', false);
  });
  return new Promise((resolve, reject) => {
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => resolve(server));
  });
}

async function capture(page, width, height, file) {
  await nextPaint(page);
  await page.screenshot({ path: file, clip: { x: 0, y: 0, width, height }, animations: 'allow' });
  return file;
}

// How long a movie may take before it counts as stuck: its own allowance (timeoutMs) plus four
// times the playing time of the frames asked for, since a player on a busy machine falls behind
// its frame rate. Progress the player makes extends it (waitFor).
function movieAllowance(movie) {
  return movie.timeoutMs + 4 * (movie.frames || 0) * 1000 / Math.max(movie.frameRate || 12, 1);
}

// Waits until the player has run `frames` of the movie's frames by the clock and the browser has
// drawn as many animation frames.
const waitMovieFrames = (page, movie, frames) => page.evaluate(pageFrames, {
  ms: Math.ceil(frames * 1000 / Math.max(movie.frameRate || 12, 1)), frames: Math.max(1, Math.ceil(frames)),
});

async function playOne(page, movie, index, tab) {
  const result = { id: movie.id, stopReached: false, timedOut: false, panic: '', captures: [], problems: [] };
  if (tab.warmUpProblem)
    result.problems.push(tab.warmUpProblem);
  tab.warmUpProblem = '';
  if (tab.panicked)
    result.pageBroken = true;
  try {
    await page.setViewportSize({ width: movie.width, height: movie.height });
    if (movie.page) {
      const folder = `${serverBase}/movies/${index}/m/`;
      if (movie.ownFolder) {
        // Everything the page asks for must come from its folder (the browser's own request for
        // the site's icon aside).
        page.on('request', (request) => {
          const url = request.url();
          if (!url.startsWith(folder) && !/^(data|blob):/.test(url) && url !== `${serverBase}/favicon.ico`)
            result.problems.push('the page asked for ' + url + ' outside its folder');
        });
        page.on('response', (response) => {
          if (response.status() >= 400 && response.url().startsWith(folder))
            result.problems.push('the page asked for ' + response.url() + ', which its folder lacks');
        });
      }
      await page.goto(folder + encodeURIComponent(movie.pageFile || 'page.html') +
        (movie.ownFolder ? '#quillo-own-folder' : ''), { waitUntil: 'load' });
    } else {
      await page.evaluate(pageStart, {
        url: `/movies/${index}/m/${movie.movieFile || 'movie.swf'}`, width: movie.width, height: movie.height,
        stopMarker: movie.stopMarker ?? null, networking: movie.networking || 'none',
      });
    }
    const start = Date.now();
    const allowance = movieAllowance(movie);
    let state;
    if (movie.stopMarker) {
      state = await waitFor(page, start, allowance, movie.timeoutMs, (s) => s.stopped);
      result.stopReached = state.stopped;
    } else {
      state = await waitFor(page, start, allowance, movie.timeoutMs, (s) => s.loaded, null, movie.settleMs);
      if (state.loaded && !state.panic && !state.timedOut)
        await waitMovieFrames(page, movie, movie.settleMs * Math.max(movie.frameRate || 12, 1) / 1000);
    }
    if (movie.waitForTrace && !state.panic && !state.timedOut) {
      const wanted = movie.waitForTrace;
      const found = await waitFor(page, start, allowance, movie.timeoutMs, (s) => s.traceFound,
        { from: 0, text: wanted });
      if (!found.traceFound)
        result.problems.push(`no trace containing "${wanted}" before the capture`);
    }
    result.timedOut = !!state.timedOut;
    result.panic = state.panic || '';
    // A player that panicked leaves its tab in the panic screen and its module in an unknown
    // state: the tab is closed, and the next movie gets a fresh one.
    if (state.panic)
      result.pageBroken = true;
    if (state.message)
      result.problems.push('player message: ' + state.message);
    if (!state.panic) {
      result.captures.push(movie.capture ? await capture(page, movie.width, movie.height, movie.capture) : '');
      for (const click of movie.clicks || []) {
        const before = (await page.evaluate(pageState)).traceCount;
        await page.mouse.click(click.x, click.y);
        if (click.key) {
          // The click gave the player the focus; the key goes to it.
          await page.evaluate(() => window.quilloPlayer.focus());
          await page.keyboard.press(click.key);
        }
        const step = click.key ? `the key "${click.key}"` : `the click at (${click.x}, ${click.y})`;
        if (click.waitForTrace) {
          const wanted = click.waitForTrace;
          const found = await waitFor(page, Date.now(), movie.timeoutMs, movie.timeoutMs, (s) => s.traceFound,
            { from: before, text: wanted });
          if (!found.traceFound)
            result.problems.push(`no trace containing "${wanted}" after ${step}`);
        } else {
          await waitMovieFrames(page, movie, click.waitFrames ?? 3);
        }
        result.captures.push(click.capture ? await capture(page, movie.width, movie.height, click.capture) : '');
      }
      // Leave the pointer in the corner so that it is nowhere special for the next movie.
      if (movie.clicks.length)
        await page.mouse.move(0, 0);
    }
    const report = await page.evaluate(pageReport);
    if (!report.metadata)
      delete report.metadata;
    Object.assign(result, report);
  } catch (err) {
    result.problems.push('harness: ' + String(err && err.message || err).split('\n')[0]);
    result.pageBroken = true;
  }
  // A page of the test's own leaves the tab on it: the next movie needs a fresh tab.
  if (movie.page)
    result.pageBroken = true;
  return result;
}

// A fresh tab first plays a small movie of its own to its held frame: the first movie a tab
// plays pays for compiling Ruffle and setting up its renderer, and on a busy machine its held
// frame could come out one frame behind. After the warm-up every movie of the tab starts alike.
// A warm-up that does not stop is reported with the tab's next movie.
// A tab whose warm-up panicked is closed and another one warmed in its place, once: a panicked
// player is never handed a movie.
async function openTab(context, base, warmUp, attempts = 2) {
  const page = await context.newPage();
  const tab = { page, warmUpProblem: '' };
  await page.goto(base + '/', { waitUntil: 'load' });
  if (!warmUp)
    return tab;
  await page.setViewportSize({ width: warmUp.width, height: warmUp.height });
  await page.evaluate(pageStart, {
    url: '/warm-up/m/movie.swf', width: warmUp.width, height: warmUp.height, stopMarker: warmUp.stopMarker,
    networking: 'none',
  });
  const state = await waitFor(page, Date.now(), warmUp.timeoutMs, warmUp.timeoutMs, (s) => s.stopped);
  if (state.panic && attempts > 1) {
    await page.close().catch(() => {});
    return openTab(context, base, warmUp, attempts - 1);
  }
  tab.panicked = !!state.panic;
  if (!state.stopped)
    tab.warmUpProblem = 'harness: the tab\'s warm-up movie did not reach its held frame' +
      (state.panic ? ' (Ruffle panicked: ' + state.panic + ')' : state.timedOut ? ' (timed out)' : '');
  await nextPaint(page);
  return tab;
}

// Reads a job file: its movies and warm-up with their defaults, how many tabs it may use at once,
// and its ceiling. Every wait ends on the player's progress and has its own allowance; a hung
// browser could still hold a call forever. Only as a guard against that, a job has a ceiling of
// ten minutes beyond the movies' allowances.
function readJob(jobFile) {
  const job = JSON.parse(fs.readFileSync(jobFile, 'utf8'));
  const movies = job.movies.map((m) => ({
    width: 550, height: 400, frameRate: 12, frames: 0, timeoutMs: 60000, settleMs: 1000, clicks: [], ...m,
  }));
  const warmUp = job.warmUp ? { width: 400, height: 300, timeoutMs: 120000, ...job.warmUp } : null;
  const lanes = Math.max(1, Math.min(job.parallel || 4, movies.length));
  const ceiling = 600000 + (warmUp ? warmUp.timeoutMs : 0) + movies.reduce((sum, m) =>
    sum + movieAllowance(m) + m.timeoutMs * m.clicks.length + m.settleMs, 0) / lanes;
  return { job, movies, warmUp, lanes, ceiling };
}

// The warm-up movie's bytes, or null when it cannot be read (its tabs then report that it did
// not reach its held frame).
function readWarmUp(warmUp) {
  try {
    return warmUp ? fs.readFileSync(warmUp.movie) : null;
  } catch (err) {
    return null;
  }
}

async function startBrowser(executable, profile, timeout) {
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: executable || '/usr/bin/chromium',
    headless: true,
    args: CHROMIUM_FLAGS,
    viewport: { width: 550, height: 400 },
    deviceScaleFactor: 1,
    timeout,
  });
  // Playwright's own time-outs (half a minute) would cut a busy machine's page loads and
  // screenshots short: the ceiling stands in for them.
  context.setDefaultTimeout(timeout);
  context.setDefaultNavigationTimeout(timeout);
  await context.addInitScript(pageInit, RUFFLE_CONFIG);
  return context;
}

async function main() {
  const [jobFile, resultFile] = process.argv.slice(2);
  if (jobFile === '--serve' && resultFile)
    return serve(resultFile);
  if (!jobFile || !resultFile) {
    console.error('usage: node play-movies.mjs JOB.json RESULT.json\n       node play-movies.mjs --serve SOCKET');
    process.exit(2);
  }
  const { job, movies, warmUp, lanes, ceiling } = readJob(jobFile);
  const sites = new Map(movies.map((m, i) => [i, m.site]));
  const server = await startServer(sites, { bytes: readWarmUp(warmUp) });
  const base = `http://127.0.0.1:${server.address().port}`;
  serverBase = base;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'quillo-chromium-'));
  // Playwright ends the browser as the process exits.
  setTimeout(() => {
    console.error(`play-movies: the batch took longer than ${Math.round(ceiling / 1000)} s`);
    fs.rmSync(profile, { recursive: true, force: true });
    process.exit(3);
  }, ceiling).unref();
  let context = null;
  let browserStarts = 0;
  const report = { ruffleVersion, browserVersion: null, browserStarts: 0, movies: [] };
  try {
    context = await startBrowser(job.chromium, profile, ceiling);
    browserStarts += 1;
    report.browserVersion = context.browser() ? context.browser().version() : null;
    // A few tabs play the movies, one after the other in each tab; a tab that went wrong is
    // replaced before its next movie.
    const results = new Array(movies.length);
    let next = 0;
    const worker = async () => {
      let tab = null;
      while (next < movies.length) {
        const index = next++;
        tab = tab || await openTab(context, base, warmUp);
        results[index] = await playOne(tab.page, movies[index], index, tab);
        if (results[index].pageBroken) {
          delete results[index].pageBroken;
          await tab.page.close().catch(() => {});
          tab = null;
        }
      }
      // Open tabs go with the browser: closing a tab that ran Ruffle takes a second.
    };
    await Promise.all(Array.from({ length: lanes }, worker));
    report.movies = results;
  } finally {
    report.browserStarts = browserStarts;
    if (context)
      await context.close().catch(() => {});
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  fs.writeFileSync(resultFile, JSON.stringify(report, null, 1));
}

// A job the service could not finish for a reason of the job's own (it went past its ceiling):
// answered "failed: ...", where trouble of the service itself is answered "error: ...".
class JobFailure extends Error {}

// The service: one browser for every job sent to SOCKET, a pool of warmed tabs that the jobs
// share, and one HTTP server whose site numbers run on from job to job. A connection sends one
// line, {"job": JOB.json, "result": RESULT.json}; the service plays the job, writes RESULT.json
// as the one-shot run does and answers one line, "done", "failed: why" or "error: why".
async function serve(socketPath) {
  const folder = path.dirname(path.resolve(socketPath));
  const log = (text) => console.error(`${new Date().toISOString()} play-movies service: ${text}`);
  const poolSize = Number(process.env.QUILLO_RUFFLE_TABS) > 0 ? Math.floor(Number(process.env.QUILLO_RUFFLE_TABS))
    : Math.min(4, Math.max(2, os.availableParallelism()));
  const idleLimit = 1000 * (Number(process.env.QUILLO_RUFFLE_SERVICE_IDLE) || 900);
  const sites = new Map();
  // The service's own warm-up movie: the first job's, read once.
  const warm = { bytes: null, settings: null };
  const server = await startServer(sites, warm);
  const base = `http://127.0.0.1:${server.address().port}`;
  serverBase = base;
  const profile = fs.mkdtempSync(path.join(folder, 'profile-'));
  let browser = null;  // a promise of the browser's context, once a job asked for it
  let browserVersion = null;
  let ending = false;
  let nextSite = 0;
  let active = 0;
  let idleTimer = null;

  const end = async (status) => {
    if (ending)
      return;
    ending = true;
    if (browser)
      await (await browser.catch(() => null))?.close().catch(() => {});
    fs.rmSync(profile, { recursive: true, force: true });
    process.exit(status);
  };
  process.on('SIGTERM', () => end(0));
  process.on('SIGINT', () => end(0));
  const idle = () => {
    clearTimeout(idleTimer);
    if (active === 0)
      idleTimer = setTimeout(() => { log('idle, ending'); end(0); }, idleLimit);
  };

  // The pool: warmed tabs waiting for a movie, and the movies waiting for a tab, served in their
  // order of asking. A movie of a job that plays one movie at a time ("parallel": 1, the sound
  // tests: a player that shares the processor falls behind its sound clock) plays alone: it waits
  // until no other movie plays, and none starts beside it. A tab that went wrong is closed; a
  // fresh warmed one takes its place when a movie asks for it.
  const pool = { idle: [], waiting: [], count: 0, busy: 0, alone: false };
  const freshTab = async () => openTab(await browser, base, warm.settings);
  const dispatch = () => {
    while (pool.waiting.length && !pool.alone) {
      const head = pool.waiting[0];
      if (head.alone && pool.busy > 0)
        return;
      if (!pool.idle.length && pool.count >= poolSize)
        return;
      pool.waiting.shift();
      pool.busy += 1;
      pool.alone = head.alone;
      if (pool.idle.length) {
        head.resolve(pool.idle.shift());
        continue;
      }
      pool.count += 1;
      freshTab().then(head.resolve, (err) => {
        log('a fresh tab could not be opened: ' + (err && err.message || err));
        pool.count -= 1;
        pool.busy -= 1;
        pool.alone = false;
        head.reject(err);
        dispatch();
      });
    }
  };
  const acquire = (alone) => new Promise((resolve, reject) => {
    pool.waiting.push({ alone, resolve, reject });
    dispatch();
  });
  // A tab goes back to the pool with its player ended (pageStop); one that cannot end it is
  // closed.
  const release = (tab, broken) => {
    pool.busy -= 1;
    pool.alone = false;
    const close = () => {
      tab.page.close().catch(() => {});
      pool.count -= 1;
      dispatch();
    };
    if (broken)
      return close();
    tab.page.evaluate(pageStop).then(() => {
      pool.idle.push(tab);
      dispatch();
    }, close);
  };

  const runJob = async (jobFile, resultFile) => {
    const { job, movies, warmUp, lanes, ceiling } = readJob(jobFile);
    if (warmUp && !warm.settings) {
      warm.bytes = readWarmUp(warmUp);
      warm.settings = warmUp;
    }
    let browserStarts = 0;
    if (!browser) {
      browserStarts = 1;
      browser = startBrowser(job.chromium, profile, ceiling);
      browser.then((context) => {
        browserVersion = context.browser() ? context.browser().version() : null;
        // Without its browser the service is of no use: it ends, and the next test starts another.
        context.on('close', () => { if (!ending) { log('the browser ended'); end(1); } });
      }, (err) => { log('the browser did not start: ' + (err && err.message || err)); end(1); });
    }
    await browser;
    const numbers = movies.map((m) => {
      const n = nextSite++;
      sites.set(n, m.site);
      return n;
    });
    const results = new Array(movies.length);
    const inUse = new Set();
    let aborted = false;
    let next = 0;
    const worker = async () => {
      while (next < movies.length && !aborted) {
        const index = next++;
        const tab = await acquire(lanes === 1 && job.parallel === 1);
        if (aborted) {
          release(tab, false);
          break;
        }
        inUse.add(tab);
        results[index] = await playOne(tab.page, movies[index], numbers[index], tab);
        inUse.delete(tab);
        const broken = results[index].pageBroken || aborted;
        delete results[index].pageBroken;
        release(tab, broken);
      }
    };
    let timer = null;
    const overtime = new Promise((resolve, reject) => {
      timer = setTimeout(() => {
        aborted = true;
        for (const tab of inUse)
          tab.page.close().catch(() => {});
        reject(new JobFailure(`the batch took longer than ${Math.round(ceiling / 1000)} s`));
      }, ceiling);
    });
    try {
      await Promise.race([Promise.all(Array.from({ length: lanes }, worker)), overtime]);
    } finally {
      // A job that went wrong takes no more tabs.
      aborted = true;
      clearTimeout(timer);
      for (const n of numbers)
        sites.delete(n);
    }
    fs.writeFileSync(resultFile, JSON.stringify({ ruffleVersion, browserVersion, browserStarts, movies: results },
      null, 1));
  };

  const handle = async (line, connection) => {
    active += 1;
    idle();
    let answer = 'done';
    const started = Date.now();
    let request = {};
    try {
      request = JSON.parse(line);
      if (typeof request.job !== 'string' || typeof request.result !== 'string')
        throw new Error('a request names its "job" and "result" files');
      await runJob(request.job, request.result);
    } catch (err) {
      const text = String(err && err.message || err).split('\n')[0];
      answer = (err instanceof JobFailure ? 'failed: ' : 'error: ') + text;
    }
    log(`${request.job || line}: ${answer} after ${((Date.now() - started) / 1000).toFixed(1)} s`);
    connection.end(answer + '\n');
    active -= 1;
    idle();
  };

  const listener = net.createServer((connection) => {
    let text = '';
    connection.setEncoding('utf8');
    connection.on('error', () => {});
    const onData = (chunk) => {
      text += chunk;
      const newline = text.indexOf('\n');
      if (newline < 0)
        return;
      connection.off('data', onData);
      handle(text.slice(0, newline), connection);
    };
    connection.on('data', onData);
  });
  // A longer name would be cut short by the system, and the service found nowhere.
  if (Buffer.byteLength(socketPath) >= 108) {
    log(`the socket's name ${socketPath} is too long`);
    return end(2);
  }
  // Whoever starts the service has made sure that no other one listens here.
  fs.rmSync(socketPath, { force: true });
  await new Promise((resolve, reject) => {
    listener.on('error', reject);
    listener.listen(socketPath, resolve);
  });
  log(`listening on ${socketPath} with ${poolSize} tabs`);
  idle();
}

main().catch((err) => {
  console.error('play-movies: ' + (err && err.stack || err));
  process.exit(1);
});
