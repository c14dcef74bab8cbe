// A small static server for the site, on 127.0.0.1 only, as a static host would serve it: the
// right types, gzip where the browser takes it, validators so that a second visit re-downloads
// nothing, and the headers that docs/web.md asks a publisher to send. Usage: node web/serve.mjs
// <site folder> [port]; port 0 (the default) takes a free one. Prints the address once it listens.
import {createServer} from 'node:http';
import {createHash} from 'node:crypto';
import {readFile, stat} from 'node:fs/promises';
import {extname, join, normalize, sep} from 'node:path';
import {gzipSync} from 'node:zlib';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8', '.wasm': 'application/wasm', '.png': 'image/png',
  '.wav': 'audio/wav', '.webmanifest': 'application/manifest+json', '.ico': 'image/x-icon',
};
const COMPRESSED = new Set(['.html', '.js', '.css', '.wasm', '.wav', '.webmanifest']);
// A worker (painter.js, art_worker.js, the service worker sw.js) runs under the policy its own
// response carries, never the page's: each script is sent the page's policy without its digests of
// the page's inline scripts. The page itself carries its policy, which only a header can extend to
// framing: no other origin may frame the game (X-Frame-Options for browsers that predate that).
export const SCRIPT_POLICY = "default-src 'none'; script-src 'self' 'wasm-unsafe-eval'; " +
    "style-src 'self'; img-src 'self'; media-src 'self'; connect-src 'self'; worker-src 'self'; " +
    "manifest-src 'self'; base-uri 'none'; form-action 'none'; frame-ancestors 'self'";
export const PAGE_POLICY = "frame-ancestors 'self'";
const POLICIES = {'.html': PAGE_POLICY, '.js': SCRIPT_POLICY};

export function serve(root, port = 0, host = '127.0.0.1') {
  const base = normalize(root + sep);
  // What the server sent, for measuring: response bodies in bytes, and the paths asked for.
  const sent = {bytes: 0, paths: []};
  // Each file read, tagged and compressed once while it stays unchanged, as a host would have it.
  const files = new Map();
  const load = async (file) => {
    const {mtimeMs, size} = await stat(file);
    let entry = files.get(file);
    if (!entry || entry.mtimeMs !== mtimeMs || entry.size !== size) {
      const body = await readFile(file);
      entry = {mtimeMs, size, body, gzipped: gzipSync(body, {level: 9}),
               tag: '"' + createHash('sha1').update(body).digest('hex') + '"'};
      files.set(file, entry);
    }
    return entry;
  };
  const server = createServer(async (request, response) => {
    try {
      const path = decodeURIComponent(new URL(request.url, 'http://x').pathname);
      const file = normalize(join(base, path.endsWith('/') ? path + 'index.html' : path));
      if (!file.startsWith(base) || !(await stat(file)).isFile()) throw new Error('not found');
      const {body: plain, gzipped, tag} = await load(file);
      let body = plain;
      const headers = {'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
                       'Cache-Control': 'no-cache', 'ETag': tag, 'Vary': 'Accept-Encoding',
                       'X-Content-Type-Options': 'nosniff'};
      if (POLICIES[extname(file)]) headers['Content-Security-Policy'] = POLICIES[extname(file)];
      if (extname(file) === '.html') headers['X-Frame-Options'] = 'SAMEORIGIN';
      if (request.headers['if-none-match'] === tag) {
        response.writeHead(304, headers).end();
        return;
      }
      if (COMPRESSED.has(extname(file)) && /\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
        body = gzipped;
        headers['Content-Encoding'] = 'gzip';
      }
      headers['Content-Length'] = body.length;
      sent.bytes += body.length;
      sent.paths.push(path);
      response.writeHead(200, headers).end(request.method === 'HEAD' ? undefined : body);
    } catch {
      response.writeHead(404, {'Content-Type': 'text/plain'}).end('Not Found');
    }
  });
  server.sent = sent;
  return new Promise((resolve) => server.listen(port, host, () => resolve(server)));
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [root, port] = process.argv.slice(2);
  const server = await serve(root || '.', Number(port || 0));
  console.log(`http://127.0.0.1:${server.address().port}/`);
}
