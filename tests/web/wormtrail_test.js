// SPDX-License-Identifier: Zlib
// wormtrail in headless Chromium: the grid as on the desktop, the title in the
// status line, and an arrow key pressed in the browser that steers the snake,
// or on a phone an on-screen key or a swipe.
'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const web = require('./support');

const chromium = web.useSiteInChromium(process.argv[2]);

const columns = 40;
const rows = 30;
const cellPx = 20;

// Writes down in the page, frame by frame, each new cell of the head (the cell
// whose centre shows the head's colour) into window.heads. Running in the page,
// it sees every frame, and the program makes at most one step per frame. It
// also notes how many cells it had when the first key went down
// (window.keyAt), so that a turn is judged from when the page got the key,
// not from when the test sent it.
function recordHeads(page) {
    return page.evaluate(
        (cols, rowCount, cell) => {
            window.heads = [];
            window.keyAt = undefined;
            window.addEventListener(
                'keydown',
                () => {
                    window.keyAt ??= window.heads.length;
                },
                true,
            );
            const context = document.getElementById('canvas').getContext('2d');
            const record = () => {
                const data = context.getImageData(0, 0, 800, 600).data;
                for (let row = 0; row < rowCount; row++) {
                    for (let col = 0; col < cols; col++) {
                        const i = ((row * cell + cell / 2) * 800 + col * cell + cell / 2) * 4;
                        const last = window.heads[window.heads.length - 1];
                        const isHead = data[i] === 90 && data[i + 1] === 220 && data[i + 2] === 90;
                        if (isHead && (last === undefined || last.col !== col || last.row !== row)) {
                            window.heads.push({ col, row });
                        }
                    }
                }
                requestAnimationFrame(record);
            };
            requestAnimationFrame(record);
        },
        columns,
        rows,
        cellPx,
    );
}

// Waits until at least `count` head cells have been written down; returns them.
async function headsSoFar(page, count) {
    await page.waitForFunction((n) => window.heads.length >= n, count);
    return page.evaluate(() => window.heads);
}

// The steps between successive head cells, as { dx, dy } with wrapping undone.
function steps(heads) {
    const wrap = (d, size) => ((d + size + 1) % size) - 1;
    return heads.slice(1).map((head, i) => ({
        dx: wrap(head.col - heads[i].col, columns),
        dy: wrap(head.row - heads[i].row, rows),
    }));
}

test('every grid cell shows its background shade where nothing covers it', async () => {
    const { page, problems } = await web.openPage(chromium.browser, `${chromium.origin}/wormtrail.html`);
    await web.waitForFirstFrame(page);
    // A cell's top-left pixel is background even under the food or the snake,
    // which are drawn inset.
    const corners = [];
    for (let row = 0; row < rows; row++) {
        for (let col = 0; col < columns; col++) {
            corners.push([col * cellPx, row * cellPx]);
        }
    }
    const expected = corners.map(([x, y]) => ((x + y) / cellPx) % 2 === 0 ? [24, 24, 24] : [30, 30, 30]);
    assert.deepEqual(await web.canvasColours(page, corners), expected);
    assert.deepEqual(problems, []);
});

// The middle of the canvas, where a swipe starts.
function canvasMiddle(page) {
    return page.evaluate(() => {
        const { left, top, width, height } = document.getElementById('canvas').getBoundingClientRect();
        return { x: left + width / 2, y: top + height / 2, id: 1 };
    });
}

// A key pressed on a desktop, and on a phone the on-screen key tapped or a
// swipe on the canvas: each turns the snake alike. A swipe's finger is put
// down before (`ready`); the swipe is the finger moving 40 px and lifted.
const turnCases = [
    { how: 'Down pressed', viewport: undefined, act: (page) => page.press('ArrowDown') },
    { how: 'the on-screen Down tapped', viewport: web.phoneUpright, act: (page) => web.tapKey(page, 'Down') },
    {
        how: 'a swipe down the canvas',
        viewport: web.phoneSideways,
        ready: async (page) => page.touch('touchStart', [await canvasMiddle(page)]),
        act: async (page) => {
            const { x, y, id } = await canvasMiddle(page);
            await page.touch('touchMove', [{ x, y: y + 40, id }]);
            await page.touch('touchEnd', []);
        },
    },
];
for (const { how, viewport, ready, act } of turnCases) {
    test(`the snake moves right until ${how} turns it down`, async () => {
        const { page, problems } = await web.openPage(chromium.browser, `${chromium.origin}/wormtrail.html`, {
            viewport,
        });
        await web.waitForFirstFrame(page);
        await ready?.(page);
        await recordHeads(page);
        const right = { dx: 1, dy: 0 };
        const down = { dx: 0, dy: 1 };

        const before = await headsSoFar(page, 3);
        assert.deepEqual(steps(before), Array(before.length - 1).fill(right));

        await act(page);
        // A key that never comes fails once the snake has gone on 20 steps.
        const given = before.length + 20;
        await page.waitForFunction((n) => window.keyAt !== undefined || window.heads.length >= n, given);
        const keyAt = await page.evaluate(() => window.keyAt ?? -1);
        assert.ok(keyAt >= 0, `no key went down within 20 steps of ${how}`);
        const heads = await headsSoFar(page, keyAt + 3);
        assert.deepEqual(steps(heads.slice(0, keyAt)), Array(keyAt - 1).fill(right));
        // A step taken before the turn is handled still goes right; then it goes down.
        const after = steps(heads.slice(keyAt - 1));
        const turn = after.findIndex((step) => step.dy !== 0);
        assert.ok(turn === 0 || turn === 1, JSON.stringify(after));
        assert.deepEqual(after, [...Array(turn).fill(right), ...Array(after.length - turn).fill(down)]);

        const state = await web.pageState(page);
        assert.equal(state.status, state.title);
        assert.match(state.status, /^Wormtrail - Score: \d+$/);
        assert.deepEqual(problems, []);
    });
}
