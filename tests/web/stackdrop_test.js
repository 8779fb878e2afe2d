// SPDX-License-Identifier: Zlib
// stackdrop in headless Chromium: the well's floor and border as on the
// desktop, and key presses through the browser: Left shifts the falling piece,
// Space drops it and the status line follows the title up to game over, and R
// starts a new game.
'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const web = require('./support');

const chromium = web.useSiteInChromium(process.argv[2]);

const wellLeftPx = 250;
const cellPx = 30;
const startTitle = 'Stackdrop - Score: 0 - Lines: 0 - Level: 0';

function floorShade(col, row) {
    return (col + row) % 2 === 0 ? 22 : 30;
}

// The well cells covered by a locked cell or the falling piece: their squares
// start one pixel into the cell, where the floor shows otherwise (the ghost's
// squares start further in). Sorted by row, then column.
async function coveredCells(page) {
    const cells = [];
    for (let row = 0; row < 20; row++) {
        for (let col = 0; col < 10; col++) {
            cells.push({ col, row });
        }
    }
    const colours = await web.canvasColours(
        page,
        cells.map(({ col, row }) => [wellLeftPx + col * cellPx + 1, row * cellPx + 1]),
    );
    return cells
        .map((cell, i) => ({ ...cell, colour: colours[i].join() }))
        .filter(({ col, row, colour }) => colour !== [floorShade(col, row), floorShade(col, row), floorShade(col, row)].join());
}

// Waits until the falling piece, the only covered cells of a fresh game, has
// all four cells inside the well (it enters with one row above it).
async function wholeFallingPiece(page) {
    for (let frame = 0; frame < 1000; frame++) {
        const cells = await coveredCells(page);
        if (cells.length === 4) {
            return cells;
        }
        await web.nextFrames(page, 1);
    }
    assert.fail('the falling piece did not come down into the well in 1000 frames');
}

test('the floor, the border and the background are the desktop picture', async () => {
    const { page, problems } = await web.openPage(chromium.browser, `${chromium.origin}/stackdrop.html`);
    await web.waitForFirstFrame(page);

    // Each cell's top-left pixel shows the floor, whatever lies in the cell.
    const points = [];
    const expected = [];
    for (let row = 0; row < 20; row++) {
        for (let col = 0; col < 10; col++) {
            points.push([wellLeftPx + col * cellPx, row * cellPx]);
            expected.push(Array(3).fill(floorShade(col, row)));
        }
    }
    for (const x of [248, 249, 550, 551]) {
        for (const y of [0, 300, 599]) {
            points.push([x, y]);
            expected.push([90, 90, 90]);
        }
    }
    for (const [x, y] of [[0, 0], [247, 300], [552, 300], [620, 300], [799, 599]]) {
        points.push([x, y]);
        expected.push([16, 16, 16]);
    }
    assert.deepEqual(await web.canvasColours(page, points), expected);
    assert.deepEqual(problems, []);
});

test('Left shifts the falling piece one column', async () => {
    const { page, problems } = await web.openPage(chromium.browser, `${chromium.origin}/stackdrop.html`);
    await web.waitForFirstFrame(page);
    const before = await wholeFallingPiece(page);

    await page.press('ArrowLeft');
    await web.nextFrames(page);
    const after = await coveredCells(page);

    // Gravity may have moved it down in the meantime.
    const fallen = after[0].row - before[0].row;
    assert.ok(fallen >= 0, `the piece moved ${fallen} rows`);
    assert.deepEqual(
        after,
        before.map(({ col, row, colour }) => ({ col: col - 1, row: row + fallen, colour })),
    );
    assert.deepEqual(problems, []);
});

test('Space drops the piece, the status line follows the title to game over, and R starts anew', async () => {
    const { page, problems } = await web.openPage(chromium.browser, `${chromium.origin}/stackdrop.html`);
    await web.waitForStatus(page, startTitle);
    const piece = await wholeFallingPiece(page);

    await page.press('Space');
    await web.nextFrames(page);
    // The piece lies on the floor now, in its colour; the next one is at the top.
    const landed = (await coveredCells(page)).filter(({ row }) => row >= 18);
    assert.equal(landed.length, 4);
    assert.ok(landed.every(({ colour }) => colour === piece[0].colour));
    let state = await web.pageState(page);
    assert.equal(state.status, startTitle);
    assert.equal(state.title, startTitle);

    // Every piece is dropped in the middle columns, so the stack reaches the
    // top without clearing a row; one more press each time until it does.
    for (let drops = 1; drops < 40 && !state.status.includes('Game Over'); drops++) {
        await page.press('Space');
        await web.nextFrames(page);
        state = await web.pageState(page);
    }
    assert.equal(state.status, 'Stackdrop - Score: 0 - Game Over (R to restart)');
    assert.equal(state.title, state.status);

    await page.press('KeyR');
    await web.waitForStatus(page, startTitle);
    assert.ok((await coveredCells(page)).every(({ row }) => row < 2), 'the well is empty but for the new piece');
    assert.equal((await web.pageState(page)).title, startTitle);
    assert.deepEqual(problems, []);
});
