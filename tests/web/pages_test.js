// SPDX-License-Identifier: Zlib
// What every page does around its program, in headless Chromium: the index,
// the manifest and its icons, the start of each program (focus, title, status
// line, no console error), its end by Escape and a new start from the page,
// the start-up failures shown on the page, the canvas on a small window, the
// layout on phones and tablets, the on-screen keys, and what the service
// worker stores for offline use.
'use strict';

const { execFileSync } = require('node:child_process');
const crypto = require('node:crypto');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const vm = require('node:vm');
const { test } = require('node:test');
const assert = require('node:assert/strict');
const web = require('./support');

const chromium = web.useSiteInChromium(process.argv[2]);

const programs = [
    { page: 'stackdrop.html', name: 'Stackdrop', title: 'Stackdrop - Score: 0 - Lines: 0 - Level: 0', seeds: true },
    { page: 'wormtrail.html', name: 'Wormtrail', title: 'Wormtrail - Score: 0', seeds: true },
    { page: 'tilepane.html', name: 'Tilepane', title: 'Tilepane', seeds: false },
];

const randomFailureLine =
    "Cannot initialise the random generator state: the operating system's random source does not work\n";

// Web Crypto that leaves every buffer as it is: zeros, for a fresh one.
function zeroWebCrypto() {
    crypto.getRandomValues = (array) => array;
}

test('the index links each program with its screenshot', async () => {
    const { page, problems } = await web.openPage(chromium.browser, `${chromium.origin}/`);
    const index = await page.evaluate(() => ({
        links: [...new Set([...document.querySelectorAll('a')].map((a) => a.getAttribute('href')))],
        images: [...document.images].map((image) => [image.getAttribute('src'), image.naturalWidth]),
    }));
    assert.deepEqual(index.links, programs.map(({ page: file }) => file));
    assert.deepEqual(
        index.images,
        programs.map(({ page: file }) => [file.replace('.html', '.png'), 800]),
    );
    assert.deepEqual(problems, []);
});

// The colours of an icon's pixels outside the circle of 80% of its side that
// every mask of a maskable icon keeps, and whether all its pixels are opaque.
function outsideSafeZone(page, src) {
    return page.evaluate(
        (address) =>
            new Promise((resolve) => {
                const image = new Image();
                image.onload = () => {
                    const size = image.naturalWidth;
                    const canvas = document.createElement('canvas');
                    canvas.width = size;
                    canvas.height = size;
                    const context = canvas.getContext('2d');
                    context.drawImage(image, 0, 0);
                    const data = context.getImageData(0, 0, size, size).data;
                    const colours = new Set();
                    let opaque = true;
                    for (let y = 0; y < size; y++) {
                        for (let x = 0; x < size; x++) {
                            const i = (y * size + x) * 4;
                            opaque &&= data[i + 3] === 255;
                            if (Math.hypot(x + 0.5 - size / 2, y + 0.5 - size / 2) > 0.4 * size) {
                                colours.add(`${data[i]},${data[i + 1]},${data[i + 2]}`);
                            }
                        }
                    }
                    resolve({ colours: [...colours], opaque });
                };
                image.onerror = () => resolve(null);
                image.src = address;
            }),
        src,
    );
}

