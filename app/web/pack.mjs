// Packs the page as it is served, from the linked module (build-web/web) and the page's
// sources:
// - every file but index.html and the service worker is named after its content
//   (page.1a2b3c4d5e.js), so a browser and the service worker may keep it forever and
//   a new build never reuses a name;
// - the music and the greetings travel apart (fetched after the first frame, the page
//   telling the engine their shape), the app manifest and its icons (app/web/icons,
//   drawn by draw-app-icon) beside them;
// - page.js learns the names, sizes and the page's own texts in every language (from
//   the game's translation tables) through QuennelBuild; the service worker learns the
//   names it may keep;
// - text and binary files that shrink get .gz and .br copies, which the server sends
//   with their Content-Encoding (tests/web/serve.mjs).
//   node pack.mjs --build DIR --out DIR --source DIR
import crypto from 'node:crypto';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

const arg = (name) => {
  const i = process.argv.indexOf(name);
  if (i < 0 || !process.argv[i + 1]) throw new Error(`usage: node pack.mjs --build DIR --out DIR --source DIR (${name})`);
  return process.argv[i + 1];
};
const buildDir = arg('--build');
const outDir = arg('--out');
const source = arg('--source');
const webDir = path.join(source, 'app/web');
fs.mkdirSync(outDir, { recursive: true });

// The keys of the texts the page shows itself, before and around the game.
const pageTextKeys = ['TxtLoading', 'TxtTapToStart', 'TxtRotatePortrait', 'TxtOtherTab'];
const compressible = new Set(['.js', '.wasm', '.data', '.html', '.webmanifest', '.json', '.wav']);

const written = new Set();
function hashed(name, bytes) {
  const ext = path.extname(name);
  const hash = crypto.createHash('sha256').update(bytes).digest('hex').slice(0, 10);
  return `${path.basename(name, ext)}.${hash}${ext}`;
}
function emit(name, bytes) {
  const file = path.join(outDir, name);
  if (!fs.existsSync(file) || !fs.readFileSync(file).equals(Buffer.from(bytes))) fs.writeFileSync(file, bytes);
  written.add(name);
  if (!compressible.has(path.extname(name))) return name;
  const gz = file + '.gz';
  const br = file + '.br';
  const hashedName = /\.[0-9a-f]{10}\./.test(name);
  // A hashed name's copies are its content's copies: made once.
  if (!hashedName || !fs.existsSync(gz)) fs.writeFileSync(gz, zlib.gzipSync(bytes, { level: 9 }));
  if (!hashedName || !fs.existsSync(br)) execFileSync('brotli', ['-f', '-q', '11', '-o', br, file]);
  written.add(name + '.gz');
  written.add(name + '.br');
  return name;
}
function emitHashed(name, bytes) {
  return emit(hashed(name, bytes), bytes);
}

// The module and its content.
const moduleFiles = {};
const sizes = {};
for (const f of ['quennel.js', 'quennel.wasm', 'quennel.data']) {
  const bytes = fs.readFileSync(path.join(buildDir, f));
  moduleFiles[path.extname(f).slice(1)] = emitHashed(f, bytes);
  sizes[moduleFiles[path.extname(f).slice(1)]] = bytes.length;
}
// The clips shipped apart (not in quennel.data), by the path the game loads them from,
// with the shape the engine asks of a clip (length, channels, rate).
function wavShape(b) {
  let channels = 0, rate = 0, blockAlign = 0, dataBytes = 0;
  for (let at = 12; at + 8 <= b.length;) {
    const id = b.toString('latin1', at, at + 4), size = b.readUInt32LE(at + 4);
    if (id === 'fmt ') {
      channels = b.readUInt16LE(at + 10);
      rate = b.readUInt32LE(at + 12);
      blockAlign = b.readUInt16LE(at + 20);
    } else if (id === 'data') {
      dataBytes = Math.min(size, b.length - at - 8);
    }
    at += 8 + size + (size & 1);
  }
  if (!channels || !rate || !blockAlign) throw new Error('not a readable WAV file');
  return { seconds: Math.floor(dataBytes / blockAlign) / rate, channels, rate };
}
function oggShape(b) {
  let channels = 0, rate = 0, frames = 0n;
  for (let at = 0; at + 27 <= b.length && b.toString('latin1', at, at + 4) === 'OggS';) {
    const segments = b[at + 26];
    let body = 0;
    for (let i = 0; i < segments; i++) body += b[at + 27 + i];
    const data = at + 27 + segments;
    if (data + body > b.length) break;
    if (at === 0) {
      channels = b[data + 11];
      rate = b.readUInt32LE(data + 12);
    } else if (b.readBigUInt64LE(at + 6) !== 0xffffffffffffffffn) {
      frames = b.readBigUInt64LE(at + 6);
    }
    at = data + body;
  }
  if (!channels || !rate || !frames) throw new Error('not a readable Ogg Vorbis stream');
  return { seconds: Number(frames) / rate, channels, rate };
}
const apart = ['sounds/music1.ogg', 'sounds/music2.ogg',
  ...fs.readdirSync(path.join(source, 'content/localization/audio')).sort().map((f) => `localization/audio/${f}`)];
