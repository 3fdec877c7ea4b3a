// The same long input, recorded by the competent bot, replayed headless by the desktop build and
// by the browser's build under Node: the traces, the saved data and the state hashes (the bits of
// every object's transform and colour, every frame) come out byte for byte the same, so a game
// recorded on one replays on the other (a score proved on the server, a bug replayed from a
// player's phone), and no float in the browser's build rounds apart from the desktop's. Their
// screenshots (the software renderer both) are the same pixels too: the browser's libraries
// rasterise, shape, blend and scale as the desktop's do (scripts/web-deps).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, renameSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { sourceDir } from './browser.js';
import { readPng } from './png.js';

const desktopBuild = path.join(sourceDir, 'build', 'developer');
const nodeProgram = path.join(sourceDir, 'build', 'web-build', 'app', 'eatery-node.js');
const startingSave = '{"version": 1, "values": {"AudioMute": {"bool": true}, "TutDone3": {"bool": true}}}\n';
const environment = { ...process.env, SDL_AUDIODRIVER: 'dummy', SDL_VIDEODRIVER: 'dummy' };
const desktopProgram = [path.join(desktopBuild, 'app', 'eatery')];
const browserProgram = [process.execPath, '--no-experimental-fetch', nodeProgram];

// Byte for byte, or where the first pixel that differs is and how many do.
function assertSamePixels(browserFile, desktopFile, name) {
  const browser = readPng(readFileSync(browserFile));
  const desktop = readPng(readFileSync(desktopFile));
  assert.deepEqual([browser.width, browser.height, browser.channels], [desktop.width, desktop.height, desktop.channels],
    name + ': the same size');
  if (browser.pixels.equals(desktop.pixels)) return;
  let differing = 0;
  let first = -1;
  for (let i = 0; i < desktop.pixels.length; i += desktop.channels) {
    if (!browser.pixels.subarray(i, i + desktop.channels).equals(desktop.pixels.subarray(i, i + desktop.channels))) {
      if (first < 0) first = i / desktop.channels;
      ++differing;
    }
  }
  assert.fail(name + ': ' + differing + ' pixels differ, the first at (' + (first % desktop.width) + ', ' +
    Math.floor(first / desktop.width) + ')');
}

test('a long bot game replays to the same trace, save and state hashes on the desktop and in the browser build', () => {
  const folder = mkdtempSync(path.join(tmpdir(), 'eatery-replay-'));
  try {
    const common = ['--seed', '11', '--size', '1280x720'];
    execFileSync(path.join(desktopBuild, 'tools', 'bots', 'eatery_bots'), ['--bot', 'competent', '--mode', 'normal',
      '--waves', '20', ...common, '--out', path.join(folder, 'bot'), '--keep-input'], { stdio: 'pipe' });
    const input = path.join(folder, 'bot', 'input.txt');
    const lines = readFileSync(input, 'utf8').trim().split('\n');
    const lastSecond = Number(lines[lines.length - 1].split(' ')[0]);
    const frames = String(Math.ceil(lastSecond * 60) + 120);
    // Eight screenshots spread over the game: the room, customers, dishes, panels and their texts.
    const shotFrames = Array.from({ length: 8 }, (_, i) => Math.round(((i + 0.5) * Number(frames)) / 8));
    const run = (name, program) => {
      const data = path.join(folder, name + '-data');
      mkdirSync(data);
      writeFileSync(path.join(data, 'save.json'), startingSave);
      const trace = path.join(folder, name + '.jsonl');
      const hashes = path.join(folder, name + '-state-hash.txt');
      // The same paths on both (the trace logs each), moved aside after the run.
      const shotsDir = path.join(folder, 'shots');
      mkdirSync(shotsDir);
      const shots = shotFrames.map((frame) => ['--screenshot', path.join(shotsDir, frame + '.png') + '@' + frame]);
      execFileSync(program[0], [...program.slice(1), '--headless', ...common, '--input', input, '--frames', frames,
        '--trace', trace, '--state-hash', hashes, '--state-hash-every', '1', '--data-dir', data,
        '--assets', path.join(sourceDir, 'assets'), ...shots.flat()],
      { stdio: 'pipe', env: environment });
      renameSync(shotsDir, path.join(folder, name + '-shots'));
      return { trace: readFileSync(trace, 'utf8'), save: readFileSync(path.join(data, 'save.json'), 'utf8'),
        hashes: readFileSync(hashes) };
    };
    const desktop = run('desktop', desktopProgram);
    const browser = run('browser', browserProgram);
    assert.ok(lines.length > 4000, lines.length + ' input lines');
    assert.ok(desktop.trace.includes('"detail":"OnScoreChanged"'), 'a game was played');
    assert.equal(browser.trace, desktop.trace);
    assert.equal(browser.save, desktop.save);
    // Byte for byte; where they part, the first frame that differs says where to look.
    if (!browser.hashes.equals(desktop.hashes)) {
      const ours = desktop.hashes.toString('utf8').split('\n');
      const theirs = browser.hashes.toString('utf8').split('\n');
      const at = ours.findIndex((line, i) => line !== theirs[i]);
      assert.fail('the state hashes part at line ' + (at + 1) + ': desktop ' + JSON.stringify(ours[at]) +
        ', browser ' + JSON.stringify(theirs[at]) + ' (' + ours.length + ' and ' + theirs.length + ' lines)');
    }
    assert.equal(desktop.hashes.toString('utf8').trim().split('\n').length, Number(frames), 'a hash a frame');
    for (const frame of shotFrames) {
      const shot = (name) => path.join(folder, name + '-shots', frame + '.png');
      assertSamePixels(shot('browser'), shot('desktop'), 'the screenshot at frame ' + frame);
    }
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
});

test('the home screen is the same pixels on the desktop and in the browser build at every shape of screen', () => {
  const folder = mkdtempSync(path.join(tmpdir(), 'eatery-home-'));
  try {
    // Landscape, ultra-wide, tablet, square, portrait (the phone layout), small, and the phone the
    // page is measured on.
    for (const size of ['1920x1080', '2560x1080', '2048x1536', '1000x1000', '1080x1920', '640x360', '2402x1082']) {
      const shot = (name, program) => {
        const data = path.join(folder, name + '-' + size);
        mkdirSync(data);
        writeFileSync(path.join(data, 'save.json'), startingSave);
        const file = path.join(folder, name + '-' + size + '.png');
        execFileSync(program[0], [...program.slice(1), '--headless', '--scene', '0', '--size', size, '--frames', '60',
          '--data-dir', data, '--assets', path.join(sourceDir, 'assets'), '--screenshot', file + '@50'],
        { stdio: 'pipe', env: environment });
        return file;
      };
      assertSamePixels(shot('browser', browserProgram), shot('desktop', desktopProgram), 'the home screen at ' + size);
    }
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
});
