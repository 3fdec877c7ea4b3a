// The page makes its large pictures a few rows at a time (platform/render/svg_raster_steps.h), by
// a second build of SDL2_image's rasteriser: every SVG of the game, paused at every chance, must
// come out byte for byte as SDL2_image's own call makes it whole (tests/web/svg_raster_check.cpp,
// built by the browser build and run here under Node). Should the library's build change (a patch,
// another setting), this says so before a picture is seen to differ.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import path from 'node:path';
import { sourceDir } from './browser.js';

const checkProgram = path.join(sourceDir, 'build', 'web-build', 'app', 'svg-raster-check.js');

test('every picture made in steps is byte for byte the one made whole', () => {
  const run = spawnSync(process.execPath, ['--no-experimental-fetch', checkProgram, path.join(sourceDir, 'assets', 'art'), '301', '1213'],
    { encoding: 'utf8' });
  assert.equal(run.status, 0, run.stdout + run.stderr);
  assert.match(run.stdout, /rasters of \d+ pictures checked/);
});