test('the manifest names the site with its id, a shortcut to each program, and icons that are PNGs of their sizes', async () => {
    const { page, problems } = await web.openPage(chromium.browser, `${chromium.origin}/`);
    const manifest = await page.evaluate(async () => {
        const response = await fetch(document.querySelector('link[rel="manifest"]').href);
        return response.json();
    });
    assert.equal(manifest.name, programs.map(({ name }) => name).join(', '));
    assert.deepEqual(
        manifest.shortcuts.map(({ name, url }) => [name, url]),
        programs.map(({ name, page: file }) => [name, file]),
    );
    // The app's identity, set apart from where it starts: the folder of the
    // site, wherever that is.
    assert.equal(manifest.id, './');
    const { appId } = await page.send('Page.getAppId');
    assert.equal(appId, `${chromium.origin}/`);
    const { errors } = await page.send('Page.getAppManifest');
    assert.deepEqual(errors, []);

    const icons = [...manifest.icons, ...manifest.shortcuts.flatMap(({ icons: own }) => own)];
    assert.deepEqual(
        manifest.icons.map(({ sizes, purpose }) => `${sizes} ${purpose ?? 'any'}`),
        ['192x192 any', '512x512 any', '192x192 maskable', '512x512 maskable'],
    );
    assert.equal(icons.length, 4 + programs.length);
    for (const icon of icons) {
        const size = await page.evaluate(
            (src) =>
                new Promise((resolve) => {
                    const image = new Image();
                    image.onload = () => resolve(`${image.naturalWidth}x${image.naturalHeight}`);
                    image.onerror = () => resolve('not loaded');
                    image.src = src;
                }),
            icon.src,
        );
        assert.equal(icon.type, 'image/png');
        assert.equal(size, icon.sizes, icon.src);
    }
    // A maskable icon fills the whole square, and nothing but its checkered
    // background lies where a mask may cut.
    for (const { src } of manifest.icons.filter(({ purpose }) => purpose === 'maskable')) {
        const { colours, opaque } = await outsideSafeZone(page, src);
        assert.ok(opaque, `${src} has see-through pixels`);
        assert.ok(colours.length <= 2, `${src} has ${colours.join(' ')} outside the safe zone`);
    }
    assert.deepEqual(problems, []);
});

for (const program of programs) {
    test(`${program.name}: starts with the keyboard on the canvas and its title shown, ends on Escape and starts again`, async () => {
        const { page, problems } = await web.openPage(chromium.browser, `${chromium.origin}/${program.page}`);
        await web.waitForFirstFrame(page);
        await web.waitForStatus(page, program.title);
        let state = await web.pageState(page);
        assert.equal(state.title, program.title);
        assert.equal(state.focused, 'canvas');
        assert.equal(state.ended, false);

        await page.press('Escape');
        state = await web.waitForEnd(page);
        assert.equal(state.endText, `${program.name} has ended.`);
        assert.equal(state.output, '');
        assert.equal(state.focused, 'restart');
        // SDL has closed the window: the canvas has no pixels left.
        assert.equal(await page.evaluate(() => document.getElementById('canvas').width), 0);

        // Return on the focused button starts it again, as if the page were new.
        await page.press('Enter');
        await web.waitForFirstFrame(page);
        await web.waitForStatus(page, program.title);
        state = await web.pageState(page);
        assert.equal(state.ended, false);
        assert.equal(state.focused, 'canvas');
        assert.deepEqual(problems, []);
    });

    test(`${program.name}: an SDL start-up failure shows its line and the exit status on the page`, async () => {
        // SDL takes its environment variables from the page's address on the web.
        const { page } = await web.openPage(
            chromium.browser,
            `${chromium.origin}/${program.page}?SDL_VIDEO_DRIVER=no-such-driver`,
        );
        const state = await web.waitForEnd(page);
        assert.match(state.output, /^SDL_Init failed: [^\n]*no-such-driver[^\n]*\n$/);
        assert.equal(state.endText, `${program.name} has ended with exit status 1.`);
    });

    test(`${program.name}: a random source that gives only zeros ${program.seeds ? 'ends it on the page' : 'does not matter'}`, async () => {
        const { page } = await web.openPage(chromium.browser, `${chromium.origin}/${program.page}`, {
            beforeLoad: zeroWebCrypto,
        });
        if (program.seeds) {
            const state = await web.waitForEnd(page);
            assert.equal(state.output, randomFailureLine);
            assert.equal(state.endText, `${program.name} has ended with exit status 1.`);
        } else {
            await web.waitForFirstFrame(page);
            await web.waitForStatus(page, program.title);
            assert.equal((await web.pageState(page)).ended, false);
        }
    });
}

