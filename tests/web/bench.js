// The browser build measured in headless Chromium on the phone profile (915x412 at 2.625 device
// pixels; SwiftShader draws): the time to the first picture and to every picture sharp (from the
// start of the page's load), the frames through a played wave (the home screen, the change to the
// room, the tutorial, the wave seated, one dish served), the longest hitch after the first
// picture, and the download (gzip -9 of each file, as a server would send it). A measurement,
// not a test: it prints the figures (docs/web.md keeps them). Runs: EATERY_BENCH_RUNS (3).
// EATERY_BENCH_ISOLATED=1: the page served cross-origin isolated, so it runs the build with threads.
import { readdirSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { gzipSync } from 'node:zlib';
import { startServer, stopServer, launchBrowser, closeBrowser, openPage, waitForFirstFrame, webDir } from './browser.js';
import { playOn, sleep, tap, throughTheTutorial, seatTheWave, serveOneDish, tracePath } from './play.js';

const runs = Number(process.env.EATERY_BENCH_RUNS || 3);

// What the page downloads: its files, and the game of the build it runs (the one with threads
// in threads/ where it is isolated).
function downloadSizes(isolated) {
  const sizes = {};
  let raw = 0;
  let gzip = 0;
  const game = ['eatery.wasm', 'eatery.data', 'eatery.js', 'eatery-sizes.json'];
  const files = readdirSync(webDir, { withFileTypes: true }).filter((entry) => entry.isFile()).map((entry) => entry.name);
  const downloaded = isolated
    ? [...files.filter((file) => !game.includes(file)), ...readdirSync(path.join(webDir, 'threads')).map((file) => 'threads/' + file)]
    : files;
  for (const file of downloaded) {
    const bytes = readFileSync(path.join(webDir, file));
    const packed = gzipSync(bytes, { level: 9 }).length;
    sizes[file] = { raw: bytes.length, gzip: packed };
    raw += bytes.length;
    gzip += packed;
  }
  return { sizes, raw, gzip };
}

// Animation frame times from the page's first picture on, recorded in the page.
async function startFrameLog(page) {
  await page.evaluate(() => {
    window.eateryFrames = [];
    window.eatery.module.eateryFrameWork = [];
    const step = (now) => {
      window.eateryFrames.push(now);
      requestAnimationFrame(step);
    };
    requestAnimationFrame(step);
  });
}

function statistics(times) {
  const gaps = [];
  for (let i = 1; i < times.length; ++i) gaps.push(times[i] - times[i - 1]);
  const sorted = [...gaps].sort((a, b) => a - b);
  const mean = gaps.reduce((a, b) => a + b, 0) / gaps.length;
  return {
    frames: gaps.length,
    mean,
    p95: sorted[Math.floor(sorted.length * 0.95)],
    longest: sorted[sorted.length - 1],
    over50: gaps.filter((g) => g > 50).length,
  };
}

// The engine's own work per frame (web_frame_loop.cpp), in milliseconds.
function workStatistics(work) {
  const sorted = [...work].sort((a, b) => a - b);
  return {
    mean: work.reduce((a, b) => a + b, 0) / work.length,
    p95: sorted[Math.floor(sorted.length * 0.95)],
    longest: sorted[sorted.length - 1],
    over50: work.filter((w) => w > 50).length,
  };
}

async function oneRun(browser, address, throttle) {
  const session = await openPage(browser);
  session.client = await session.page.createCDPSession();
  playOn(session);
  if (throttle > 1) await session.client.send('Emulation.setCPUThrottlingRate', { rate: throttle });
  await session.page.goto(address + '?args=' + encodeURIComponent('--seed 3 --trace ' + tracePath));
  await waitForFirstFrame(session.page, 60000);
  await startFrameLog(session.page);
  await session.page.waitForFunction(() => window.eatery.times.allSharp !== undefined, { timeout: 60000 });
  const times = await session.page.evaluate(() => window.eatery.times);
  const result = { firstFrame: times.firstFrame, allSharp: times.allSharp, times };
  if (throttle === 1) {
    await sleep(1000);
    await tap('Canvas/NormalModeButton');
    await throughTheTutorial();
    await seatTheWave();
    await serveOneDish();
    result.play = statistics(await session.page.evaluate(() => window.eateryFrames));
    result.work = workStatistics(await session.page.evaluate(() => window.eatery.module.eateryFrameWork));
  }
  await session.page.close();
  if (session.problems.length) result.problems = session.problems;
  return result;
}

const isolated = process.env.EATERY_BENCH_ISOLATED === '1';
const { server, address } = await startServer(0, { isolated });
console.log(isolated ? 'cross-origin isolated: the build with threads' : 'not isolated: the build without threads');
try {
  const download = downloadSizes(isolated);
  console.log('download: ' + (download.gzip / 1e6).toFixed(2) + ' MB gzip, ' + (download.raw / 1e6).toFixed(2) + ' MB raw');
  for (const [file, size] of Object.entries(download.sizes))
    console.log('  ' + file.padEnd(22) + (size.gzip / 1e3).toFixed(1).padStart(9) + ' kB gzip' + (size.raw / 1e3).toFixed(1).padStart(10) + ' kB raw');
  for (const throttle of [1, 4]) {
    for (let run = 0; run < runs; ++run) {
      // A fresh browser each run: nothing kept from the last (no compiled code, no service worker).
      const browser = await launchBrowser();
      try {
        const r = await oneRun(browser, address, throttle);
        let line = 'cpu x' + throttle + ' run ' + (run + 1) + ': first frame ' + r.firstFrame.toFixed(0) + ' ms, all sharp ' +
          r.allSharp.toFixed(0) + ' ms';
        if (r.play) {
          line += '; through a wave: ' + r.play.frames + ' frames, mean ' + r.play.mean.toFixed(1) + ' ms, p95 ' +
            r.play.p95.toFixed(1) + ' ms, longest ' + r.play.longest.toFixed(0) + ' ms, ' + r.play.over50 + ' over 50 ms' +
            '; the game\'s work a frame: mean ' + r.work.mean.toFixed(2) + ' ms, p95 ' + r.work.p95.toFixed(2) + ' ms, longest ' +
            r.work.longest.toFixed(0) + ' ms, ' + r.work.over50 + ' over 50 ms';
        }
        if (process.env.EATERY_BENCH_DETAIL) line += ' ' + JSON.stringify(r.times);
        if (r.problems) line += '; console errors: ' + JSON.stringify(r.problems);
        console.log(line);
      } finally {
        await closeBrowser(browser);
      }
    }
  }
} finally {
  await stopServer(server);
}
