// Playing the page as a player does, by touch, with what the game says about its objects (the
// page's hook, web/eatery-page.js) and its trace: shared by the page's tests and its benchmark.
export const savePath = '/libsdl/Eatery/eatery/save.json';
export const tracePath = '/trace.jsonl';

let session;
// The page the functions below play ({ page, client }).
export function playOn(current) {
  session = current;
}

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

export async function describe(objectPath) {
  return session.page.evaluate((p) => window.eatery.describe(p), objectPath);
}

export async function readGameFile(file) {
  return session.page.evaluate((p) => window.eatery.readFile(p), file);
}

export async function traceLines() {
  const text = (await readGameFile(tracePath)) || '';
  return text.split('\n').filter((line) => line.length > 0).map((line) => JSON.parse(line));
}

// Waits until the trace has a record of `kind` with `detail`, checking every 100 ms.
export async function waitForTrace(kind, detail, timeout = 30000) {
  const end = Date.now() + timeout;
  for (;;) {
    const lines = await traceLines();
    if (lines.some((line) => line.kind === kind && line.detail === detail)) return lines;
    if (Date.now() > end) throw new Error('no ' + kind + ' ' + detail + ' in the trace:\n' + JSON.stringify(lines.slice(-20)));
    await sleep(100);
  }
}

export async function waitForObject(objectPath, test = (o) => o && o.active, timeout = 20000) {
  const end = Date.now() + timeout;
  for (;;) {
    const object = await describe(objectPath);
    if (test(object)) return object;
    if (Date.now() > end) throw new Error('waited in vain for ' + objectPath + ': ' + JSON.stringify(object));
    await sleep(100);
  }
}

// A touch drag through CSS-pixel points, a few moves a leg, as a finger does.
export async function drag(points) {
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


// Taps the object at `path` where the game shows it now.
export async function tap(objectPath) {
  const at = await session.page.evaluate((p) => window.eatery.locate(p), objectPath);
  if (!at) throw new Error('no object ' + objectPath + ' on the screen');
  await session.page.touchscreen.tap(at.x, at.y);
}

// A first game's tutorial, paged through to its end.
export async function throughTheTutorial() {
  await waitForTrace('log', 'Show Tutorial');
  for (let page = 0; page < 4; ++page) {
    await waitForObject('Canvas/TutorialPanel/Card/NextButton');
    await sleep(600);  // each page slides in
    await tap('Canvas/TutorialPanel/Card/NextButton');
  }
}

// Drags each customer of the wave onto a table of their own, once the queue is open; the orders
// show once the whole wave sits.
export async function seatTheWave() {
  await waitForTrace('event', 'OnQueueReady');
  await sleep(1500);  // the wave walks into the queue
  const tables = (await describe('Tables')).children;
  for (let i = 0; i < tables.length; ++i) {
    if ((await traceLines()).some((line) => line.detail === 'OnMemorizeStart')) break;
    const waiting = (await describe('')).children.filter((name) => name.startsWith('Customer-'));
    const customer = await describe(waiting[waiting.length - 1 - Math.min(i, waiting.length - 1)]);
    const table = await describe('Tables/' + tables[i]);
    await drag([customer.page, table.page]);
    await sleep(800);
  }
  await waitForTrace('event', 'OnMemorizeStart');
}

// Reads the orders while their bubbles show them, and serves one dish the counter has on a plate
// of its own: one tap there, and the waitress's tray dragged to the table. The trace once the
// score has changed.
export async function serveOneDish() {
  await sleep(1500);  // the bubbles open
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
  if (!chosen) throw new Error('no order the counter serves on a plate of its own');
  await waitForTrace('phase', 'Guess');
  await sleep(500);
  await tap('Counter/' + chosen.item.name);
  await waitForObject('Waitress/TrayPicture', (o) => o && o.picture !== '');
  await sleep(300);
  const from = (await describe('Counter/' + chosen.item.name)).page;
  const to = (await describe(chosen.table)).page;
  await drag([from, { x: from.x, y: from.y - 40 }, to]);
  return waitForTrace('event', 'OnScoreChanged');
}
