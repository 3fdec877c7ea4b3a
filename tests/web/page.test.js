// The browser build in Debian's headless Chromium on the phone profile, played by touch: the home
// screen drawn, a first game through the tutorial to a customer seated and a dish served, saved
// data kept across a reload, a hidden page paused, a reload with the server stopped started from
// the service worker's copy, and no error on the console throughout.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import {
  startServer, stopServer, launchBrowser, closeBrowser, openPage, waitForFirstFrame, tapObject, sourceDir, phone,
} from './browser.js';
import { gridColours } from './png.js';

const savePath = '/libsdl/Eatery/eatery/save.json';
const tracePath = '/trace.jsonl';
let served;
let address;
let browser;
let session;

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function describe(objectPath) {
  return session.page.evaluate((p) => window.eatery.describe(p), objectPath);
}

async function readGameFile(file) {
  return session.page.evaluate((p) => window.eatery.readFile(p), file);
}

async function traceLines() {
  const text = (await readGameFile(tracePath)) || '';
  return text.split('\n').filter((line) => line.length > 0).map((line) => JSON.parse(line));
}

// Waits until the trace has a record of `kind` with `detail`, checking every 100 ms.
async function waitForTrace(kind, detail, timeout = 30000) {
  const end = Date.now() + timeout;
  for (;;) {
    const lines = await traceLines();
    if (lines.some((line) => line.kind === kind && line.detail === detail)) return lines;
    if (Date.now() > end) throw new Error('no ' + kind + ' ' + detail + ' in the trace:\n' + JSON.stringify(lines.slice(-20)));
    await sleep(100);
  }
}

async function waitForObject(objectPath, test = (o) => o && o.active, timeout = 20000) {
  const end = Date.now() + timeout;
  for (;;) {
    const object = await describe(objectPath);
    if (test(object)) return object;
    if (Date.now() > end) throw new Error('waited in vain for ' + objectPath + ': ' + JSON.stringify(object));
    await sleep(100);
  }
}

// A touch drag through CSS-pixel points, a few moves a leg, as a finger does.
async function drag(points) {
  const client = session.client;
  const touch = (type, point) => client.send('Input.dispatchTouchEvent', {
    type, touchPoints: type === 'touchEnd' ? [] : [{ x: point.x, y: point.y, id: 1 }],
  });
  await touch('touchStart', points[0]);
  await sleep(50);
  for (let i = 1; i < points.length; ++i) {
    for (let step = 1; step <= 6; ++step) {
      const a = points[i - 1];
      const b = points[i];
      await touch('touchMove', { x: a.x + ((b.x - a.x) * step) / 6, y: a.y + ((b.y - a.y) * step) / 6 });
      await sleep(20);
    }
  }
  await sleep(80);
  await touch('touchEnd', points[points.length - 1]);
}

const problems = [];

async function open(query = '') {
  if (session) {
    problems.push(...session.problems);
    await session.page.close();
  }
  session = await openPage(browser);
  session.client = await session.page.createCDPSession();
  await session.page.goto(address + '?args=' + encodeURIComponent('--trace ' + tracePath) + query);
  await waitForFirstFrame(session.page);
}

before(async () => {
  served = await startServer();
  address = served.address;
  browser = await launchBrowser();
});

after(async () => {
  if (session) await session.page.close().catch(() => {});
  await closeBrowser(browser);
  if (served) await stopServer(served.server);
});

