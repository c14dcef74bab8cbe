// A small static server for the site, on 127.0.0.1 only, as a static host would serve it: the
// right types, gzip where the browser takes it, and validators so that a second visit
// re-downloads nothing. Usage: node web/serve.mjs <site folder> [port]; port 0 (the default)
// takes a free one. Prints the address once it listens.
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