// Where the canvas is on the page, and whether the page has scrolled.
function layout(page) {
    return page.evaluate(() => {
        const canvas = document.getElementById('canvas');
        const box = canvas.getBoundingClientRect();
        return {
            box: { left: box.left, top: box.top, right: box.right, bottom: box.bottom },
            ratio: box.width / box.height,
            pixels: [canvas.width, canvas.height],
            rendering: getComputedStyle(canvas).imageRendering,
            scrollable: document.documentElement.scrollHeight > window.innerHeight,
            scrollY: window.scrollY,
        };
    });
}

test('on a small window the canvas is shown whole, smaller, with square pixels', async () => {
    const viewport = { width: 480, height: 400 };
    const { page, problems } = await web.openPage(chromium.browser, `${chromium.origin}/stackdrop.html`, { viewport });
    await web.waitForFirstFrame(page);
    const { box, ratio, pixels, rendering } = await layout(page);
    assert.deepEqual(pixels, [800, 600]);
    assert.ok(box.left >= 0 && box.top >= 0, JSON.stringify(box));
    assert.ok(box.right <= viewport.width && box.bottom <= viewport.height, JSON.stringify(box));
    assert.ok(Math.abs(ratio - 4 / 3) < 0.01, `aspect ratio ${ratio}`);
    assert.equal(rendering, 'pixelated');
    assert.deepEqual(problems, []);
});

// The text below the canvas makes a page on a small window taller than the
// window, so keys that scroll would scroll it: while the program runs, and on
// a page whose program did not start (its canvas still there, the focus on the
// button that starts it again).
const scrollCases = [
    { address: 'stackdrop.html', settled: web.waitForFirstFrame },
    { address: 'stackdrop.html?SDL_VIDEO_DRIVER=no-such-driver', settled: web.waitForEnd },
];
for (const { address, settled } of scrollCases) {
    test(`arrow keys and Space do not scroll ${address}`, async () => {
        const { page } = await web.openPage(chromium.browser, `${chromium.origin}/${address}`, {
            viewport: { width: 480, height: 400 },
        });
        await settled(page);
        await web.nextFrames(page);
        // The page may have scrolled its end message into view.
        const before = await layout(page);
        assert.ok(before.scrollable);
        for (const key of ['ArrowDown', 'ArrowDown', 'ArrowRight', 'ArrowUp', 'ArrowLeft', 'Space']) {
            await page.press(key);
        }
        await web.nextFrames(page);
        assert.equal((await layout(page)).scrollY, before.scrollY);
    });
}

// The on-screen keys of a page as its program's program.json lists them (the
// source of the page's keys, its manual page and README.md): each row's touch
// keys with the row's repeat flag. The pad's keys come first, in the order the
// eye reads them, then the others in the file's order.
const padOrder = ['ArrowUp', 'ArrowLeft', 'ArrowDown', 'ArrowRight'];
function touchKeysOf(address) {
    const file = path.join(__dirname, '..', '..', address.replace(/\.html$/, ''), 'program.json');
    const { keys } = JSON.parse(fs.readFileSync(file, 'utf8'));
    const touches = keys.flatMap((row) =>
        (row.touch ?? []).map(({ code, name }) => ({ code, name, repeats: Boolean(row.repeat) })),
    );
    const pad = padOrder.flatMap((code) => touches.filter((key) => key.code === code));
    return [...pad, ...touches.filter((key) => !padOrder.includes(key.code))];
}

