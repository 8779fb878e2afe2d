// SPDX-License-Identifier: Zlib
// What every page does around its program, in headless Chromium: the index,
// the start of each program (focus, title, status line, no console error), its
// end by Escape and a new start from the page, the start-up failures shown on
// the page, and the canvas on a small window.
'use strict';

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
