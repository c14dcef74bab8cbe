// The web edition's site in Chromium: a whole game with no error and its security policy in
// force, start-up when a file cannot be had, playing offline once visited, and a new version
// replacing the kept one.
import {after, before, describe, test} from 'node:test';
import assert from 'node:assert/strict';
import {chmod, cp, mkdtemp, readFile, rm, writeFile} from 'node:fs/promises';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {spawn} from 'node:child_process';
import {createServer} from 'node:http';
import {PAGE_POLICY, SCRIPT_POLICY, serve} from '../../web/serve.mjs';
import {TITLE, game, hint, press, pressSelects, untilKeptByWorker} from './play.mjs';
import {SITE, openPage, start, tick, until, waitForBoard} from '../../tools/browser/chromium.mjs';
import {waitFor, within} from '../../tools/browser/wait.mjs';

let env;
before(async () => { env = await start(); });
after(async () => { await env.close(); });

describe('the page', () => {
  test('a whole game runs with no error and no policy violation on the page', async () => {
    const {page, context, problems} = await game(env);
    // Pairs from the hint until the board is cleared or stuck.
    for (let removed = 0; removed < 72; ++removed) {
      const pair = await hint(page);
      await press(page, pair.x1, pair.y1);
      await press(page, pair.x2, pair.y2);
      for (let i = 0; i < 5; ++i) await tick(page);
      if (await page.locator('dialog[open]').count()) break;  // stuck: no moves left
    }
    if (await page.locator('dialog[open]').count()) {
      await page.keyboard.press('Enter');
    } else {
      await tick(page, 12);  // the pause after a cleared board, then a new deal
      assert.equal(await page.title(), TITLE(1));
      // The board's name follows the title.
      assert.equal(await page.locator('#client').getAttribute('aria-label'), TITLE(1));
    }
    assert.deepEqual(problems, []);
    assert.deepEqual(await page.evaluate(() => window.__violations), []);
    // The policy is in force: a script slipped into the page does not run, and is reported.
    const ran = await page.evaluate(() => {
      const script = document.createElement('script');
      script.textContent = 'window.__slipped = true;';
      document.body.appendChild(script);
      return window.__slipped === true;
    });
    assert.equal(ran, false);
    await until(page, 'the slipped script reported', () => window.__violations.length > 0);
    await context.close();
  });

  test('every script runs under the site\'s policy, and no other origin frames the page', async (t) => {
    // Another origin (another port), which counts what reaches it and frames the game.
    const reached = [];
    const other = createServer((request, response) => {
      reached.push(request.url);
      response.writeHead(200, {'Content-Type': 'text/html'})
          .end(`<!doctype html><iframe src="${env.url}"></iframe>`);
    });
    await new Promise((resolve) => other.listen(0, '127.0.0.1', resolve));
    t.after(() => new Promise((resolve) => other.close(resolve)));
    const elsewhere = `http://127.0.0.1:${other.address().port}/`;

    for (const [path, policy] of [['', PAGE_POLICY], ['index.html', PAGE_POLICY],
                                  ['painter.js', SCRIPT_POLICY], ['art_worker.js', SCRIPT_POLICY],
                                  ['sw.js', SCRIPT_POLICY], ['porune.wasm', null]]) {
      const {headers} = await fetch(env.url + path);
      assert.equal(headers.get('content-security-policy'), policy, path);
      assert.equal(headers.get('x-content-type-options'), 'nosniff', path);
    }
    // A room whose board is grown: the painter draws it and the art maker makes its art, and the
    // service worker keeps the site. Not one of them can fetch from another origin.
    const {page, context, problems} = await openPage(env, {width: 1600, height: 1000,
                                                           serviceWorkers: 'allow'});
    await page.goto(env.url);
    await waitForBoard(page);
    await waitFor('the service worker', () => context.serviceWorkers().length > 0);
    const workers = [...page.workers(), ...context.serviceWorkers()];
    assert.deepEqual(workers.map((w) => new URL(w.url()).pathname).sort(),
                     ['/art_worker.js', '/painter.js', '/sw.js']);
    for (const worker of workers) {
      const fetched = await within(`a fetch in ${worker.url()}`, worker.evaluate(
          (url) => fetch(url, {mode: 'no-cors'}).then(() => 'fetched', () => 'refused'), elsewhere));
      assert.equal(fetched, 'refused', worker.url());
    }
    assert.deepEqual(reached, []);
    assert.deepEqual(problems.filter((p) => !/Content Security Policy/.test(p)), []);
    // Framed by another origin, the page is refused: its frame shows no game.
    await page.goto(elsewhere);
    const frame = await waitFor('the frame', () => page.frames().find((f) => f !== page.mainFrame()));
    await frame.waitForLoadState();
    assert.notEqual(await frame.evaluate(() => document.title).catch(() => null), 'ポルネ');
    assert.ok(!frame.url().startsWith(env.url), frame.url());
    await context.close();
  });

  test('the nginx example of docs/web.md sends the headers web/serve.mjs sends', async (t) => {
    const docs = await readFile(new URL('../../docs/web.md', import.meta.url), 'utf8');
    const example = /```nginx\n([^]*?)```/.exec(docs)[1];
    const root = await mkdtemp(join(tmpdir(), 'porune-nginx-'));
    t.after(() => rm(root, {recursive: true, force: true}));
    await chmod(root, 0o755);  // nginx's workers read the site as another user
    await cp(SITE, join(root, 'html/games/porune'), {recursive: true});
    const port = await new Promise((resolve) => {
      const probe = createServer().listen(0, '127.0.0.1', () => {
        const {port} = probe.address();
        probe.close(() => resolve(port));
      });
    });
    await writeFile(join(root, 'nginx.conf'), `daemon off; pid ${root}/nginx.pid;
        error_log ${root}/error.log; events {}
        http {
          include /etc/nginx/mime.types; access_log off;
          client_body_temp_path ${root}/body; proxy_temp_path ${root}/proxy;
          fastcgi_temp_path ${root}/fastcgi; uwsgi_temp_path ${root}/uwsgi; scgi_temp_path ${root}/scgi;
          server { listen 127.0.0.1:${port}; root ${root}/html; ${example} }
        }`);
    const nginx = spawn('/usr/sbin/nginx', ['-p', root, '-c', join(root, 'nginx.conf'), '-e', join(root, 'error.log')],
                        {stdio: ['ignore', 'ignore', 'pipe']});
    let said = '';
    nginx.stderr.setEncoding('utf8').on('data', (text) => { said += text; });
    const ended = new Promise((resolve) => nginx.on('exit', resolve));
    t.after(() => {
      nginx.kill();
      return ended;
    });
    const at = `http://127.0.0.1:${port}/games/porune/`;
    await waitFor('nginx to listen', () => fetch(at).then(() => true, () => {
      if (nginx.exitCode !== null) throw new Error(`nginx ended: ${said}`);
      return false;
    }));
    const headers = ['content-security-policy', 'x-frame-options', 'x-content-type-options'];
    for (const path of ['', 'index.html', 'painter.js', 'art_worker.js', 'sw.js', 'porune.js',
                        'porune.wasm', 'haipic.png']) {
      const [theirs, ours] = await Promise.all([fetch(at + path), fetch(env.url + path)]);
      assert.equal(theirs.status, 200, path);
      for (const name of headers) {
        assert.equal(theirs.headers.get(name), ours.headers.get(name), `${path}: ${name}`);
      }
    }
  });

  test('a first visit fetches each file once, and only the pictures of its density', async (t) => {
    // A room that the board fills at 1x or 2x takes those pictures as they are; at any other
    // size (a phone, a board grown into a large window) the art is made from the 2x pictures,
    // by the art maker.
    const made = ['/haipic@2x.png', '/porune_art.wasm', '/art_worker.js'];
    for (const [ratio, width, height, wanted, unwanted] of [
      [1, 712, 440, ['/haipic.png'], made],
      [2, 712, 440, ['/haipic@2x.png'], ['/haipic.png', '/porune_art.wasm', '/art_worker.js']],
      [2.625, 412, 823, made, ['/haipic.png']],
      [1, 1920, 1080, made, ['/haipic.png']],
    ]) {
      // A server for this visit alone: a request of the visit before (its icon, asked for late
      // on a busy machine) lands on that visit's server, never counted here.
      const server = await serve(SITE);
      t.after(async () => {
        server.closeAllConnections();
        await new Promise((resolve) => server.close(resolve));
      });
      const {page, context} = await openPage(env, {ratio, width, height});
      await page.goto(`http://127.0.0.1:${server.address().port}/`);
      await waitForBoard(page);
      const paths = server.sent.paths;
      assert.deepEqual(paths.filter((p, i) => paths.indexOf(p) !== i), [], `at ratio ${ratio}`);
      assert.ok(wanted.every((p) => paths.includes(p)) && !unwanted.some((p) => paths.includes(p)),
                `at ratio ${ratio}: ${paths.join(' ')}`);
      await context.close();
    }
  });
});

