#!/usr/bin/env node
// Rewrites a PNG with the same pixels in fewer bytes: every row unfiltered and the image data
// deflated at the highest level. The page's icons are flat art, which packs tighter so than with
// the rasteriser's per-row filters; the page's download is counted to the kilobyte.
//   node scripts/repack-png.js FILE
'use strict';
const fs = require('node:fs');
const zlib = require('node:zlib');

const file = process.argv[2];
if (!file) {
  console.error('usage: repack-png.js FILE');
  process.exit(2);
}
const png = fs.readFileSync(file);
const signature = png.subarray(0, 8);
if (!signature.equals(Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]))) {
  console.error(`${file}: not a PNG`);
  process.exit(1);
}
const chunks = [];
for (let at = 8; at < png.length; ) {
  const length = png.readUInt32BE(at);
  chunks.push({ type: png.toString('latin1', at + 4, at + 8), data: png.subarray(at + 8, at + 8 + length) });
  at += 12 + length;
}
const header = chunks.find((chunk) => chunk.type === 'IHDR').data;
const width = header.readUInt32BE(0);
const height = header.readUInt32BE(4);
const [depth, colour, , , interlace] = header.subarray(8, 13);
const channels = { 0: 1, 2: 3, 4: 2, 6: 4 }[colour];
if (depth !== 8 || !channels || interlace !== 0) {
  console.error(`${file}: only 8-bit, non-interlaced grey or true-colour PNGs are repacked`);
  process.exit(1);
}
const stride = width * channels;
const filtered = zlib.inflateSync(Buffer.concat(chunks.filter((c) => c.type === 'IDAT').map((c) => c.data)));
const plain = Buffer.alloc((stride + 1) * height);
let previous = Buffer.alloc(stride);
for (let y = 0; y < height; ++y) {
  const filter = filtered[y * (stride + 1)];
  const row = Buffer.from(filtered.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
  for (let x = 0; x < stride; ++x) {
    const left = x >= channels ? row[x - channels] : 0;
    const up = previous[x];
    const upLeft = x >= channels ? previous[x - channels] : 0;
    let predicted = 0;
    if (filter === 1) predicted = left;
    else if (filter === 2) predicted = up;
    else if (filter === 3) predicted = (left + up) >> 1;
    else if (filter === 4) {
      const p = left + up - upLeft;
      const [pa, pb, pc] = [Math.abs(p - left), Math.abs(p - up), Math.abs(p - upLeft)];
      predicted = pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
    }
    row[x] = (row[x] + predicted) & 0xff;
  }
  row.copy(plain, y * (stride + 1) + 1);  // filter byte 0: none
  previous = row;
}

function chunk(type, data) {
  const out = Buffer.alloc(12 + data.length);
  out.writeUInt32BE(data.length, 0);
  out.write(type, 4, 'latin1');
  data.copy(out, 8);
  out.writeUInt32BE(crc32(out.subarray(4, 8 + data.length)), 8 + data.length);
  return out;
}
function crc32(bytes) {
  let crc = 0xffffffff;
  for (const byte of bytes) {
    crc ^= byte;
    for (let k = 0; k < 8; ++k) crc = crc & 1 ? (crc >>> 1) ^ 0xedb88320 : crc >>> 1;
  }
  return (crc ^ 0xffffffff) >>> 0;
}
const kept = chunks.filter((c) => c.type !== 'IDAT' && c.type !== 'IEND').map((c) => chunk(c.type, c.data));
const repacked = Buffer.concat([signature, ...kept, chunk('IDAT', zlib.deflateSync(plain, { level: 9 })), chunk('IEND', Buffer.alloc(0))]);
if (repacked.length < png.length) fs.writeFileSync(file, repacked);
