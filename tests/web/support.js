// SPDX-License-Identifier: Zlib
// Test support for the pages: a static file server over the installed folder,
// Debian's Chromium started headless through our DevTools client, and readers
// of what a player sees: the canvas, the status line, the end message and the
// program's output lines.
'use strict';

const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const devtools = require('./devtools');

const contentTypes = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.wasm': 'application/wasm',
    '.png': 'image/png',
    '.webmanifest': 'application/manifest+json',
};

// Serves the files of `dir` on a free port of 127.0.0.1 as any static web host
// would, under the path `folder` (a sub-folder such as '/games/', or '/'):
// each file with an ETag, which the browser checks before it uses its own
// copy again, and answers with 304 where the file has not changed.
// Resolves to { origin, site, setOffline, served, close }: `site` is the
// address of the folder; while offline, every request fails as if the host
// were gone; `served` lists the requests answered so far, each { path,
// status, bytes } with the bytes of the file sent.
function serveFolder(dir, folder = '/') {
    let offline = false;
    const served = [];
    const server = http.createServer((request, response) => {
        if (offline) {
            request.socket.destroy();
            return;
        }
        const urlPath = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
        const inSite = urlPath.startsWith(folder) ? urlPath.slice(folder.length - 1) : '';
        const file = path.join(dir, inSite.endsWith('/') ? inSite + 'index.html' : inSite);
        const type = contentTypes[path.extname(file)];
        if (!file.startsWith(dir + path.sep) || type === undefined || !fs.existsSync(file)) {
            served.push({ path: urlPath, status: 404, bytes: 0 });
            response.writeHead(404, { 'Content-Type': contentTypes['.html'] }).end('Not found');
            return;
        }
        const { size, mtimeMs } = fs.statSync(file);
        const etag = `"${size}-${Math.round(mtimeMs)}"`;
        const headers = { 'Content-Type': type, 'Cache-Control': 'no-cache', ETag: etag };
        if (request.headers['if-none-match'] === etag) {
            served.push({ path: urlPath, status: 304, bytes: 0 });
            response.writeHead(304, headers).end();
            return;
        }
        served.push({ path: urlPath, status: 200, bytes: size });
        response.writeHead(200, headers);
        fs.createReadStream(file).pipe(response);
    });
    return new Promise((resolve) => {
        server.listen(0, '127.0.0.1', () => {
            const origin = `http://127.0.0.1:${server.address().port}`;
            resolve({
                origin,
                site: origin + folder,
                setOffline: (value) => {
                    offline = value;
                    server.closeAllConnections();
                },
                served: () => [...served],
                close: () => new Promise((done) => server.close(done)),
            });
        });
    });
}

// Debian's Chromium (or TRIO_CHROMIUM), headless; `extraArgs` are further
// switches.
function startChromium(extraArgs = []) {
    return devtools.launch(process.env.TRIO_CHROMIUM || '/usr/bin/chromium', extraArgs);
}

// Opens `url` in a new tab of `viewport` size and collects every sign of
// trouble: console errors, uncaught exceptions, failed or missing requests.
async function openPage(browser, url, { viewport = { width: 1024, height: 768 }, beforeLoad } = {}) {
    const page = await browser.newPage();
    await page.setViewport(viewport);
    if (beforeLoad) {
        await page.evaluateOnNewDocument(beforeLoad);
    }
    await page.goto(url);
    return { page, problems: page.problems };
}

// Resolves after the page has shown `count` more animation frames; the
// program's own frame of each of them has run by then.
function nextFrames(page, count = 2) {
    return page.evaluate(
        (n) =>
            new Promise((resolve) => {
                const wait = (left) => (left === 0 ? resolve() : requestAnimationFrame(() => wait(left - 1)));
                wait(n);
            }),
        count,
    );
}

// Waits for the program's first presented frame: SDL draws opaque pixels only.
async function waitForFirstFrame(page) {
    await page.waitForFunction(() => {
        const canvas = document.getElementById('canvas');
        return canvas.getContext('2d').getImageData(0, 0, 1, 1).data[3] === 255;
    });
}

// The colours [r, g, b] of the canvas at `points` ([x, y] pairs), read from
// one copy of the whole canvas.
function canvasColours(page, points) {
    return page.evaluate((wanted) => {
        const canvas = document.getElementById('canvas');
        const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
        return wanted.map(([x, y]) => {
            const i = (y * canvas.width + x) * 4;
            return [data[i], data[i + 1], data[i + 2]];
        });
    }, points);
}