describe('start-up', () => {
  const PHONE = {ratio: 2.625, width: 412, height: 823};
  for (const [file, what, body, status, message, at] of [
    ['ok.wav', 'missing', 'Not Found', 404, /効果音のファイルを開けません。\s+ok\.wav: .*404/],
    ['ok.wav', 'empty', '', 200, /効果音のファイルを開けません。\s+ok\.wav: the file is empty/],
    ['ok.wav', 'garbage', 'this is no sound at all', 200, /効果音のファイルを開けません。\s+ok\.wav: not a WAV/],
    ['bad.wav', 'RIFF but broken', 'RIFF\x04\x00\x00\x00WAVEjunk', 200, /bad\.wav: \S/],
    ['haipic.png', 'missing', 'Not Found', 404, /画像のファイルを開けません。\s+haipic\.png/],
    // On a phone the sounds are asked for as the pictures come in, which the art is made from.
    ['ok.wav', 'missing', 'Not Found', 404, /効果音のファイルを開けません。\s+ok\.wav: .*404/, PHONE],
    ['bad.wav', 'garbage', 'this is no sound at all', 200, /bad\.wav: not a WAV/, PHONE],
    ['haipic@2x.png', 'missing', 'Not Found', 404, /画像のファイルを開けません。\s+haipic@2x\.png/, PHONE],
  ]) {
    test(`a ${what} ${file} shows an error in the page and starts no game` +
         (at ? ' on a phone' : ''), async () => {
      const {page, context, problems} = await openPage(env, {
        ...at,
        route: (context) => context.route(`**/${file}`, (route) => route.fulfill({status, body})),
      });
      await page.goto(env.url);
      const error = page.locator('#error');
      await error.waitFor({state: 'visible'});
      assert.match(await error.textContent(), message);
      assert.equal(await page.locator('#game').isVisible(), false);
      assert.equal(await page.title(), 'ポルネ');
      assert.deepEqual(problems.filter((p) => !/404/.test(p)), [], 'nothing else went wrong');
      await context.close();
    });
  }
});