// Where the status line, the canvas and the shown on-screen keys are, and
// what keeps a finger from scrolling, zooming or selecting.
function touchLayout(page) {
    return page.evaluate(() => {
        const rect = (element) => {
            const { left, top, right, bottom, width, height } = element.getBoundingClientRect();
            return { left, top, right, bottom, width, height };
        };
        const buttons = [...document.querySelectorAll('#touch-keys button')].filter((b) => b.offsetParent !== null);
        const root = getComputedStyle(document.documentElement);
        const canvas = document.getElementById('canvas');
        return {
            status: rect(document.getElementById('status')),
            canvas: rect(canvas),
            pixels: [canvas.width, canvas.height],
            keys: buttons.map((button) => ({
                name: button.getAttribute('aria-label'),
                box: rect(button),
                touchAction: getComputedStyle(button).touchAction,
            })),
            canvasTouchAction: getComputedStyle(canvas).touchAction,
            overscroll: root.overscrollBehaviorY,
            userSelect: root.userSelect,
            scrolls:
                document.documentElement.scrollHeight > window.innerHeight ||
                document.documentElement.scrollWidth > window.innerWidth,
            viewport: { width: window.innerWidth, height: window.innerHeight },
        };
    });
}

const inside = (box, outer) =>
    box.left >= 0 && box.top >= 0 && box.right <= outer.width + 0.5 && box.bottom <= outer.height + 0.5;
const overlap = (a, b) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;

// Each page on phones upright and sideways, a tablet, and a desktop, where a
// keyboard plays and no on-screen key is shown: the picture as wide as the
// screen leaves room for, at least `minWidthPx` CSS pixels, beside keys that
// a finger reaches without scrolling.
const screens = [
    { what: 'a small phone upright', viewport: { width: 360, height: 640, mobile: true }, minWidthPx: 340 },
    { what: 'a phone upright', viewport: web.phoneUpright, minWidthPx: 370 },
    { what: 'a small phone sideways', viewport: { width: 568, height: 320, mobile: true }, minWidthPx: 300 },
    { what: 'a phone sideways', viewport: web.phoneSideways, minWidthPx: 400 },
    { what: 'a tablet', viewport: { width: 1024, height: 768, mobile: true }, minWidthPx: 700 },
    { what: 'a desktop', viewport: { width: 1024, height: 768 }, minWidthPx: 800 },
];
for (const program of programs) {
    for (const { what, viewport, minWidthPx } of screens) {
        const shown = viewport.mobile ? touchKeysOf(program.page).map(({ name }) => name) : [];
        const title = `${program.name} on ${what}: a picture ${minWidthPx} px wide or more, ${shown.length} on-screen keys, all in the screen`;
        test(title, async (t) => {
            const { page, problems } = await web.openPage(chromium.browser, `${chromium.origin}/${program.page}`, {
                viewport,
            });
            await web.waitForFirstFrame(page);
            const layout = await touchLayout(page);
            t.diagnostic(`picture ${Math.round(layout.canvas.width)}x${Math.round(layout.canvas.height)} CSS px`);
            assert.deepEqual(layout.keys.map(({ name }) => name), shown);
            assert.ok(inside(layout.canvas, layout.viewport), JSON.stringify(layout.canvas));
            assert.ok(layout.canvas.width >= minWidthPx, JSON.stringify(layout.canvas));
            const ratio = layout.canvas.width / layout.canvas.height;
            assert.ok(Math.abs(ratio - 4 / 3) < 0.01, JSON.stringify(layout.canvas));
            // The browser scales the program's own pixels.
            assert.deepEqual(layout.pixels, [800, 600]);
            for (const { name, box, touchAction } of layout.keys) {
                assert.ok(box.width >= 44 && box.height >= 44, `${name}: ${JSON.stringify(box)}`);
                assert.ok(inside(box, layout.viewport), `${name}: ${JSON.stringify(box)}`);
                assert.ok(!overlap(box, layout.canvas), `${name} covers the canvas`);
                assert.equal(touchAction, 'none');
            }
            if (viewport.mobile) {
                assert.equal(layout.scrolls, false);
                const guards = [layout.canvasTouchAction, layout.overscroll, layout.userSelect];
                assert.deepEqual(guards, ['none', 'none', 'none']);
            }
            assert.deepEqual(problems, []);
        });
    }
}

