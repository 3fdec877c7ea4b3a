import { startServer, stopServer, launchBrowser, closeBrowser, openPage, waitForFirstFrame } from '/work/wt/web/tests/web/browser.js';
const { server, address } = await startServer();
const browser = await launchBrowser();
const { page, problems, log } = await openPage(browser);
await page.goto(address + '?windowed');
try { await waitForFirstFrame(page, 20000); } catch (e) { console.log('no first frame', e.message); }
await new Promise(r => setTimeout(r, 1500));
await page.screenshot({ path: '/tmp/smoke.png' });
console.log(JSON.stringify(await page.evaluate(() => window.eatery.times)));
console.log(log.slice(0, 40).join('\n'));
console.log('problems', problems);
await closeBrowser(browser); await stopServer(server);
