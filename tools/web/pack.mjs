// Turns the linked game in the browser build's folder into an installable, offline web app:
// the icons (from the game's own icon), the manifest, the page and its script, the service
// worker, each large file precompressed (gzip and brotli) and a zip of it all for any static host.
//   node tools/web/pack.mjs BUILD_DIR ASSETS_DIR
// Every file is named in the page and the worker with its content hash (name?v=HASH): a new
// build never mixes with an old one, and a host may keep such a URL forever.
import {createHash} from 'node:crypto';
import {readFileSync, writeFileSync, readdirSync, statSync, unlinkSync} from 'node:fs';
import {basename, dirname, join} from 'node:path';
import {fileURLToPath} from 'node:url';
import zlib from 'node:zlib';
import {readPng, writePng, scaled, onBackground} from './png.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const [build, assets] = process.argv.slice(2);
if (!build || !assets) {
  console.error('usage: node tools/web/pack.mjs BUILD_DIR ASSETS_DIR');
  process.exit(2);
}

// From the game's palette: the night blue behind the pause panel's purple frame.
const BACKGROUND = [0x0b, 0x0d, 0x1e];
const THEME = [0x7a, 0x5c, 0xb8];
const hex = rgb => '#' + rgb.map(v => v.toString(16).padStart(2, '0')).join('');
// What the page needs before its first frame; the rest (icons, manifest) comes as wanted, and
// what lies in later/ (the levels' music, the bonus videos) once the menu shows, into the game's /assets.
const STARTUP = ['skyvale.js', 'skyvale.wasm', 'skyvale.data'];
const LATER = 'later';
// Files under this size are sent as they are.
const COMPRESS_FROM = 1024;
const COMPRESSIBLE = /\.(html|js|wasm|data|webmanifest|json)$/;
const ZIP = 'skyvale-web.zip';

const files = {}; // name -> {size, hash} of every file the page serves
const hashOf = bytes => createHash('sha256').update(bytes).digest('hex').slice(0, 16);
function write(name, bytes) {
  writeFileSync(join(build, name), bytes);
  files[name] = {size: bytes.length, hash: hashOf(bytes)};
}
function add(name) {
  const bytes = readFileSync(join(build, name));
  files[name] = {size: bytes.length, hash: hashOf(bytes)};
}
const versioned = name => `${name}?v=${files[name].hash}`;

// ---- the icons: the game's pixel-art icon, scaled by whole pixels
const icon = readPng(readFileSync(join(assets, 'Icon.png')));
write('icon-192.png', writePng(scaled(icon, 192 / icon.width)));
write('icon-512.png', writePng(scaled(icon, 512 / icon.width)));
// A maskable icon is cut to a circle or a rounded square: the ship (the icon has margins of its
// own) keeps well inside its middle circle.
write('icon-maskable-512.png', writePng(onBackground(scaled(icon, 7), 512, BACKGROUND)));

// ---- the manifest
const manifest = {
  name: 'Skyvale', short_name: 'Skyvale', description: 'Fly the rescue ship through 30 levels of pixel-art sky.',
  start_url: './', scope: './', id: './', display: 'fullscreen', display_override: ['fullscreen', 'standalone'],
  orientation: 'portrait', background_color: hex(BACKGROUND), theme_color: hex(THEME), categories: ['games'],
  icons: [
    {src: versioned('icon-192.png'), sizes: '192x192', type: 'image/png', purpose: 'any'},
    {src: versioned('icon-512.png'), sizes: '512x512', type: 'image/png', purpose: 'any'},
    {src: versioned('icon-maskable-512.png'), sizes: '512x512', type: 'image/png', purpose: 'maskable'},
  ],
};
write('manifest.webmanifest', Buffer.from(JSON.stringify(manifest, null, 2) + '\n'));

// ---- the game's files, the page's script, the page and the worker
for (const name of STARTUP) add(name);
const later = [];
const walk = dir => readdirSync(join(build, dir), {withFileTypes: true}).forEach(entry => {
  const name = `${dir}/${entry.name}`;
  if (entry.isDirectory()) return walk(name);
  add(name);
  later.push({name, path: '/assets/' + name.slice(LATER.length + 1)});
});
if (statSync(join(build, LATER), {throwIfNoEntry: false})) walk(LATER);
write('page.js', readFileSync(join(here, 'page.js')));
const buildInfo = () => JSON.stringify({version: hashOf(JSON.stringify(files)), startup: STARTUP, later, files});
const page = readFileSync(join(here, 'index.html'), 'utf8')
  .replaceAll('@THEME_COLOR@', hex(THEME))
  .replace('@PAGE_HASH@', files['page.js'].hash)
  .replace('href="manifest.webmanifest"', `href="${versioned('manifest.webmanifest')}"`)
  .replaceAll('href="icon-192.png"', `href="${versioned('icon-192.png')}"`)
  .replace('@BUILD@', buildInfo());