// Every title that the programs set (stackdrop/rules.cpp, wormtrail/rules.cpp;
// tilepane's is its name), and the page's own before the program sets one,
// with the longest of each: stackdrop's with a six-digit score, four-digit
// lines and a two-digit level, wormtrail's with the score of a snake that
// fills the grid.
const statusTitles = [
    'Stackdrop',
    'Stackdrop - Score: 0 - Lines: 0 - Level: 0',
    'Stackdrop - Score: 400 - Lines: 4 - Level: 0',
    'Stackdrop - Score: 999999 - Lines: 9999 - Level: 99',
    'Stackdrop - Score: 999999 - Game Over (R to restart)',
    'Wormtrail',
    'Wormtrail - Score: 0',
    'Wormtrail - Score: 1197 - Game Over (R to restart)',
    'Tilepane',
];

// Phones of the widths most used, upright, and the smallest sideways.
const statusScreens = [
    { width: 360, height: 640, mobile: true },
    { width: 390, height: 844, mobile: true },
    { width: 412, height: 915, mobile: true },
    { width: 568, height: 320, mobile: true },
];

// Shows each of `titles` in turn as the program would (as the document's
// title) and returns, for each, where the status line, the canvas and the
// keys are, on how many lines the status line sets its text, and whether it
// shows the text whole.
function layoutsWithTitles(page, titles) {
    return page.evaluate(async (all) => {
        const rect = (element) => {
            const { left, top, width, height } = element.getBoundingClientRect();
            return { left, top, width, height };
        };
        const status = document.getElementById('status');
        const placed = [status, document.getElementById('canvas'), ...document.querySelectorAll('#touch-keys button')];
        const layouts = [];
        for (const title of all) {
            document.title = title;
            // The page follows the title in a microtask.
            await null;
            const text = document.createRange();
            text.selectNodeContents(status);
            layouts.push({
                title,
                shown: status.textContent,
                lines: new Set([...text.getClientRects()].map(({ top }) => Math.round(top))).size,
                whole: status.scrollWidth <= status.clientWidth && status.scrollHeight <= status.clientHeight,
                boxes: placed.map(rect),
            });
        }
        return layouts;
    }, titles);
}

for (const program of programs) {
    for (const viewport of statusScreens) {
        const size = `${viewport.width}x${viewport.height}`;
        test(`${program.name} at ${size}: the status line shows every title whole on one line; nothing moves`, async () => {
            const { page, problems } = await web.openPage(chromium.browser, `${chromium.origin}/${program.page}`, {
                viewport,
            });
            await web.waitForFirstFrame(page);
            const [first, ...others] = await layoutsWithTitles(page, statusTitles);
            for (const layout of [first, ...others]) {
                assert.equal(layout.shown, layout.title);
                assert.equal(layout.lines, 1, layout.title);
                assert.ok(layout.whole, `${layout.title} does not fit`);
                assert.deepEqual(layout.boxes, first.boxes, layout.title);
            }
            assert.deepEqual(problems, []);
        });
    }
}

// Every key event an on-screen key sends is the one that the real key makes:
// the same key, code, key code and keypress, in the same order.
test('each on-screen key sends the key events of its key', async () => {
    const cases = programs.flatMap(({ page: address }) =>
        touchKeysOf(address).map(({ name, code }) => [address, name, code]),
    );
    for (const [address, name, code] of cases) {
        const { page } = await web.openPage(chromium.browser, `${chromium.origin}/${address}`, {
            viewport: web.phoneUpright,
        });
        await web.waitForFirstFrame(page);
        await web.recordKeys(page);
        await page.press(code);
        const real = await web.keyLog(page, 0, (events) => events.some((e) => e.type === 'keyup'));
        await web.tapKey(page, name);
        const touched = await web.keyLog(page, real.length, (events) => events.some((e) => e.type === 'keyup'));
        assert.deepEqual(touched, real, `${address}: ${name}`);
        assert.ok(real.length >= 2, `${address}: ${name}`);
        await page.close();
    }
});

