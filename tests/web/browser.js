// Debian's Chromium, headless, driven from Node (puppeteer-core), and the page served on
// 127.0.0.1: what the page's tests and its benchmark share.
import { createRequire } from 'node:module';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const require = createRequire(import.meta.url);
const here = path.dirname(fileURLToPath(import.meta.url));
export const sourceDir = path.resolve(here, '..', '..');
export const webDir = process.env.EATERY_WEB_DIR || path.join(sourceDir, 'build', 'web');
const { serve } = require(path.join(sourceDir, 'scripts', 'serve-web.js'));

// The phone the page is measured on: 915x412 CSS pixels at 2.625 device pixels, by touch.
export const phone = { width: 915, height: 412, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true, isLandscape: true };

// Serves build/web on a free port; `port` to serve again where an earlier server was;
// `options.isolated`: cross-origin isolated (scripts/serve-web.js).
export function startServer(port = 0, options = {}) {
  return new Promise((resolve) => {
    serve(webDir, port, (server, address) => resolve({ server, address, port: server.address().port }), options);
  });
}

export function stopServer(server) {
  return new Promise((resolve) => {
    server.closeAllConnections?.();
    server.close(() => resolve());
  });
}

// `extraArgs`: Chromium switches a test needs besides these.
export async function launchBrowser(extraArgs = []) {
  const profile = mkdtempSync(path.join(tmpdir(), 'eatery-chromium-'));
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--enable-unsafe-swiftshader', '--autoplay-policy=user-gesture-required',
    ...extraArgs];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    args,
    defaultViewport: phone,
  });
  browser.eateryProfile = profile;
  return browser;
}

// Closes the browser and removes its profile.
export async function closeBrowser(browser) {
  await browser.close();
  try {
    rmSync(browser.eateryProfile, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
  } catch (error) {
    // A helper process still writing its cache: the profile is in the system's temporary folder.
  }
}

// A page that keeps every console error and page error it sees in `problems`.
export async function openPage(browser) {
  const page = await browser.newPage();
  await page.emulate({ viewport: phone, userAgent: await browser.userAgent() });
  const problems = [];
  const log = [];
  page.on('console', (message) => {
    log.push(message.type() + ': ' + message.text());
    if (message.type() === 'error') problems.push(message.text());
  });
  page.on('pageerror', (error) => problems.push(String(error)));
  return { page, problems, log };
}

// Waits until the game's first picture is shown (the page's loading screen is gone).
export async function waitForFirstFrame(page, timeout = 30000) {
  await page.waitForFunction(() => window.eatery && window.eatery.times.firstFrame !== undefined, { timeout });
}

// Taps (touch) the object at `path` ("Canvas/PlayButton") where the game shows it now.
export async function tapObject(page, objectPath) {
  const at = await page.evaluate((p) => window.eatery.locate(p), objectPath);
  if (!at) throw new Error('no object ' + objectPath + ' on the screen');
  await page.touchscreen.tap(at.x, at.y);
  return at;
}
