// The online leaderboards in the browser build, through the browser's own requests: PostgreSQL and
// the real score service on 127.0.0.1 (answering cross-origin requests from the page's origin
// only), the page pointed at it. A game played by touch to its end is sent with its recording,
// verified by the service's replay and ranked; a name the service refuses comes back with its
// status and reason; with the service down, the leaderboard screen says it is offline; a page
// served under another name neither takes its service from its address nor gets an answer.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import path from 'node:path';
import {
  startServer, stopServer, launchBrowser, closeBrowser, openPage, waitForFirstFrame, tapObject, sourceDir,
} from './browser.js';
import {
  playOn, sleep, describe, drag, traceLines, waitForTrace, waitForObject, tracePath, throughTheTutorial, seatTheWave,
} from './play.js';

const serviceProgram = path.join(sourceDir, 'build', 'developer', 'services', 'scores', 'eatery_scores');
const postgresScript = path.join(sourceDir, 'scripts', 'test-postgres.sh');
const refusedName = '<b>Chef</b>';

let folder;
let served;
let postgresPort;
let service;
let serviceAddress;
let browser;
let session;

function freePort() {
  return new Promise((resolve, reject) => {
    const probe = createServer();
    probe.on('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

// The service on a free port, allowing the page's origin; resolves once it listens.
async function startService(origin) {
  const portFile = path.join(folder, 'service-port');
  rmSync(portFile, { force: true });
  const child = spawn(serviceProgram, ['--listen', '127.0.0.1', '--port', '0', '--port-file', portFile,
    '--work-dir', path.join(folder, 'replays'), '--assets', path.join(sourceDir, 'assets'), '--workers', '1',
    '--allow-origin', origin], {
    env: { ...process.env, SCORES_DATABASE: 'host=127.0.0.1 port=' + postgresPort + ' dbname=postgres user=eatery' },
    stdio: ['ignore', 'ignore', 'pipe'],
  });
  child.log = '';
  child.stderr.on('data', (bytes) => { child.log += bytes; });
  const end = Date.now() + 30000;
  while (!existsSync(portFile)) {
    if (child.exitCode !== null) throw new Error('the score service stopped:\n' + child.log);
    if (Date.now() > end) throw new Error('the score service did not start:\n' + child.log);
    await sleep(50);
  }
  child.address = 'http://127.0.0.1:' + readFileSync(portFile, 'utf8').trim();
  return child;
}

function stopService(child) {
  return new Promise((resolve) => {
    if (!child || child.exitCode !== null) return resolve();
    child.on('exit', () => resolve());
    child.kill('SIGTERM');
  });
}

async function open(scores, args) {
  if (session) await session.page.close();
  session = await openPage(browser);
  // The browser reports each refusal the service answers with (a 400, a 404 for no score yet) on
  // the console: kept apart from any other error.
  session.otherErrors = [];
  session.page.on('console', (message) => {
    const from = message.location()?.url || '';
    if (message.type() === 'error' && !from.startsWith(serviceAddress)) session.otherErrors.push(message.text());
  });
  session.page.on('pageerror', (error) => session.otherErrors.push(String(error)));
  playOn(session);
  await session.page.goto(served.address + '?scores=' + encodeURIComponent(scores) + '&args=' +
    encodeURIComponent('--seed 3 --trace ' + tracePath + (args ? ' ' + args : '')));
  await waitForFirstFrame(session.page);
  session.client = await session.page.createCDPSession();
}

async function waitForLog(part, timeout = 30000) {
  const end = Date.now() + timeout;
  for (;;) {
    const lines = await traceLines();
    const found = lines.find((line) => line.kind === 'log' && line.detail.includes(part));
    if (found) return found;
    if (Date.now() > end) {
      throw new Error('no log line with "' + part + '":\n' + lines.filter((l) => l.kind === 'log').map((l) => l.detail).join('\n'));
    }
    await sleep(100);
  }
}

// The trace's line closing the game ("mode=Normal score=230 lives=0 wave=9").
async function waitForEnd(timeout) {
  const end = Date.now() + timeout;
  for (;;) {
    const found = (await traceLines()).find((line) => line.kind === 'end');
    if (found) return found;
    if (Date.now() > end) throw new Error('the game did not end:\n' + JSON.stringify((await traceLines()).slice(-10)));
    await sleep(250);
  }
}

// While the bubbles show the orders: a dish the counter serves on a plate of its own that one
// table ordered, and one no table ordered ({ table, item } each).
async function readTheOrders() {
  await sleep(1500);  // the bubbles open
  const counter = [];
  for (const item of (await describe('Counter')).children) {
    const described = await describe('Counter/' + item);
    if (described.name !== 'ComboPlate' && dishOf(described.picture)) counter.push(described);
  }
  const ordered = new Map();
  for (let t = 1; t <= 4; ++t) {
    const bubble = await describe('Order_Table-' + t);
    if (!bubble) continue;
    for (const slot of bubble.children.filter((name) => name.startsWith('Slot-'))) {
      const dish = await describe('Order_Table-' + t + '/' + slot + '/Dish');
      if (dish && dishOf(dish.picture)) ordered.set(dishOf(dish.picture), 'Tables/Table-' + t);
    }
  }
  const right = counter.find((item) => ordered.has(dishOf(item.picture)));
  const wrong = counter.find((item) => !ordered.has(dishOf(item.picture)));
  assert.ok(right && wrong, 'the counter has a dish ordered and one not: ' + JSON.stringify({ counter, ordered: [...ordered] }));
  const table = ordered.get(dishOf(right.picture));
  return { right: { table, item: right.name }, wrong: { table, item: wrong.name } };
}

function dishOf(picture) {
  return (picture.match(/food\/([a-z_]+)\//) || [])[1];
}

// One tap on the counter's plate, and the waitress's tray dragged to the table.
async function serveDish({ table, item }) {
  await tapObject(session.page, 'Counter/' + item);
  await waitForObject('Waitress/TrayPicture', (o) => o && o.picture !== '');
  await sleep(300);
  const from = (await describe('Counter/' + item)).page;
  const to = (await describe(table)).page;
  await drag([from, { x: from.x, y: from.y - 40 }, to]);
}

// The leaderboard screen's rows as the player reads them.
async function shownRows() {
  const rows = [];
  for (const name of (await describe('LeaderboardScreen/Panel/Rows')).children.filter((n) => /^Row[0-9]+$/.test(n))) {
    const row = 'LeaderboardScreen/Panel/Rows/' + name;
    if (!(await describe(row)).active) continue;
    rows.push({ rank: (await describe(row + '/Rank')).text, name: (await describe(row + '/Name')).text,
      score: (await describe(row + '/Score')).text, you: (await describe(row + '/You')).active });
  }
  return rows;
}

async function waitForStatus(test, timeout = 20000) {
  return waitForObject('LeaderboardScreen/Panel/Status', (o) => o && test(o.active ? o.text : ''), timeout);
}

before(async () => {
  folder = mkdtempSync(path.join(tmpdir(), 'eatery-web-scores-'));
  postgresPort = await freePort();
  execFileSync(postgresScript, ['start', path.join(folder, 'postgres'), String(postgresPort)], { stdio: 'pipe' });
  served = await startServer();
  service = await startService(new URL(served.address).origin);
  serviceAddress = service.address;
  // play.example: the page as a host elsewhere serves it (the same server, under another name).
  browser = await launchBrowser(['--host-resolver-rules=MAP play.example 127.0.0.1']);
});

after(async () => {
  if (session) await session.page.close().catch(() => {});
  if (browser) await closeBrowser(browser);
  if (served) await stopServer(served.server);
  await stopService(service);
  if (folder) {
    try {
      execFileSync(postgresScript, ['remove', path.join(folder, 'postgres')], { stdio: 'pipe' });
    } finally {
      rmSync(folder, { recursive: true, force: true });
    }
  }
});

test('a game played in the page reaches the score service, is verified by its replay and ranked', async () => {
  await open(serviceAddress, '--player-name ' + refusedName);
  // Signing in: the home screen's leaderboard button. The account is asked for with a name the
  // service refuses (a 400 and its reason, through the browser), then made with the service's.
  await waitForObject('Canvas/NormalModeLdButton');
  await sleep(1000);  // the buttons' entrance
  await tapObject(session.page, 'Canvas/NormalModeLdButton');
  const refusal = await waitForLog('was refused (');
  assert.match(refusal.detail, /name .* was refused \(.+\); the service chooses one/, refusal.detail);
  assert.doesNotMatch(refusal.detail, /status 400|no answer/, 'the reason is the service\'s own: ' + refusal.detail);
  const made = await waitForLog('made this device\'s account, shown as "Player-');
  await waitForObject('LeaderboardScreen', (o) => o && o.active);
  await waitForStatus((text) => text === '');
  assert.deepEqual(await shownRows(), []);
  await sleep(500);
  await tapObject(session.page, 'LeaderboardScreen/CloseButton');
  await waitForObject('LeaderboardScreen', (o) => !o || !o.active);

  // A first game, in Extreme mode (one life): the tutorial, the wave seated, one dish served
  // right and one wrong, which ends the game with 10 - 5 points.
  await sleep(500);
  await tapObject(session.page, 'Canvas/ExtremeModeButton');
  await throughTheTutorial();
  await seatTheWave();
  const orders = await readTheOrders();
  await waitForTrace('phase', 'Guess');
  await sleep(500);
  await serveDish(orders.right);
  await waitForTrace('event', 'OnScoreChanged');
  await serveDish(orders.wrong);
  const end = await waitForEnd(30000);
  assert.match(end.detail, /^mode=Extreme score=5 lives=0 /, end.detail);
  const accepted = await waitForLog('accepted (best ', 60000);
  assert.match(accepted.detail, /score 5 for "Extreme Mode Leaderboard" accepted \(best 5, rank 1\)/, accepted.detail);
  assert.ok(service.log.includes('POST /v1/scores 201'), service.log);

  // The leaderboard, from the result window: the player's own row at the top.
  await waitForObject('Canvas/ResultWindow/LeaderboardButton', (o) => o && o.active, 20000);
  await sleep(1000);  // the window opens
  await tapObject(session.page, 'Canvas/ResultWindow/LeaderboardButton');
  await waitForObject('LeaderboardScreen', (o) => o && o.active);
  const shown = made.detail.match(/shown as "([^"]+)"/)[1];
  const until = Date.now() + 20000;
  let rows = await shownRows();
  while (rows.length === 0 && Date.now() < until) {
    await sleep(100);
    rows = await shownRows();
  }
  assert.deepEqual(rows, [{ rank: '1', name: shown, score: '5', you: true }]);
  assert.equal((await describe('LeaderboardScreen/Panel/Status')).active, false);
  assert.deepEqual(session.otherErrors, []);
});

test('with the score service down, the leaderboard screen says it is offline', async () => {
  await stopService(service);
  await open(serviceAddress);
  await waitForObject('Canvas/NormalModeLdButton');
  await sleep(1000);
  await tapObject(session.page, 'Canvas/NormalModeLdButton');
  await waitForObject('LeaderboardScreen', (o) => o && o.active);
  const status = await waitForStatus((text) => text.startsWith('Offline'));
  assert.equal(status.text, 'Offline: the scores cannot be loaded now');
  const why = await waitForLog('the score service cannot be reached (');
  assert.match(why.detail, /no answer/, why.detail);
  assert.deepEqual(await shownRows(), []);
});

test('a page served elsewhere takes its score service from its own setting, never from its address, and the service does not answer it', async () => {
  const { page, problems } = await openPage(browser);
  try {
    const elsewhere = served.address.replace('127.0.0.1', 'play.example');
    await page.goto(elsewhere + '?scores=' + encodeURIComponent(serviceAddress) + '&args=' +
      encodeURIComponent('--seed 3 --scores ' + serviceAddress + ' --trace ' + tracePath));
    await waitForFirstFrame(page);
    const args = await page.evaluate(() => window.eatery.module.arguments);
    assert.deepEqual(args, ['--seed', '3', '--trace', tracePath]);
    // Nor would the service answer it: its cross-origin answers are for the game's own origin.
    service = await startService(new URL(served.address).origin);
    serviceAddress = service.address;
    const ask = (address) => fetch(address + '/v1/health').then((response) => response.status, () => 'no answer');
    assert.equal(await page.evaluate(ask, serviceAddress), 'no answer');
    assert.equal(await session.page.evaluate(ask, serviceAddress), 200);
    assert.deepEqual(problems.filter((line) => !line.includes(serviceAddress) && !line.includes('Failed to load resource')), []);
  } finally {
    await page.close();
  }
});
