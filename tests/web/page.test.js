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
import {
  playOn, sleep, describe, readGameFile, traceLines, waitForTrace, waitForObject, savePath, tracePath,
  throughTheTutorial, seatTheWave, serveOneDish,
} from './play.js';

let served;
let address;
let browser;
let session;

const problems = [];
const recordPath = '/input.txt';

// A fixed seed: the waves and orders are drawn alike from run to run (the touches' timing aside).
async function open(query = '') {
  if (session) {
    problems.push(...session.problems);
    await session.page.close();
  }
  session = await openPage(browser);
  session.client = await session.page.createCDPSession();
  playOn(session);
  await session.page.goto(address + '?args=' + encodeURIComponent('--seed 3 --trace ' + tracePath + ' --record ' + recordPath) + query);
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
  // Not cross-origin isolated: the build without threads.
  assert.equal(await session.page.evaluate(() => window.eatery.times.threads), false);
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
  // The desktop build's headless picture of the same screen at the same size, by mean colour: the
  // page draws through WebGL (SwiftShader's blending and filtering, not the software renderer's)
  // at the browser's own times. The pixels themselves are compared headless (replay.test.js).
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

test('the canvas and the game follow the phone turned to portrait and back', async () => {
  for (const [width, height] of [[phone.height, phone.width], [phone.width, phone.height]]) {
    await session.page.setViewport({ ...phone, width, height, isLandscape: width > height });
    const want = [Math.floor(width * phone.deviceScaleFactor), Math.floor(height * phone.deviceScaleFactor)];
    // The game lays its canvas out for the new size: its centre is the screen's.
    const canvas = await waitForObject('Canvas', (o) => o && Math.abs(o.x - want[0] / 2) < 2 && Math.abs(o.y - want[1] / 2) < 2);
    const size = await session.page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
    assert.ok(Math.abs(size[0] - want[0]) <= 1 && Math.abs(size[1] - want[1]) <= 1, JSON.stringify({ size, want, canvas }));
  }
});

test('a first game by touch: the tutorial, a customer seated and a dish served', async () => {
  // Sound off first, to see it kept. One tap is one press and one release (the touch's mouse
  // events, the browser's and SDL's, are not a second).
  await tapObject(session.page, 'Canvas/MuteButton');
  await sleep(300);
  const recorded = ((await readGameFile(recordPath)) || '').split('\n').filter((line) => /^[0-9.]+ (press|release) /.test(line));
  assert.deepEqual(recorded.map((line) => line.split(' ')[1]), ['press', 'release'], recorded.join('\n'));
  await tapObject(session.page, 'Canvas/NormalModeButton');
  await throughTheTutorial();
  await waitForTrace('event', 'OnQueueReady');
  const saved = JSON.parse(await readGameFile(savePath));
  assert.equal(saved.values.TutDone3?.bool, true, JSON.stringify(saved));
  await seatTheWave();
  const lines = await serveOneDish();
  assert.ok(lines.some((line) => line.detail === 'OnScoreChanged'), JSON.stringify(lines.slice(-8)));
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

test('the phone\'s back button and Escape work the pause window', async () => {
  const pauses = async () => (await traceLines()).filter((line) => line.kind === 'phase' && line.detail === 'Pause').length;
  const phases = async () => (await traceLines()).filter((line) => line.kind === 'phase').length;
  await sleep(600);  // the pause window has opened
  const before = await phases();
  const paused = await pauses();
  // Back (the page's own step of history) resumes the game...
  await session.page.evaluate(() => history.back());
  const end = Date.now() + 5000;
  while ((await phases()) === before && Date.now() < end) await sleep(100);
  assert.ok((await phases()) > before, 'back did not resume the game');
  assert.equal(await pauses(), paused);
  // ...and Escape pauses it again.
  await sleep(600);
  await session.page.keyboard.press('Escape');
  await waitForTrace('phase', 'Pause');
  const until = Date.now() + 5000;
  while ((await pauses()) === paused && Date.now() < until) await sleep(100);
  assert.equal(await pauses(), paused + 1);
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

test('a browser without WebAssembly or WebGL is told so, plainly', async () => {
  const cases = [
    ['WebAssembly', () => { delete window.WebAssembly; }],
    ['WebGL', () => { HTMLCanvasElement.prototype.getContext = () => null; }],
  ];
  for (const [missing, takeAway] of cases) {
    const { page, problems: seen } = await openPage(browser);
    await page.evaluateOnNewDocument(takeAway);
    await page.goto(address);
    await page.waitForFunction(() => !document.getElementById('problem').hidden, { timeout: 10000 });
    const text = await page.evaluate(() => document.getElementById('problem-text').textContent);
    assert.match(text, new RegExp(missing), text);
    problems.push(...seen);
    await page.close();
  }
});

test('the console had no errors', () => {
  assert.deepEqual([...problems, ...session.problems], []);
});
