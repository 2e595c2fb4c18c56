// The built site served on 127.0.0.1 (a free port) by the project's own server, as a real host
// serves it: compressed, with the cache headers the README recommends (scripts/web/serve.mjs).
// `fail(name)` makes the server answer that file with an error status (or with other bytes: a
// Buffer; or 'stall': a first piece, then silence) until `fail(name, 0)`;
// `serve(root)` deploys another build in place; `options` go to the server (othersCache).
import {startSiteServer} from '../../scripts/web/serve.mjs';

export async function serveSite(root, options = {}) {
  const failing = new Map();
  const site = await startSiteServer(root, {...options, answer: (name) => failing.get(name)});
  return {
    ...site,
    fail: (name, status = 404) => (status ? failing.set(name, status) : failing.delete(name)),
  };
}