// Which on-screen keys repeat while a finger rests on them: only those where
// holding means "keep going". Any other acts once however long it is held,
// so that a finger resting on Hard drop does not drop piece after piece.
for (const { page: address } of programs.filter(({ page: address }) => touchKeysOf(address).length > 0)) {
    test(`${address}: held on-screen keys repeat only where holding means keep going`, async () => {
        const { page, problems } = await web.openPage(chromium.browser, `${chromium.origin}/${address}`, {
            viewport: web.phoneUpright,
        });
        await web.waitForFirstFrame(page);
        await web.recordKeys(page);
        for (const { name, code, repeats } of touchKeysOf(address)) {
            const from = (await web.keyLog(page)).length;
            await web.holdKey(page, name);
            // Held for over twice the delay before a key's first repeat.
            await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 600)));
            await web.liftFingers(page);
            const log = await web.keyLog(page, from, (events) => events.some((e) => e.type === 'keyup'));
            const downs = log.filter((e) => e.type === 'keydown' && e.code === code).map(({ repeat }) => repeat);
            if (repeats) {
                assert.ok(downs.length >= 2, `${name}: ${downs.length} key-downs`);
                assert.deepEqual(downs, [false, ...Array(downs.length - 1).fill(true)], name);
            } else {
                assert.deepEqual(downs, [false], name);
            }
        }
        assert.deepEqual(problems, []);
    });
}

// The service worker's constants in the installed folder `site`: the cache
// name, the files stored on a first visit, each program's own files, and the
// SHA-256 of each file.
function workerConstants(site) {
    const source = fs.readFileSync(path.join(site, 'sw.js'), 'utf8');
    const self = { location: 'http://127.0.0.1/sw.js', addEventListener: () => {} };
    const constants = vm.runInNewContext(`${source}\n({ cacheName, sharedFiles, programFiles, fileHashes });`, {
        self,
        URL,
    });
    return JSON.parse(JSON.stringify(constants));
}

// Waits until the page's service worker has stored what it stores at its
// installation and runs.
function workerReady(page) {
    return page.evaluate(async () => {
        await navigator.serviceWorker.ready;
    });
}

// Each cache of the site's origin by name: the files it holds, by their
// address relative to the page's folder ('./' for the folder itself), sorted,
// their bytes together, and which of them differ from `hashes` (SHA-256 by
// file, where the folder is index.html).
function storedFiles(page, hashes = {}) {
    return page.evaluate(async (wanted) => {
        const folder = new URL('./', window.location.href).href;
        const stored = {};
        for (const name of await caches.keys()) {
            const cache = await caches.open(name);
            const entry = { files: [], bytes: 0, changed: [] };
            for (const request of await cache.keys()) {
                const file = request.url === folder ? './' : request.url.slice(folder.length);
                const body = await (await cache.match(request)).arrayBuffer();
                const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', body));
                const hash = [...digest].map((byte) => byte.toString(16).padStart(2, '0')).join('');
                entry.files.push(file);
                entry.bytes += body.byteLength;
                if (hash !== wanted[file === './' ? 'index.html' : file]) {
                    entry.changed.push(file);
                }
            }
            entry.files.sort();
            stored[name] = entry;
        }
        return stored;
    }, hashes);
}

// The programs that the index says are not yet available offline, once it
// has said so of at least one.
async function notOffline(page) {
    await page.waitForFunction(() => [...document.querySelectorAll('.not-offline')].some((note) => !note.hidden));
    return page.evaluate(() =>
        [...document.querySelectorAll('.not-offline')].filter((note) => !note.hidden).map((note) => note.dataset.program),
    );
}

