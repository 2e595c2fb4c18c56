// The site as the project's server sends it (scripts/web/serve.mjs), read as a browser would:
// each kind of file with its type, its cache rule and its encoding for what the browser accepts;
// an unchanged page answered 304; nothing outside the site's own files.
import http from 'node:http';
import zlib from 'node:zlib';
import fs from 'node:fs';
import path from 'node:path';

function get(url, headers = {}) {
  return new Promise((resolve, reject) => {
    http.get(url, {headers}, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => resolve({status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks)}));
    }).on('error', reject);
  });
}

const decode = {br: zlib.brotliDecompressSync, gzip: zlib.gunzipSync, raw: (b) => b};

export async function checkServer(site, siteDir, check) {
  const files = fs.readdirSync(siteDir);
  const named = (re) => files.find((n) => re.test(n));
  const cases = [
    {file: named(/^tessaro\.[0-9a-f]{12}\.wasm$/), type: 'application/wasm', cache: 'immutable', packed: true},
    {file: named(/^tessaro\.[0-9a-f]{12}\.data$/), type: 'application/octet-stream', cache: 'immutable', packed: true},
    {file: named(/^tessaro\.[0-9a-f]{12}\.js$/), type: 'text/javascript', cache: 'immutable', packed: true},
    {file: 'index.html', path: '', type: 'text/html', cache: 'no-cache', packed: true},
    {file: 'service-worker.js', type: 'text/javascript', cache: 'no-cache', packed: true},
    {file: 'manifest.webmanifest', type: 'application/manifest+json', cache: 'no-cache', packed: true},
    {file: 'icon-192.png', type: 'image/png', cache: 'no-cache', packed: false},
  ];
  for (const c of cases) {
    const url = site.url + (c.path ?? c.file);
    const raw = fs.readFileSync(path.join(siteDir, c.file));
    const answers = {};
    for (const accepted of ['br, gzip', 'gzip', '']) answers[accepted] = await get(url, accepted ? {'Accept-Encoding': accepted} : {});
    const encodings = Object.values(answers).map((a) => a.headers['content-encoding'] || 'raw');
    const intact = Object.values(answers).every((a) => decode[a.headers['content-encoding'] || 'raw'](a.body).equals(raw));
    const wanted = c.packed ? ['br', 'gzip', 'raw'] : ['raw', 'raw', 'raw'];
    const a = answers['br, gzip'];
    check(a.status === 200 && a.headers['content-type'].startsWith(c.type) && a.headers['cache-control'].includes(c.cache) &&
      JSON.stringify(encodings) === JSON.stringify(wanted) && intact,
      `${c.file}: ${a.headers['content-type']}, ${a.headers['cache-control']}, sent as ${encodings.join(' / ')} (brotli, gzip, neither accepted)${intact ? '' : ' (NOT the file)'}`);
  }
  const page = await get(site.url);
  const again = await get(site.url, {'If-None-Match': page.headers.etag});
  check(again.status === 304 && again.body.length === 0, `an unchanged page is answered ${again.status}`);
  const outside = await Promise.all(['..%2fCMakeLists.txt', '%2e%2e/%2e%2e/README.md', 'nothing.js'].map((p) => get(site.url + p)));
  check(outside.every((a) => a.status === 404), `no file outside the site (${outside.map((a) => a.status)})`);
}