// What the page shows around the canvas.
function pageState(page) {
    return page.evaluate(() => ({
        title: document.title,
        status: document.getElementById('status').textContent,
        ended: !document.getElementById('ended').hidden,
        endText: document.getElementById('end-text').textContent,
        output: document.getElementById('output').hidden ? '' : document.getElementById('output').textContent,
        focused: document.activeElement === null ? '' : document.activeElement.id,
    }));
}

// Waits until the page says that the program has ended, and returns pageState.
async function waitForEnd(page) {
    await page.waitForFunction(() => !document.getElementById('ended').hidden);
    return pageState(page);
}

// Waits until the status line reads `text`.
async function waitForStatus(page, text) {
    await page.waitForFunction((wanted) => document.getElementById('status').textContent === wanted, text);
}

// A phone's screen, upright and sideways: Chromium emulates a touch screen
// and no mouse, as a phone's browser has.
const phoneUpright = { width: 390, height: 844, mobile: true };
const phoneSideways = { width: 844, height: 390, mobile: true };

// The centre of the on-screen key named `name` (its accessible name), in CSS
// pixels of the viewport.
async function keyCentre(page, name) {
    const centre = await page.evaluate((label) => {
        const button = document.querySelector(`#touch-keys button[aria-label="${label}"]`);
        if (button === null) {
            return null;
        }
        const box = button.getBoundingClientRect();
        return { x: box.left + box.width / 2, y: box.top + box.height / 2 };
    }, name);
    if (centre === null) {
        throw new Error(`no on-screen key named ${name}`);
    }
    return centre;
}

// Puts a finger with the identifier `id` on the on-screen key `name`, while
// the fingers `others` ({ x, y, id }) stay where they are; resolves to where
// the finger is, for a later liftFinger.
async function holdKey(page, name, id = 1, others = []) {
    const finger = { ...(await keyCentre(page, name)), id };
    await page.touch('touchStart', [...others, finger]);
    return finger;
}

// Lifts the fingers `lifted` (as holdKey returned them), or all of them.
async function liftFingers(page, lifted = []) {
    await page.touch('touchEnd', lifted);
}

async function tapKey(page, name) {
    await holdKey(page, name);
    await liftFingers(page);
}

// Writes down in the page every key event that reaches the window, as the
// program sees it, into window.keyLog.
function recordKeys(page) {
    return page.evaluate(() => {
        window.keyLog = [];
        for (const type of ['keydown', 'keypress', 'keyup']) {
            window.addEventListener(
                type,
                (e) => {
                    const { key, code, keyCode, which, charCode, repeat, location } = e;
                    const modifiers = [e.altKey, e.ctrlKey, e.metaKey, e.shiftKey].some(Boolean);
                    window.keyLog.push({ type, key, code, keyCode, which, charCode, repeat, location, modifiers });
                },
                true,
            );
        }
    });
}

// The key events written down since recordKeys, from the `from`th on, once
// there are events for which `enough(log)` is true.
async function keyLog(page, from = 0, enough = () => true) {
    await page.waitForFunction(
        (start, test) => new Function('log', `return (${test})(log);`)(window.keyLog.slice(start)),
        from,
        enough.toString(),
    );
    return page.evaluate((start) => window.keyLog.slice(start), from);
}

// Serves the installed folder `site` and starts Chromium before the tests of
// the calling file, and stops both after them; the returned object then has
// `origin` (the server's address) and `browser`.
function useSiteInChromium(site) {
    const { before, after } = require('node:test');
    const shared = {};
    before(async () => {
        shared.server = await serveFolder(path.resolve(site));
        shared.browser = await startChromium();
        shared.origin = shared.server.origin;
    });
    after(async () => {
        await shared.browser?.close();
        await shared.server?.close();
    });
    return shared;
}

module.exports = {
    phoneUpright,
    phoneSideways,
    keyCentre,
    holdKey,
    liftFingers,
    tapKey,
    recordKeys,
    keyLog,
    useSiteInChromium,
    serveFolder,
    startChromium,
    openPage,
    nextFrames,
    waitForFirstFrame,
    canvasColours,
    pageState,
    waitForEnd,
    waitForStatus,
};