// The site served from a sub-folder, as many hosts do. A first visit of one
// program stores the shared files and that program only; with the host gone
// that program starts again and the index says which others do not; another
// program opened once is stored too.
test('a first visit stores the shared files and its program, at most 700 kB; each program opened works offline', async (t) => {
    const site = path.resolve(process.argv[2]);
    const worker = workerConstants(site);
    const server = await web.serveFolder(site, '/games/');
    // What the host sent since `from`, as a line for the test's output.
    const sent = (what, from) => {
        const answered = server.served().slice(from);
        const bytes = answered.reduce((sum, request) => sum + request.bytes, 0);
        const unchanged = answered.filter((request) => request.status === 304).length;
        t.diagnostic(`${what}: ${answered.length} requests (${unchanged} answered 304), ${bytes} bytes sent`);
        return answered.map((request) => path.basename(request.path));
    };
    try {
        const { page, problems } = await web.openPage(chromium.browser, `${server.site}stackdrop.html`);
        await web.waitForFirstFrame(page);
        await workerReady(page);
        assert.equal(await page.evaluate(async () => (await navigator.serviceWorker.ready).scope), server.site);
        const stored = await storedFiles(page, worker.fileHashes);
        assert.deepEqual(Object.keys(stored), [worker.cacheName]);
        const { files, bytes, changed } = stored[worker.cacheName];
        t.diagnostic(`stored after a first visit of stackdrop.html: ${files.length} files, ${bytes} bytes`);
        assert.deepEqual(files, ['./', ...worker.sharedFiles, ...worker.programFiles.stackdrop].sort());
        assert.ok(bytes <= 700000, `${bytes} bytes stored`);
        assert.deepEqual(changed, []);
        const others = [...worker.programFiles.wormtrail, ...worker.programFiles.tilepane];
        assert.deepEqual(
            sent('a first visit of stackdrop.html', 0).filter((file) => others.includes(file)),
            [],
        );
        assert.deepEqual(problems, []);

        server.setOffline(true);
        await page.goto(`${server.site}stackdrop.html`);
        await web.waitForFirstFrame(page);
        await web.waitForStatus(page, programs[0].title);
        await page.goto(server.site);
        assert.deepEqual(await notOffline(page), ['wormtrail', 'tilepane']);
        assert.ok(await page.evaluate(() => [...document.images].every((image) => image.naturalWidth === 800)));

        server.setOffline(false);
        const before = server.served().length;
        await page.goto(`${server.site}wormtrail.html`);
        await web.waitForFirstFrame(page);
        sent('wormtrail.html opened for the first time', before);
        server.setOffline(true);
        await page.goto(`${server.site}wormtrail.html`);
        await web.waitForFirstFrame(page);
        await web.waitForStatus(page, programs[1].title);
        await page.goto(server.site);
        assert.deepEqual(await notOffline(page), ['tilepane']);
    } finally {
        await server.close();
    }
});

// Writes the service worker of the installed folder `site` again, for files
// that have changed in it.
function writeWorker(site) {
    const { sharedFiles, programFiles } = workerConstants(site);
    execFileSync(process.env.TRIO_CMAKE, [
        `-DSITE=${site}`,
        `-DSHARED=${sharedFiles.join(';')}`,
        `-DPROGRAMS=${Object.keys(programFiles).join(';')}`,
        '-P',
        process.env.TRIO_SERVICE_WORKER,
    ]);
}

// The value of the custom property --build that the next build's style sheet sets.
function buildOf(page) {
    return page.evaluate(() => getComputedStyle(document.documentElement).getPropertyValue('--build'));
}

