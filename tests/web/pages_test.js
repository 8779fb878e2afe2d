// SPDX-License-Identifier: Zlib
// What every page does around its program, in headless Chromium: the index,
// the manifest and its icons, the start of each program (focus, title, status
// line, no console error), its end by Escape and a new start from the page,
// the start-up failures shown on the page, and the canvas on a small window.
'use strict';

const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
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

test('the manifest names the site, a shortcut to each program, and icons that are PNGs of their sizes', async () => {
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
    const icons = [...manifest.icons, ...manifest.shortcuts.flatMap(({ icons: own }) => own)];
    assert.equal(icons.length, 2 + programs.length);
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

// The on-screen keys of each page, by their accessible names.
const touchKeyNames = {
    'stackdrop.html': [
        'Turn clockwise',
        'Left',
        'Soft drop',
        'Right',
        'Turn counter-clockwise',
        'Hard drop',
        'New game',
    ],
    'wormtrail.html': ['Up', 'Left', 'Down', 'Right', 'New game'],
    'tilepane.html': [],
};

// Where the canvas and the shown on-screen keys are, and what keeps a finger
// from scrolling, zooming or selecting.
function touchLayout(page) {
    return page.evaluate(() => {
        const rect = (element) => {
            const { left, top, right, bottom, width, height } = element.getBoundingClientRect();
            return { left, top, right, bottom, width, height };
        };
        const buttons = [...document.querySelectorAll('#touch-keys button')].filter((b) => b.offsetParent !== null);
        const root = getComputedStyle(document.documentElement);
        return {
            canvas: rect(document.getElementById('canvas')),
            keys: buttons.map((button) => ({
                name: button.getAttribute('aria-label'),
                box: rect(button),
                touchAction: getComputedStyle(button).touchAction,
            })),
            canvasTouchAction: getComputedStyle(document.getElementById('canvas')).touchAction,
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

// Each page on a phone upright and sideways, and on a desktop, where a
// keyboard plays and no on-screen key is shown.
const screens = [
    { what: 'a phone upright', viewport: web.phoneUpright },
    { what: 'a phone sideways', viewport: web.phoneSideways },
    { what: 'a desktop', viewport: { width: 1024, height: 768 } },
];
for (const program of programs) {
    for (const { what, viewport } of screens) {
        const shown = viewport.mobile ? touchKeyNames[program.page] : [];
        const title = `${program.name} on ${what}: ${shown.length} on-screen keys, in the screen with the canvas`;
        test(title, async () => {
            const { page, problems } = await web.openPage(chromium.browser, `${chromium.origin}/${program.page}`, {
                viewport,
            });
            await web.waitForFirstFrame(page);
            const layout = await touchLayout(page);
            assert.deepEqual(layout.keys.map(({ name }) => name), shown);
            assert.ok(inside(layout.canvas, layout.viewport), JSON.stringify(layout.canvas));
            const ratio = layout.canvas.width / layout.canvas.height;
            assert.ok(Math.abs(ratio - 4 / 3) < 0.01, JSON.stringify(layout.canvas));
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

// Every key event an on-screen key sends is the one that the real key makes:
// the same key, code, key code and keypress, in the same order.
test('each on-screen key sends the key events of its key', async () => {
    const cases = [
        ['stackdrop.html', 'Turn clockwise', 'ArrowUp'],
        ['stackdrop.html', 'Turn counter-clockwise', 'KeyZ'],
        ['stackdrop.html', 'Hard drop', 'Space'],
        ['stackdrop.html', 'New game', 'Enter'],
        ['wormtrail.html', 'Left', 'ArrowLeft'],
        ['wormtrail.html', 'Right', 'ArrowRight'],
    ];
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

// The site served from a sub-folder, as many hosts do; after one visit of one
// page every page works with the host gone, from the cache that its service
// worker names.
test('after one visit the index and every program start with the network gone, from a sub-folder', async () => {
    const server = await web.serveFolder(path.resolve(process.argv[2]), '/games/');
    try {
        const { page, problems } = await web.openPage(chromium.browser, `${server.site}stackdrop.html`);
        await web.waitForFirstFrame(page);
        const cacheNames = await page.evaluate(async () => {
            const registration = await navigator.serviceWorker.ready;
            return { scope: registration.scope, caches: await caches.keys() };
        });
        assert.equal(cacheNames.scope, server.site);
        assert.deepEqual(cacheNames.caches, [`sdl-trio-${siteVersion(process.argv[2])}`]);
        assert.deepEqual(problems, []);

        server.setOffline(true);
        for (const program of programs) {
            await page.goto(`${server.site}${program.page}`);
            await web.waitForFirstFrame(page);
            await web.waitForStatus(page, program.title);
        }
        await page.goto(server.site);
        assert.equal(await page.evaluate(() => document.images.length), programs.length);
        assert.ok(await page.evaluate(() => [...document.images].every((image) => image.naturalWidth === 800)));
    } finally {
        await server.close();
    }
});

// The cache name that the installed service worker in `site` uses.
function siteVersion(site) {
    return /const cacheName = 'sdl-trio-([0-9a-f]+)';/.exec(fs.readFileSync(path.join(site, 'sw.js'), 'utf8'))[1];
}

// The list of files that the installed service worker in `site` caches.
function siteFiles(site) {
    const list = /const files = \[(.*)\];/.exec(fs.readFileSync(path.join(site, 'sw.js'), 'utf8'))[1];
    return list.split(', ').map((quoted) => quoted.slice(1, -1)).filter((file) => file !== './');
}

test('the cache name follows the contents of every file of the site', () => {
    const site = path.resolve(process.argv[2]);
    const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'trio-site-'));
    try {
        fs.cpSync(site, copy, { recursive: true });
        const files = siteFiles(site);
        assert.ok(files.includes('stackdrop.wasm') && files.includes('page.js') && files.includes('index.html'));
        const writeWorker = () =>
            execFileSync(process.env.TRIO_CMAKE, [
                `-DSITE=${copy}`,
                `-DFILES=${files.join(';')}`,
                '-P',
                process.env.TRIO_SERVICE_WORKER,
            ]);
        writeWorker();
        assert.equal(siteVersion(copy), siteVersion(site));
        const seen = new Set([siteVersion(site)]);
        for (const file of ['stackdrop.wasm', 'wormtrail.js', 'page.css']) {
            fs.appendFileSync(path.join(copy, file), ' ');
            writeWorker();
            assert.ok(!seen.has(siteVersion(copy)), `${file} changed, the cache name did not`);
            seen.add(siteVersion(copy));
            assert.deepEqual(siteFiles(copy), files);
        }
    } finally {
        fs.rmSync(copy, { recursive: true, force: true });
    }
});
