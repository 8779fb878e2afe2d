// SPDX-License-Identifier: Zlib
// tilepane in headless Chromium: the board, pixel for pixel as on the desktop,
// and keys other than Escape, which change nothing.
'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const web = require('./support');

const chromium = web.useSiteInChromium(process.argv[2]);

// Compares the whole canvas with the board: 50-pixel squares, light grey (240)
// where column + row is even, dark grey (110) where it is odd, all opaque.
function boardMismatches(page) {
    return page.evaluate(() => {
        const canvas = document.getElementById('canvas');
        const data = canvas.getContext('2d').getImageData(0, 0, 800, 600).data;
        let count = 0;
        let first = null;
        for (let y = 0; y < 600; y++) {
            for (let x = 0; x < 800; x++) {
                const shade = (Math.floor(x / 50) + Math.floor(y / 50)) % 2 === 0 ? 240 : 110;
                const i = (y * 800 + x) * 4;
                const pixel = [data[i], data[i + 1], data[i + 2], data[i + 3]];
                if (pixel.join() !== [shade, shade, shade, 255].join()) {
                    count++;
                    first ??= { x, y, pixel };
                }
            }
        }
        return { count, first };
    });
}

test('the canvas shows the whole board exactly, before and after keys that are not Escape', async () => {
    const { page, problems } = await web.openPage(chromium.browser, `${chromium.origin}/tilepane.html`);
    await web.waitForFirstFrame(page);
    assert.deepEqual(await boardMismatches(page), { count: 0, first: null });

    for (const key of ['ArrowLeft', 'ArrowDown', 'Space', 'Enter', 'KeyR', 'KeyZ']) {
        await page.press(key);
    }
    await web.nextFrames(page);
    assert.deepEqual(await boardMismatches(page), { count: 0, first: null });

    const state = await web.pageState(page);
    assert.equal(state.title, 'Tilepane');
    assert.equal(state.status, 'Tilepane');
    assert.equal(state.ended, false);
    assert.deepEqual(problems, []);
});
