// Serves a folder of static files on 127.0.0.1 (the browser build: build/web), as any static web
// server would: a file under the folder by its path, index.html for a folder, the types a browser
// needs (application/wasm for the game, so it compiles while it downloads). Nothing else.
// With --isolated, every answer carries the two headers that make the page cross-origin isolated
// (Cross-Origin-Opener-Policy: same-origin, Cross-Origin-Embedder-Policy: require-corp), as a host
// must send them for a page to have threads; the page must work either way.
//   node scripts/serve-web.js [--isolated] [folder] [port]   (port 0: any free one; the address
//   is printed)
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
};

const isolationHeaders = {
  'Cross-Origin-Opener-Policy': 'same-origin',
  'Cross-Origin-Embedder-Policy': 'require-corp',
};

// `options.isolated`: the cross-origin isolation headers on every answer.
function serve(folder, port, onListening, options = {}) {
  const extra = options.isolated ? isolationHeaders : {};
  const root = fs.realpathSync(folder);
  const server = http.createServer((request, response) => {
    let relative;
    try {
      relative = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    } catch (error) {
      response.writeHead(400, extra).end();
      return;
    }
    let file = path.join(root, path.normalize(relative));
    // Only files under the folder: a path that climbs out of it is not found.
    if (file !== root && !file.startsWith(root + path.sep)) {
      response.writeHead(404, extra).end();
      return;
    }
    fs.stat(file, (error, stats) => {
      if (!error && stats.isDirectory()) file = path.join(file, 'index.html');
      fs.readFile(file, (readError, bytes) => {
        if (readError) {
          response.writeHead(404, { ...extra, 'Content-Type': 'text/plain' }).end('not found\n');
          return;
        }
        response.writeHead(200, {
          ...extra,
          'Content-Type': types[path.extname(file)] || 'application/octet-stream',
          'Content-Length': bytes.length,
          'Cache-Control': 'no-cache',
        });
        response.end(request.method === 'HEAD' ? undefined : bytes);
      });
    });
  });
  server.listen(port, '127.0.0.1', () => onListening(server, 'http://127.0.0.1:' + server.address().port + '/'));
  return server;
}

module.exports = { serve };

if (require.main === module) {
  const args = process.argv.slice(2);
  const isolated = args[0] === '--isolated';
  if (isolated) args.shift();
  const folder = args[0] || path.join(__dirname, '..', 'build', 'web');
  const port = Number(args[1] || 8080);
  serve(folder, port, (server, address) => console.log('The game is served at ' + address + (isolated ? ', cross-origin isolated' : '') +
    ' (Ctrl+C stops it)'), { isolated });
}
