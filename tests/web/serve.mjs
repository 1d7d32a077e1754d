// Serves the packed page (build-web/page) on localhost: `node tests/web/serve.mjs [PORT]`.
// Used by ./play.sh --web and by the browser tests.
// - A file with a .br or .gz copy beside it is sent as that copy with its
//   Content-Encoding when the browser accepts it (brotli first).
// - Names with a content hash (page.1a2b3c4d5e.js) may be kept forever; index.html
//   and the service worker are checked on every visit.
// - `server.hang = true` (tests) accepts requests and never answers, as a dead network
//   that still takes connections does; `server.served` lists what was sent (path,
//   bytes, encoding).
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
export const pageRoot = path.resolve(here, '../../build-web/page');
const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.mjs': 'text/javascript',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.json': 'application/json',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.css': 'text/css', '.ogg': 'audio/ogg', '.wav': 'audio/wav',
};
const hashedName = /\.[0-9a-f]{10}\.[a-z]+$/;

/// The encodings a request accepts, by the Accept-Encoding header (q=0 refuses one).
function accepted(header) {
  const out = new Set();
  for (const part of String(header || '').split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    if (name && !(q && Number(q.slice(2)) === 0)) out.add(name);
  }
  return out;
}

/// Starts the server; resolves to {server, url}. Port 0 picks a free one.
export function startServer(port = 0, root = pageRoot) {
  const held = new Set();
  const served = [];
  const server = http.createServer((req, res) => {
    if (server.hang) {
      held.add(res);
      res.on('close', () => held.delete(res));
      return;
    }
    let urlPath;
    try {
      urlPath = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    const rel = urlPath.endsWith('/') ? urlPath.slice(1) + 'index.html' : urlPath.replace(/^\/+/, '');
    const file = path.resolve(root, rel);
    // Only files inside the page folder are served.
    if (!file.startsWith(root + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    const encodings = accepted(req.headers['accept-encoding']);
    const choices = [['br', '.br'], ['gzip', '.gz']].filter(([name, ext]) => encodings.has(name) && fs.existsSync(file + ext));
    const [encoding, suffix] = choices[0] || [null, ''];
    fs.readFile(file + suffix, (err, data) => {
      if (err) {
        res.writeHead(404).end('not found');
        return;
      }
      const headers = {
        'Content-Type': types[path.extname(file)] || 'application/octet-stream',
        'Content-Length': data.length,
        'Cache-Control': hashedName.test(file) ? 'public, max-age=31536000, immutable' : 'no-cache',
        'Vary': 'Accept-Encoding',
      };
      if (encoding) headers['Content-Encoding'] = encoding;
      res.writeHead(200, headers);
      res.end(req.method === 'HEAD' ? undefined : data);
      served.push({ path: urlPath, bytes: data.length, encoding });
    });
  });
  server.served = served;
  // Held answers end with the server.
  server.on('close', () => { for (const res of held) res.destroy(); });
  return new Promise((resolve) => {
    server.listen(port, '127.0.0.1', () => {
      resolve({ server, url: `http://127.0.0.1:${server.address().port}/` });
    });
  });
}

if (process.argv[1] && fileURLToPath(import.meta.url) === path.resolve(process.argv[1])) {
  const port = Number(process.argv[2] || 8080);
  const { url } = await startServer(port);
  console.log(`The game page is served at ${url} (Ctrl+C stops)`);
}