describe('start-up in rooms of every size', () => {
  test('the game starts on the styled page, and draws its first board for the room it has', async () => {
    // Phones, a maximised desktop browser, a large tablet and a small one.
    for (const [ratio, width, height] of [[2.625, 412, 823], [3, 844, 390], [1, 1920, 1080],
                                          [2, 1366, 1024], [2, 1024, 768]]) {
      const {page, context, problems} = await openPage(env, {
        ratio, width, height,
        route: (context) => context.addInitScript(() => {
          // The page's background as the first file is fetched (boot.js fetches before the
          // program can run), and the client canvas's width at each drawing onto it: as the
          // page draws it, or as the worker that draws it tells of each batch it drew.
          const fetch = window.fetch;
          window.fetch = function(...args) {
            window.__styledBackground ??= getComputedStyle(document.documentElement).backgroundColor;
            return fetch.apply(this, args);
          };
          window.__drawnWidths = [];
          const drawImage = CanvasRenderingContext2D.prototype.drawImage;
          CanvasRenderingContext2D.prototype.drawImage = function(...args) {
            if (this.canvas.id === 'client') window.__drawnWidths.push(this.canvas.width);
            return drawImage.apply(this, args);
          };
          const NativeWorker = window.Worker;
          window.Worker = function(url, options) {
            const worker = new NativeWorker(url, options);
            worker.addEventListener('message', (event) => {
              if (event.data.whole) window.__drawnWidths.push(event.data.width);
            });
            return worker;
          };
          window.Worker.prototype = NativeWorker.prototype;
        }),
      });
      await page.goto(env.url);
      await waitForBoard(page);
      assert.equal(await page.evaluate(() => window.__styledBackground), 'rgb(212, 208, 200)',
                   `at ${width} x ${height}: the page's style applies before the start`);
      // The board at the room's density; one grown past its size is drawn first with the 2x
      // pictures as they are (shown at its size), then at that density as soon as its art is made.
      const dpi = Math.floor(96 * ratio * Math.min(width / 712, height / 440) + 1e-6);
      const own = Math.floor((712 * dpi + 48) / 96), grown = dpi > 96 * ratio;
      await until(page, `the board drawn ${own} pixels wide`,
                  (own) => window.__drawnWidths.includes(own), own);
      const widths = (await page.evaluate(() => window.__drawnWidths))
          .filter((w, i, all) => i === 0 || w !== all[i - 1]);
      assert.deepEqual(widths, grown ? [1424, own] : [own],
                       `at ${width} x ${height}: the board's widths as drawn`);
      assert.deepEqual(problems, []);
      await context.close();
    }
  });
});