test('the page fills the phone screen and draws the home screen as the desktop build does', async () => {
  await open();
  const canvas = await session.page.evaluate(() => {
    const c = document.getElementById('canvas');
    return { width: c.width, height: c.height, style: getComputedStyle(c).touchAction,
      scrolls: document.scrollingElement.scrollHeight > innerHeight };
  });
  // Every device pixel (SDL rounds the part pixel down).
  assert.ok(Math.abs(canvas.width - phone.width * phone.deviceScaleFactor) < 1, 'width ' + canvas.width);
  assert.ok(Math.abs(canvas.height - phone.height * phone.deviceScaleFactor) < 1, 'height ' + canvas.height);
  assert.equal(canvas.style, 'none');
  assert.equal(canvas.scrolls, false);
  await waitForObject('Canvas/NormalModeButton');
  await sleep(1000);  // the buttons' entrance
  const shot = await session.page.screenshot({ type: 'png' });
  // The desktop build's headless picture of the same screen at the same size.
  const folder = mkdtempSync(path.join(tmpdir(), 'eatery-home-'));
  try {
    execFileSync(path.join(sourceDir, 'build', 'developer', 'app', 'eatery'), ['--headless', '--scene', '0', '--size',
      canvas.width + 'x' + canvas.height, '--data-dir', folder, '--screenshot', path.join(folder, 'home.png') + '@2s',
      '--assets', path.join(sourceDir, 'assets')], { stdio: 'pipe', env: { ...process.env, SDL_AUDIODRIVER: 'dummy' } });
    const page = gridColours(Buffer.from(shot));
    const desktop = gridColours(readFileSync(path.join(folder, 'home.png')));
    page.cells.forEach((cell, i) => cell.forEach((value, c) => {
      assert.ok(Math.abs(value - desktop.cells[i][c]) < 12,
        'cell ' + i + ' channel ' + c + ': ' + value.toFixed(1) + ' in the page, ' + desktop.cells[i][c].toFixed(1) + ' on the desktop');
    }));
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
});

test('a first game by touch: the tutorial, a customer seated and a dish served', async () => {
  // Sound off first, to see it kept.
  await tapObject(session.page, 'Canvas/MuteButton');
  await sleep(300);
  await tapObject(session.page, 'Canvas/NormalModeButton');
  await waitForTrace('log', 'Show Tutorial');
  for (let page = 0; page < 4; ++page) {
    await waitForObject('Canvas/TutorialPanel/Card/NextButton');
    await sleep(600);  // each page slides in
    await tapObject(session.page, 'Canvas/TutorialPanel/Card/NextButton');
  }
  await waitForTrace('event', 'OnQueueReady');
  const saved = JSON.parse(await readGameFile(savePath));
  assert.equal(saved.values.TutDone3?.bool, true, JSON.stringify(saved));

  // The first customer in the queue onto a table, once in the queue.
  await sleep(1500);
  const roots = (await describe('')).children;
  const customer = await describe(roots.find((name) => name.startsWith('Customer-')));
  const tables = await describe('Tables');
  const table = await describe('Tables/' + tables.children[0]);
  await drag([customer.page, table.page]);
  await sleep(500);
  // The rest of the wave too: the orders show once every customer of the wave sits.
  for (let i = 1; i < 4; ++i) {
    const waiting = (await describe('')).children.filter((name) => name.startsWith('Customer-'));
    if ((await traceLines()).some((line) => line.detail === 'OnMemorizeStart')) break;
    const next = await describe(waiting[waiting.length - 1]);
    const free = await describe('Tables/' + tables.children[i]);
    await drag([next.page, free.page]);
    await sleep(800);
  }
  await waitForTrace('event', 'OnMemorizeStart');
  // The order shows, then hides: the dish in its bubble, found at the counter.
  // Each order as its bubble shows it, read while it shows: a dish the counter has on a plate of
  // its own is served with one tap there and a drag of the tray to the table.
  await sleep(1500);
  const counter = [];
  for (const item of (await describe('Counter')).children) counter.push(await describe('Counter/' + item));
  const dishFolder = (picture) => (picture.match(/food\/([a-z_]+)\//) || [])[1];
  let chosen = null;
  for (let t = 1; t <= 4 && !chosen; ++t) {
    const bubble = await describe('Order_Table-' + t);
    if (!bubble) continue;
    for (const slot of bubble.children.filter((name) => name.startsWith('Slot-'))) {
      const dish = await describe('Order_Table-' + t + '/' + slot + '/Dish');
      const item = dish && counter.find((c) => c.name !== 'ComboPlate' && dishFolder(c.picture) &&
        dishFolder(c.picture) === dishFolder(dish.picture));
      if (item) {
        chosen = { table: 'Tables/Table-' + t, item };
        break;
      }
    }
  }
  assert.ok(chosen, 'no order the counter serves on a plate of its own');
  await waitForTrace('phase', 'Guess');
  await sleep(500);
  await tapObject(session.page, 'Counter/' + chosen.item.name);
  await waitForObject('Waitress/TrayPicture', (o) => o && o.picture !== '');
  await sleep(300);
  const from = (await describe('Counter/' + chosen.item.name)).page;
  const to = (await describe(chosen.table)).page;
  await drag([from, { x: from.x, y: from.y - 40 }, to]);
  const lines = await waitForTrace('event', 'OnScoreChanged');
  assert.ok(lines.some((line) => line.detail === 'OnOrderDelivered'), JSON.stringify(lines.slice(-8)));
});

test('a reload keeps the tutorial done and the sound off', async () => {
  await open();
  const saved = JSON.parse(await readGameFile(savePath));
  assert.equal(saved.values.TutDone3?.bool, true, JSON.stringify(saved));
  assert.equal(saved.values.AudioMute?.bool, true, JSON.stringify(saved));
  await tapObject(session.page, 'Canvas/NormalModeButton');
  await waitForTrace('event', 'OnQueueReady');
  assert.ok(!(await traceLines()).some((line) => line.detail === 'Show Tutorial'), 'the tutorial again');
});

test('a hidden page pauses the game, as a minimised window does', async () => {
  // Where the game stands now: the queue open, a wave coming in.
  await session.page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    Object.defineProperty(document, 'hidden', { value: true, configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await waitForTrace('phase', 'Pause', 5000);
  await waitForObject('Canvas/PauseWindow');
  await session.page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', { value: 'visible', configurable: true });
    Object.defineProperty(document, 'hidden', { value: false, configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await sleep(500);
  // Back from the background, the game waits in its pause window for the player.
  assert.ok((await describe('Canvas/PauseWindow')).active);
});

test('with the server stopped, a reload starts the game from the service worker\'s copy', async () => {
  await session.page.evaluate(() => navigator.serviceWorker.ready);
  const port = served.port;
  await stopServer(served.server);
  served = null;
  try {
    await open();
    await waitForObject('Canvas/NormalModeButton');
  } finally {
    served = await startServer(port);
  }
});

test('the console had no errors', () => {
  assert.deepEqual([...problems, ...session.problems], []);
});