const music = {};
for (const clip of apart) {
  const bytes = fs.readFileSync(path.join(source, 'content', clip));
  const shape = clip.endsWith('.ogg') ? oggShape(bytes) : wavShape(bytes);
  music[clip] = { file: emitHashed(path.basename(clip), bytes), ...shape };
}

// The page's texts in every language of the game.
const texts = {};
const tablesDir = path.join(source, 'content/localization/tables');
for (const f of fs.readdirSync(tablesDir).filter((n) => n.endsWith('.json')).sort()) {
  const table = JSON.parse(fs.readFileSync(path.join(tablesDir, f), 'utf8'));
  const strings = {};
  for (const key of pageTextKeys) {
    if (typeof table.strings?.[key] !== 'string') throw new Error(`${f} has no text ${key}`);
    strings[key] = table.strings[key];
  }
  texts[table.language] = strings;
}
const appName = JSON.parse(fs.readFileSync(path.join(tablesDir, 'English.json'), 'utf8')).strings.AppName;

// Icons and the app manifest (the page installs to a home screen).
const icon = (f) => emitHashed(f, fs.readFileSync(path.join(webDir, 'icons', f)));
const icons = { 192: icon('icon-192.png'), 512: icon('icon-512.png'), maskable: icon('icon-maskable-512.png'),
                favicon: icon('favicon-48.png') };
const manifest = {
  name: appName, short_name: appName, id: './', start_url: './', scope: './', display: 'standalone',
  orientation: 'portrait', background_color: '#12141c', theme_color: '#12141c',
  icons: [
    { src: icons[192], sizes: '192x192', type: 'image/png', purpose: 'any' },
    { src: icons[512], sizes: '512x512', type: 'image/png', purpose: 'any' },
    { src: icons.maskable, sizes: '512x512', type: 'image/png', purpose: 'maskable' },
  ],
};
const manifestName = emitHashed('manifest.webmanifest', Buffer.from(JSON.stringify(manifest, null, 1)));

// The page's script with what it must know of this build.
const build = { files: moduleFiles, sizes, music, texts };
const pageJs = emitHashed('page.js', Buffer.from(`var QuennelBuild = ${JSON.stringify(build)};\n` +
                                                 fs.readFileSync(path.join(webDir, 'page.js'), 'utf8')));

const index = fs.readFileSync(path.join(webDir, 'index.html'), 'utf8')
  .replaceAll('{{PAGE_JS}}', pageJs).replaceAll('{{MANIFEST}}', manifestName)
  .replaceAll('{{FAVICON}}', icons.favicon)
  .replaceAll('{{PRELOADS}}', Object.values(moduleFiles).map((f) => `<link rel="preload" href="${f}" as="fetch" crossorigin>`).join('\n')).replaceAll('{{TOUCH_ICON}}', icons[192]).replaceAll('{{APP_NAME}}', appName);
if (/\{\{[A-Z_]+\}\}/.test(index)) throw new Error('index.html names a file pack.mjs does not know');
emit('index.html', Buffer.from(index));

// The service worker keeps the page's small files when it installs; the module's files
// and the music are kept as the page first fetches them.
const small = [pageJs, manifestName, icons[192], icons[512], icons.maskable, icons.favicon];
const big = [...Object.values(moduleFiles), ...Object.values(music).map((m) => m.file)];
const worker = `const BUILD = ${JSON.stringify({ small, big })};\n` +
               fs.readFileSync(path.join(webDir, 'service_worker.js'), 'utf8');
emit('service_worker.js', Buffer.from(worker));

// Files of earlier builds go.
for (const f of fs.readdirSync(outDir)) if (!written.has(f)) fs.rmSync(path.join(outDir, f), { force: true });
const total = [...written].filter((f) => !/\.(gz|br)$/.test(f)).reduce((n, f) => n + fs.statSync(path.join(outDir, f)).size, 0);
console.log(`page: ${written.size} files in ${outDir} (${(total / 1048576).toFixed(2)} MiB before compression)`);
