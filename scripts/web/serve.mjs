// Serves the built site on this machine as a real host does: brotli or gzip as the browser
// accepts, the right types (application/wasm, so the browser compiles while it downloads), and
// the cache headers the README recommends: a file whose name carries its content's hash never
// changes (cached for a year, immutable); the page, the service worker, the manifest and the icons
// are asked again every time (no-cache, answered 304 while their ETag holds).
//   node scripts/web/serve.mjs SITE_DIR [PORT]      (scripts/web.sh --serve runs it)
import crypto from 'node:crypto';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {promisify} from 'node:util';
import zlib from 'node:zlib';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.json': 'application/json', '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
};
// PNG is compressed already.
const COMPRESSED = new Set(['.html', '.js', '.wasm', '.data', '.json', '.webmanifest']);
// The build names such files name.<12 hex digits of SHA-256>.ext (web/make_site.cmake).
export const HASHED_NAME = /\.[0-9a-f]{12}\.[a-z]+$/;
export const IMMUTABLE = 'public, max-age=31536000, immutable';
export const REVALIDATE = 'no-cache';

const brotli = promisify(zlib.brotliCompress);
const gzip = promisify(zlib.gzip);

// One encoded copy per content, kept while the server runs (a second site sharing files reuses it).
const encodings = new Map();
function encode(body) {
  const key = crypto.createHash('sha256').update(body).digest('hex');
  if (!encodings.has(key)) {
    encodings.set(key, Promise.all([
      brotli(body, {params: {[zlib.constants.BROTLI_PARAM_QUALITY]: 11, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: body.length}}),
      gzip(body, {level: 9}),
    ]).then(([br, gz]) => ({br, gzip: gz})));
  }
  return encodings.get(key);
}

function etagOf(body) {
  return '"' + crypto.createHash('sha256').update(body).digest('hex').slice(0, 32) + '"';
}

// Every file of the site read and encoded once, before the first answer (brotli at its best
// takes seconds for the large files; a host does it once at upload).
async function readSite(root, othersCache) {
  const files = new Map();
  const encoded = [];
  for (const name of fs.readdirSync(root)) {
    const file = path.join(root, name);
    if (!fs.statSync(file).isFile()) continue;
    const body = fs.readFileSync(file);
    const extension = path.extname(name);
    const entry = {body, type: TYPES[extension] || 'application/octet-stream',
      cache: HASHED_NAME.test(name) ? IMMUTABLE : othersCache, etag: etagOf(body)};
    if (COMPRESSED.has(extension)) encoded.push(encode(body).then((copies) => Object.assign(entry, copies)));
    files.set(name, entry);
  }
  await Promise.all(encoded);
  return files;
}

function pickEncoding(accepted, entry, offered) {
  if (!entry.br) return null;
  const names = String(accepted || '').split(',').map((s) => s.trim().split(';')[0]);
  return offered.find((name) => names.includes(name)) || null;
}

// Starts serving ROOT on HOST:PORT (0: a free port). `options.answer(name, req)` may return a
// status or a body to send instead of the file, or 'stall' (a first piece of it, then nothing):
// the browser tests fail a download with it;
// `options.othersCache` is the Cache-Control of the files whose names carry no hash (a host
// that lets the browser keep them a while: 'max-age=3600'); `options.encodings` are those offered,
// best first (a host without brotli: ['gzip']).
// Returns {url, close, serve(root)}: serve switches to another built site (a new build deployed).
export async function startSiteServer(root, {port = 0, host = '127.0.0.1', answer, othersCache = REVALIDATE,
  encodings = ['br', 'gzip']} = {}) {
  let files = await readSite(root, othersCache);
  const server = http.createServer((req, res) => {
    if (req.method !== 'GET' && req.method !== 'HEAD') {
      res.writeHead(405, {Allow: 'GET, HEAD'}).end();
      return;
    }
    let name;
    try {
      name = decodeURIComponent(new URL(req.url, 'http://localhost').pathname).replace(/^\/+/, '') || 'index.html';
    } catch {
      res.writeHead(400).end();
      return;
    }
    // Only the site's own files, by name: no folders, so no way out of it.
    const entry = files.get(name);
    const override = answer && answer(name, req);
    if (Buffer.isBuffer(override)) {
      res.writeHead(200, {'Content-Type': entry ? entry.type : 'application/octet-stream', 'Cache-Control': 'no-store'}).end(override);
      return;
    }
    if (override === 'stall' && entry) {
      // The head and a first piece, then nothing, the connection left open.
      res.writeHead(200, {'Content-Type': entry.type, 'Content-Length': entry.body.length, 'Cache-Control': 'no-store'});
      res.write(entry.body.subarray(0, 65536));
      return;
    }
    if (override) {
      res.writeHead(override, {'Cache-Control': 'no-store'}).end();
      return;
    }
    if (!entry) {
      res.writeHead(404, {'Content-Type': 'text/plain; charset=utf-8', 'Cache-Control': 'no-store'}).end('not found\n');
      return;
    }
    const headers = {'Content-Type': entry.type, 'Cache-Control': entry.cache, ETag: entry.etag, Vary: 'Accept-Encoding'};
    if (req.headers['if-none-match'] === entry.etag) {
      res.writeHead(304, headers).end();
      return;
    }
    const encoding = pickEncoding(req.headers['accept-encoding'], entry, encodings);
    const body = encoding ? entry[encoding] : entry.body;
    if (encoding) headers['Content-Encoding'] = encoding;
    headers['Content-Length'] = body.length;
    res.writeHead(200, headers);
    res.end(req.method === 'HEAD' ? undefined : body);
  });
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, resolve);
  });
  const shown = host.includes(':') ? `[${host}]` : host;
  return {
    url: `http://${shown}:${server.address().port}/`,
    serve: async (next) => { files = await readSite(next, othersCache); },
    close: () => new Promise((resolve) => {
      server.close(resolve);
      server.closeAllConnections();
    }),
  };
}

if (process.argv[1] && fileURLToPath(import.meta.url) === path.resolve(process.argv[1])) {
  const [root, portText = '8080'] = process.argv.slice(2);
  if (!root || !/^\d+$/.test(portText) || Number(portText) > 65535) {
    console.error('usage: node scripts/web/serve.mjs SITE_DIR [PORT]');
    process.exit(2);
  }
  if (!fs.existsSync(path.join(root, 'index.html'))) {
    console.error(`no site in ${root}: build it first (scripts/web.sh)`);
    process.exit(1);
  }
  try {
    const site = await startSiteServer(root, {port: Number(portText)});
    console.log(`Serving ${root} at ${site.url} (Ctrl-C stops)`);
  } catch (error) {
    console.error(`cannot serve at 127.0.0.1:${portText}: ${error.message}`);
    process.exit(1);
  }
}