describe('offline', () => {
  test('once visited, the site reloads and plays with the network cut', async () => {
    const {page, context, problems} = await openPage(env, {serviceWorkers: 'allow'});
    await page.goto(env.url);
    await waitForBoard(page);
    await untilKeptByWorker(page);
    await context.setOffline(true);
    await page.reload();
    await waitForBoard(page);
    await pressSelects(page);
    assert.deepEqual(problems, []);
    await context.close();
  });
});

describe('a new version of the site', () => {
  test('replaces the one the browser keeps', async (t) => {
    const folder = await mkdtemp(join(tmpdir(), 'porune-site-'));
    await cp(SITE, folder, {recursive: true});
    const server = await serve(folder);
    // Gone however the test ends, so that a test that fails ends the run.
    t.after(async () => {
      server.closeAllConnections();
      await new Promise((resolve) => server.close(resolve));
      await rm(folder, {recursive: true, force: true});
    });
    const url = `http://127.0.0.1:${server.address().port}/`;
    const {page, context} = await openPage(env, {serviceWorkers: 'allow'});
    await page.goto(url);
    await waitForBoard(page);
    await until(page, 'the page controlled by its worker',
                () => navigator.serviceWorker.controller !== null);
    const before = await page.evaluate(() => caches.keys());

    // The next version: another page, and so another worker.
    const index = join(folder, 'index.html');
    await writeFile(index, (await readFile(index, 'utf8')).replace('</body>', '<!-- v2 --></body>'));
    const worker = join(folder, 'sw.js');
    await writeFile(worker, (await readFile(worker, 'utf8'))
        .replace(/const VERSION = '[0-9a-f]+'/, "const VERSION = 'v2'"));
    await page.reload();
    // The new version alone in the cache.
    await until(page, 'the new version alone in the cache',
                async () => (await caches.keys()).join() === 'porune / v2');
    await page.reload();
    await waitForBoard(page);
    assert.match(await page.evaluate(() => document.body.innerHTML), /<!-- v2 -->/);
    assert.equal(before.length, 1);
    assert.notEqual(before[0], 'porune / v2');
    await context.close();
  });
});
