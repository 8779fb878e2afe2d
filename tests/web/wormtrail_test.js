// wormtrail in headless Chromium: the grid as on the desktop, the title in the
// status line, and an arrow key pressed in the browser that steers the snake.
'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const web = require('./support');

const chromium = web.useSiteInChromium(process.argv[2]);

const columns = 40;
const rows = 30;
const cellPx = 20;

// The cell whose centre shows the head's colour, or null.
function findHead(page) {
    return page.evaluate(
        (cols, rowCount, cell) => {
            const data = document.getElementById('canvas').getContext('2d').getImageData(0, 0, 800, 600).data;
            for (let row = 0; row < rowCount; row++) {
                for (let col = 0; col < cols; col++) {
                    const i = ((row * cell + cell / 2) * 800 + col * cell + cell / 2) * 4;
                    if (data[i] === 90 && data[i + 1] === 220 && data[i + 2] === 90) {
                        return { col, row };
                    }
                }
            }
            return null;
        },
        columns,
        rows,
        cellPx,
    );
}

// Waits for the head to leave `from` and returns where it went. The program
// makes at most one step per frame, and this looks at every frame; a step is
// due every 140 ms or less, many frames fewer than the limit.
async function nextHead(page, from) {
    for (let frame = 0; frame < 1000; frame++) {
        await web.nextFrames(page, 1);
        const head = await findHead(page);
        if (head !== null && (head.col !== from.col || head.row !== from.row)) {
            return head;
        }
    }
    assert.fail(`the head stayed at ${JSON.stringify(from)} for 1000 frames`);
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

test('the snake moves right until an arrow key pressed in the browser turns it down', async () => {
    const { page, problems } = await web.openPage(chromium.browser, `${chromium.origin}/wormtrail.html`);
    await web.waitForStatus(page, 'Wormtrail - Score: 0');

    const start = await findHead(page);
    assert.notEqual(start, null);
    const moved = await nextHead(page, start);
    assert.deepEqual(moved, { col: (start.col + 1) % columns, row: start.row });

    // The key takes effect at the next step; a step already under way when
    // it arrives may still go right.
    await page.keyboard.press('ArrowDown');
    let head = await nextHead(page, moved);
    if (head.row === moved.row) {
        head = await nextHead(page, head);
    }
    assert.equal(head.row, (moved.row + 1) % rows);
    const after = await nextHead(page, head);
    assert.deepEqual(after, { col: head.col, row: (head.row + 1) % rows });

    const state = await web.pageState(page);
    assert.equal(state.status, state.title);
    assert.match(state.status, /^Wormtrail - Score: \d+$/);
    assert.deepEqual(problems, []);
});
