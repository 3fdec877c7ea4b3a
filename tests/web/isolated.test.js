// The page served cross-origin isolated (the COOP and COEP headers a host sends for a page that
// may have threads: scripts/serve-web.js --isolated) runs the build with threads (build/web/threads)
// and loads, draws and plays as the other does: every file it fetches, the service worker's
// included, passes the embedder policy.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { startServer, stopServer, launchBrowser, closeBrowser, openPage, waitForFirstFrame, tapObject } from './browser.js';
import { playOn, throughTheTutorial, waitForObject, tracePath } from './play.js';

let served;
let browser;

before(async () => {
  served = await startServer(0, { isolated: true });
  browser = await launchBrowser();
});

after(async () => {
  await closeBrowser(browser);
  await stopServer(served.server);
});

test('a cross-origin isolated page runs the build with threads and plays: the home screen, a tap to the room, its tutorial', async () => {
  const session = await openPage(browser);
  session.client = await session.page.createCDPSession();
  playOn(session);
  await session.page.goto(served.address + '?args=' + encodeURIComponent('--seed 3 --trace ' + tracePath));
  await waitForFirstFrame(session.page);
  assert.equal(await session.page.evaluate(() => window.crossOriginIsolated), true);
  assert.equal(await session.page.evaluate(() => window.eatery.times.threads), true, 'the build with threads');
  await waitForObject('Canvas/NormalModeButton');
  await tapObject(session.page, 'Canvas/NormalModeButton');
  await throughTheTutorial();
  await session.page.evaluate(() => navigator.serviceWorker.ready);
  await session.page.close();
  assert.deepEqual(session.problems, []);
});
