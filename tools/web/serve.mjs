// Serves the browser build's folder on 127.0.0.1 as a static host should (README, "Play in a
// browser"): the types a wasm game wants, the precompressed copy the browser accepts (brotli,
// else gzip) with its Content-Encoding, validators (ETag, Last-Modified) answered with 304, and
// the hashed URLs the page asks for (name?v=HASH) kept by the browser for good.
//   node tools/web/serve.mjs DIR [PORT]
import {createServer} from 'node:http';
import {readFile, stat} from 'node:fs/promises';
import {createHash} from 'node:crypto';
import {extname, join, normalize, resolve} from 'node:path';
import {fileURLToPath} from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
  '.json': 'application/json',
  '.zip': 'application/zip',
};
const ENCODINGS = [['br', '.br'], ['gzip', '.gz']];
const FOREVER = 'public, max-age=31536000, immutable';

// The file's bytes and validators, read again only when it changed on disk.
const known = new Map();
async function load(file) {
  const info = await stat(file);
  const seen = known.get(file);
  if (seen && seen.mtimeMs === info.mtimeMs && seen.size === info.size) return seen;
  const body = await readFile(file);
  const entry = {mtimeMs: info.mtimeMs, size: info.size, body, modified: info.mtime.toUTCString(),
                 hash: createHash('sha256').update(body).digest('hex').slice(0, 16)};
  known.set(file, entry);
  return entry;
}
async function loadIfThere(file) {
  try {
    return await load(file);
  } catch {
    return null;
  }
}

// Resolves with the server once it listens (port 0: any free one). `options.offline()` true
// makes every request fail, as a network that went away would.
export function serve(dir, port = 0, options = {}) {
  const root = resolve(dir);
  const server = createServer(async (request, response) => {
    if (options.offline?.()) return request.socket.destroy();
    const url = new URL(request.url, 'http://localhost');
    const path = decodeURIComponent(url.pathname);
    const file = normalize(join(root, path === '/' ? 'index.html' : path));
    if (!file.startsWith(root + '/') && file !== root) return response.writeHead(403).end();
    const plain = await loadIfThere(file);
    if (!plain) return response.writeHead(404).end();
    const accepted = request.headers['accept-encoding'] || '';
    let body = plain.body, encoding = null;
    for (const [name, suffix] of ENCODINGS) {
      if (!new RegExp(`\\b${name}\\b`).test(accepted)) continue;
      const packed = await loadIfThere(file + suffix);
      if (packed) {
        body = packed.body;
        encoding = name;
        break;
      }
    }
    // The content's hash names this version of the file, in every encoding.
    const etag = `"${plain.hash}${encoding ? '-' + encoding : ''}"`;
    const headers = {
      'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
      'Vary': 'Accept-Encoding',
      'ETag': etag,
      'Last-Modified': plain.modified,
      // Only a URL that names the content's own hash may be kept without asking again.
      'Cache-Control': url.searchParams.get('v') === plain.hash ? FOREVER : 'no-cache',
    };
    if (encoding) headers['Content-Encoding'] = encoding;
    const fresh = request.headers['if-none-match']
      ? request.headers['if-none-match'].split(',').map(s => s.trim()).includes(etag)
      : request.headers['if-modified-since'] && Date.parse(request.headers['if-modified-since']) >= Math.floor(plain.mtimeMs / 1000) * 1000;
    if (fresh) return response.writeHead(304, headers).end();
    headers['Content-Length'] = body.length;
    response.writeHead(200, headers);
    response.end(request.method === 'HEAD' ? undefined : body);
  });
  return new Promise(done => server.listen(port, '127.0.0.1', () => done(server)));
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const server = await serve(process.argv[2] || 'build-web', Number(process.argv[3] || 8080));
  console.log(`Skyvale is served on http://127.0.0.1:${server.address().port}/ (Ctrl-C ends)`);
}