// A new build on the host while a page of the old one is open: a program
// that the old build has not stored comes whole from the host; once no page
// of the old build is open the new one takes over, with a cache of its own
// holding every program stored before (wormtrail, whose page is closed by
// then, too), each file the new build's.
test('a new build takes over with a cache of its own, keeps what was stored, and never mixes two builds', async () => {
    const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'trio-site-'));
    fs.cpSync(path.resolve(process.argv[2]), copy, { recursive: true });
    const server = await web.serveFolder(copy, '/games/');
    try {
        const old = workerConstants(copy);
        const { page: oldPage } = await web.openPage(chromium.browser, `${server.site}stackdrop.html`);
        await web.waitForFirstFrame(oldPage);
        await workerReady(oldPage);
        for (const address of ['wormtrail.html', 'stackdrop.html']) {
            await oldPage.goto(`${server.site}${address}`);
            await web.waitForFirstFrame(oldPage);
        }

        fs.appendFileSync(path.join(copy, 'page.css'), '\n:root { --build: next; }\n');
        fs.appendFileSync(path.join(copy, 'tilepane.js'), '\n// the next build\n');
        writeWorker(copy);
        const next = workerConstants(copy);
        assert.notEqual(next.cacheName, old.cacheName);

        const { page, problems } = await web.openPage(chromium.browser, `${server.site}tilepane.html`);
        await web.waitForFirstFrame(page);
        assert.equal(await buildOf(page), 'next');
        const oldFiles = (await storedFiles(page))[old.cacheName].files;
        assert.ok(!old.programFiles.tilepane.some((file) => oldFiles.includes(file)), oldFiles.join(' '));
        assert.deepEqual(problems, []);

        // The next build's worker waits for the old build's pages to close.
        await page.waitForFunction(async () => (await navigator.serviceWorker.getRegistration()).waiting !== null);
        await page.close();
        await oldPage.close();
        // A page outside the site's folder, which no worker of the site serves.
        const { page: outside } = await web.openPage(chromium.browser, `${server.origin}/`);
        await outside.waitForFunction(
            async (name) => (await caches.keys()).join() === name,
            next.cacheName,
        );
        await outside.close();

        const { page: newPage, problems: newProblems } = await web.openPage(chromium.browser, server.site);
        const stored = await storedFiles(newPage, next.fileHashes);
        const { files, changed } = stored[next.cacheName];
        assert.deepEqual(files, ['./', ...next.sharedFiles, ...Object.values(next.programFiles).flat()].sort());
        assert.deepEqual(changed, []);
        server.setOffline(true);
        await newPage.goto(`${server.site}stackdrop.html`);
        await web.waitForFirstFrame(newPage);
        assert.equal(await buildOf(newPage), 'next');
        assert.deepEqual(newProblems, []);
    } finally {
        await server.close();
        fs.rmSync(copy, { recursive: true, force: true });
    }
});

test('the cache name follows the contents of every file of the site, and the worker knows each file by its hash', () => {
    const site = path.resolve(process.argv[2]);
    const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'trio-site-'));
    try {
        fs.cpSync(site, copy, { recursive: true });
        const installed = workerConstants(site);
        for (const [file, hash] of Object.entries(installed.fileHashes)) {
            assert.equal(crypto.createHash('sha256').update(fs.readFileSync(path.join(site, file))).digest('hex'), hash);
        }
        assert.deepEqual(
            Object.keys(installed.fileHashes).sort(),
            [...installed.sharedFiles, ...Object.values(installed.programFiles).flat()].sort(),
        );
        writeWorker(copy);
        assert.equal(workerConstants(copy).cacheName, installed.cacheName);
        const seen = new Set([installed.cacheName]);
        for (const file of ['stackdrop.wasm', 'wormtrail.js', 'page.css', 'stackdrop-maskable-512.png']) {
            fs.appendFileSync(path.join(copy, file), ' ');
            writeWorker(copy);
            const { cacheName, fileHashes } = workerConstants(copy);
            assert.ok(!seen.has(cacheName), `${file} changed, the cache name did not`);
            assert.notEqual(fileHashes[file], installed.fileHashes[file]);
            seen.add(cacheName);
        }
    } finally {
        fs.rmSync(copy, { recursive: true, force: true });
    }
});