write('index.html', Buffer.from(page));
// The worker is not in its own list: the browser fetches it itself, always afresh.
const worker = readFileSync(join(here, 'service_worker.js'), 'utf8').replace('@BUILD@', buildInfo());
writeFileSync(join(build, 'service_worker.js'), worker);
const served = [...Object.keys(files), 'service_worker.js'];

// ---- each large file precompressed, for hosts that send them as they are
for (const name of readdirSync(build)) if (/\.(gz|br)$/.test(name)) unlinkSync(join(build, name));
const sizes = [];
for (const name of served) {
  const bytes = readFileSync(join(build, name));
  const row = {name, raw: bytes.length, gzip: bytes.length, brotli: bytes.length};
  if (bytes.length >= COMPRESS_FROM && COMPRESSIBLE.test(name)) {
    const gzip = zlib.gzipSync(bytes, {level: 9});
    const brotli = zlib.brotliCompressSync(bytes, {params: {
      [zlib.constants.BROTLI_PARAM_QUALITY]: 11, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length}});
    // an encoding that saves nothing is not offered
    if (gzip.length < bytes.length) writeFileSync(join(build, name + '.gz'), gzip);
    if (brotli.length < bytes.length) writeFileSync(join(build, name + '.br'), brotli);
    Object.assign(row, {gzip: Math.min(gzip.length, bytes.length), brotli: Math.min(brotli.length, bytes.length)});
  }
  sizes.push(row);
}
writeFileSync(join(build, 'sizes.json'), JSON.stringify(sizes, null, 2) + '\n');

// ---- the zip: the folder as a static host serves it
const entries = [];
for (const name of served) {
  entries.push(name);
  for (const encoded of [name + '.gz', name + '.br']) if (statSync(join(build, encoded), {throwIfNoEntry: false})) entries.push(encoded);
}
writeFileSync(join(build, ZIP), zip(entries.map(name => ({name, bytes: readFileSync(join(build, name))}))));

const before = sizes.filter(r => STARTUP.includes(r.name) || r.name === 'index.html' || r.name === 'page.js');
const sum = key => before.reduce((s, r) => s + r[key], 0);
console.log(`${basename(build)}: ${served.length} files, before the first frame ${(sum('raw') / 1e6).toFixed(2)} MB ` +
            `(${(sum('gzip') / 1e6).toFixed(2)} MB gzip, ${(sum('brotli') / 1e6).toFixed(2)} MB brotli); ${ZIP}`);

// A zip of stored (already compressed) and deflated entries, as every unzip reads it.
function zip(list) {
  const crcTable = Array.from({length: 256}, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
  });
  const crc32 = bytes => {
    let c = 0xffffffff;
    for (const b of bytes) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
  };
  const locals = [], centrals = [];
  let offset = 0;
  for (const {name, bytes} of list) {
    const deflated = zlib.deflateRawSync(bytes, {level: 9});
    const stored = deflated.length >= bytes.length;
    const body = stored ? bytes : deflated;
    const nameBytes = Buffer.from(name);
    const crc = crc32(bytes);
    const header = (signature, extra) => {
      const h = Buffer.alloc(extra);
      h.writeUInt32LE(signature, 0);
      return h;
    };
    const local = header(0x04034b50, 30);
    local.writeUInt16LE(20, 4); local.writeUInt16LE(0, 6); local.writeUInt16LE(stored ? 0 : 8, 8);
    local.writeUInt16LE(0, 10); local.writeUInt16LE(0x21, 12); // 1980-01-01: the same zip for the same build
    local.writeUInt32LE(crc, 14); local.writeUInt32LE(body.length, 18); local.writeUInt32LE(bytes.length, 22);
    local.writeUInt16LE(nameBytes.length, 26); local.writeUInt16LE(0, 28);
    const central = header(0x02014b50, 46);
    central.writeUInt16LE(0x0314, 4); central.writeUInt16LE(20, 6); central.writeUInt16LE(0, 8);
    central.writeUInt16LE(stored ? 0 : 8, 10); central.writeUInt16LE(0, 12); central.writeUInt16LE(0x21, 14);
    central.writeUInt32LE(crc, 16); central.writeUInt32LE(body.length, 20); central.writeUInt32LE(bytes.length, 24);
    central.writeUInt16LE(nameBytes.length, 28); central.writeUInt32LE((0o100644 << 16) >>> 0, 38); central.writeUInt32LE(offset, 42);
    locals.push(local, nameBytes, body);
    centrals.push(central, nameBytes);
    offset += local.length + nameBytes.length + body.length;
  }
  const directory = Buffer.concat(centrals);
  const end = Buffer.alloc(22);
  end.writeUInt32LE(0x06054b50, 0); end.writeUInt16LE(list.length, 8); end.writeUInt16LE(list.length, 10);
  end.writeUInt32LE(directory.length, 12); end.writeUInt32LE(offset, 16);
  return Buffer.concat([...locals, directory, end]);
}
