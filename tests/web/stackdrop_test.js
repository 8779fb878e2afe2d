// SPDX-License-Identifier: Zlib
// stackdrop in headless Chromium: the well's floor and border as on the
// desktop, and key presses through the browser: Left shifts the falling piece,
// Space drops it and the status line follows the title up to game over, and R
// starts a new game. On a phone's touch screen the on-screen keys do the same,
// held shifts and soft drops repeating as held keys do, a held Hard drop not.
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

// The falling piece's cells moved by `dx` columns, and by as many rows as it
// has fallen meanwhile, at least `minFallen`.
function assertMoved(before, after, dx, minFallen = 0) {
    const fallen = after[0].row - before[0].row;
    assert.ok(fallen >= minFallen, `the piece moved ${fallen} rows, not ${minFallen} or more`);
    assert.deepEqual(
        after,
        before.map(({ col, row, colour }) => ({ col: col + dx, row: row + fallen, colour })),
    );
}

// The leftmost column of the falling piece's cells.
const leftmost = (cells) => Math.min(...cells.map(({ col }) => col));

// A key pressed, and an on-screen key tapped on a phone, shift it alike.
const shiftCases = [
    { how: 'Left pressed', viewport: undefined, act: (page) => page.press('ArrowLeft'), dx: -1 },
    { how: 'the on-screen Left tapped', viewport: web.phoneUpright, act: (page) => web.tapKey(page, 'Left'), dx: -1 },
    { how: 'the on-screen Right tapped', viewport: web.phoneSideways, act: (page) => web.tapKey(page, 'Right'), dx: 1 },
];
for (const { how, viewport, act, dx } of shiftCases) {
    test(`${how} shifts the falling piece one column`, async () => {
        const { page, problems } = await web.openPage(chromium.browser, `${chromium.origin}/stackdrop.html`, {
            viewport,
        });
        await web.waitForFirstFrame(page);
        const before = await wholeFallingPiece(page);

        await act(page);
        await web.nextFrames(page);
        // Gravity may have moved it down in the meantime.
        assertMoved(before, await coveredCells(page), dx);
        assert.deepEqual(problems, []);
    });
}

// The key-downs of `code` among the key events `log`.
const keyDowns = (log, code) => log.filter((e) => e.type === 'keydown' && e.code === code);

// Held on-screen keys repeat as held keys do: one finger holding Left slides
// the piece to the wall, a second one holding Down soft-drops it meanwhile,
// and lifting a finger lets go of its own key only.
test('two fingers holding on-screen keys both act, repeating, and each lets go of its own key', async () => {
    const { page, problems } = await web.openPage(chromium.browser, `${chromium.origin}/stackdrop.html`, {
        viewport: web.phoneUpright,
    });
    await web.waitForFirstFrame(page);
    const start = await wholeFallingPiece(page);
    assert.ok(leftmost(start) >= 3, 'the piece starts three columns or more from the wall');
    await web.recordKeys(page);

    // A press, then repeats, each of which shifts the piece.
    const left = await web.holdKey(page, 'Left', 1);
    let log = await web.keyLog(page, 0, (events) => events.filter((e) => e.code === 'ArrowLeft').length >= 3);
    assert.deepEqual(keyDowns(log, 'ArrowLeft').slice(0, 3).map(({ repeat }) => repeat), [false, true, true]);
    await web.nextFrames(page);
    const slid = await coveredCells(page);
    assertMoved(start, slid, leftmost(slid) - leftmost(start));
    assert.ok(leftmost(start) - leftmost(slid) >= 3, `the piece slid ${leftmost(start) - leftmost(slid)} columns`);

    let from = (await web.keyLog(page)).length;
    const down = await web.holdKey(page, 'Soft drop', 2, [left]);
    log = await web.keyLog(page, from, (events) => events.filter((e) => e.code === 'ArrowDown').length >= 6);
    assert.equal(keyDowns(log, 'ArrowDown')[0].repeat, false);
    await web.nextFrames(page);
    const dropped = await coveredCells(page);
    assertMoved(slid, dropped, leftmost(dropped) - leftmost(slid), 6);

    from = (await web.keyLog(page)).length;
    await web.liftFingers(page, [down]);
    log = await web.keyLog(page, from, (events) => events.filter((e) => e.code === 'ArrowLeft').length >= 3);
    const up = log.findIndex((e) => e.type === 'keyup');
    assert.deepEqual(log.filter((e) => e.type === 'keyup').map(({ code }) => code), ['ArrowDown']);
    assert.deepEqual(keyDowns(log.slice(up), 'ArrowDown'), []);
    assert.ok(keyDowns(log, 'ArrowLeft').every(({ repeat }) => repeat), 'Left is still held');

    from = (await web.keyLog(page)).length;
    await web.liftFingers(page);
    log = await web.keyLog(page, from, (events) => events.some((e) => e.type === 'keyup'));
    await web.nextFrames(page, 20);
    log = await web.keyLog(page, from + log.findIndex((e) => e.type === 'keyup'));
    assert.deepEqual(log.map(({ type, code }) => [type, code]), [['keyup', 'ArrowLeft']]);
    assert.deepEqual(problems, []);
});

// On a phone: a finger resting on Hard drop for a second drops one piece,
// where a repeating key would drop piece after piece to game over. Tapped
// again and again it ends the game, and New game starts a new one.
test('a finger resting on the on-screen Hard drop drops one piece; taps end the game and New game starts anew', async () => {
    const { page, problems } = await web.openPage(chromium.browser, `${chromium.origin}/stackdrop.html`, {
        viewport: web.phoneSideways,
    });
    await web.waitForStatus(page, startTitle);
    const piece = await wholeFallingPiece(page);
    await web.holdKey(page, 'Hard drop');
    await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 1000)));
    await web.liftFingers(page);
    await web.nextFrames(page);
    // The next piece falls in the top rows; the dropped one lies on the floor.
    const below = (await coveredCells(page)).filter(({ row }) => row >= 10);
    assert.equal(below.length, 4);
    assert.ok(below.every(({ colour }) => colour === piece[0].colour));
    assert.equal((await web.pageState(page)).status, startTitle);

    let state = await web.pageState(page);
    for (let taps = 0; taps < 40 && !state.status.includes('Game Over'); taps++) {
        await web.tapKey(page, 'Hard drop');
        await web.nextFrames(page);
        state = await web.pageState(page);
    }
    assert.equal(state.status, 'Stackdrop - Score: 0 - Game Over (R to restart)');

    await web.tapKey(page, 'New game');
    await web.waitForStatus(page, startTitle);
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
