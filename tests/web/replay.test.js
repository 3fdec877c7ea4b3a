// The same long input, recorded by the competent bot, replayed headless by the desktop build and
// by the browser's build under Node: the traces, the saved data and the state hashes (the bits of
// every object's transform and colour, every frame) come out byte for byte the same, so a game
// recorded on one replays on the other (a score proved on the server, a bug replayed from a
// player's phone), and no float in the browser's build rounds apart from the desktop's.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { sourceDir } from './browser.js';

const desktopBuild = path.join(sourceDir, 'build', 'developer');
const nodeProgram = path.join(sourceDir, 'build', 'web-build', 'app', 'eatery-node.js');
const startingSave = '{"version": 1, "values": {"AudioMute": {"bool": true}, "TutDone3": {"bool": true}}}\n';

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
    const run = (name, program) => {
      const data = path.join(folder, name + '-data');
      mkdirSync(data);
      writeFileSync(path.join(data, 'save.json'), startingSave);
      const trace = path.join(folder, name + '.jsonl');
      const hashes = path.join(folder, name + '-state-hash.txt');
      execFileSync(program[0], [...program.slice(1), '--headless', ...common, '--input', input, '--frames', frames,
        '--trace', trace, '--state-hash', hashes, '--state-hash-every', '1', '--data-dir', data,
        '--assets', path.join(sourceDir, 'assets')],
      { stdio: 'pipe', env: { ...process.env, SDL_AUDIODRIVER: 'dummy', SDL_VIDEODRIVER: 'dummy' } });
      return { trace: readFileSync(trace, 'utf8'), save: readFileSync(path.join(data, 'save.json'), 'utf8'),
        hashes: readFileSync(hashes) };
    };
    const desktop = run('desktop', [path.join(desktopBuild, 'app', 'eatery')]);
    const browser = run('browser', [process.execPath, '--no-experimental-fetch', nodeProgram]);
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
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
});
