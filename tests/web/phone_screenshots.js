// SPDX-License-Identifier: Zlib
// Takes the pictures of the games on a phone for the README and docs/web.md:
// each page on an emulated phone held upright (390x844 CSS pixels at two
// device pixels each, a touch screen and no mouse), played for a moment with
// real touches on its on-screen keys, then captured whole.
//
//   node tests/web/phone_screenshots.js SITE OUTDIR     (scripts/web --screenshots runs it)
//
// SITE is an installed web folder; OUTDIR receives <program>-phone.png. The
// games run on the browser's clock, so a new picture may differ from the last
// in a frame or two; the random seed is fixed, so the pieces and the food are
// the same every time.
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const web = require('./support');

const site = path.resolve(process.argv[2]);
const outDir = path.resolve(process.argv[3]);

const phone = { width: 390, height: 844, deviceScaleFactor: 2 };

// Web Crypto that gives the same bytes every time, so that each run plays the
// same game.
function fixedWebCrypto() {
    crypto.getRandomValues = (array) => {
        for (let i = 0; i < array.length; i++) {
            array[i] = (i * 37 + 11) & 0xff;
        }
        return array;
    };
}

// What a player does before each picture: on-screen keys tapped, by their
// accessible names, with the animation frames to wait after each.
const plays = [
    {
        program: 'stackdrop',
        taps: [
            ['Left', 2], ['Left', 2], ['Turn clockwise', 2], ['Hard drop', 4],
            ['Right', 2], ['Right', 2], ['Right', 2], ['Hard drop', 4],
            ['Turn counter-clockwise', 2], ['Left', 2], ['Left', 2], ['Left', 2], ['Left', 2], ['Hard drop', 40],
        ],
    },
    {
        program: 'wormtrail',
        taps: [['Up', 40], ['Left', 40], ['Down', 30]],
    },
];

async function takePicture(browser, origin, { program, taps }) {
    const page = await browser.newPage();
    await page.send('Emulation.setDeviceMetricsOverride', {
        ...phone,
        mobile: true,
        screenWidth: phone.width,
        screenHeight: phone.height,
    });
    await page.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
    await page.evaluateOnNewDocument(fixedWebCrypto);
    await page.goto(`${origin}/${program}.html`);
    await web.waitForFirstFrame(page);
    for (const [key, frames] of taps) {
        await web.tapKey(page, key);
        await web.nextFrames(page, frames);
    }
    const { data } = await page.send('Page.captureScreenshot', { format: 'png' });
    if (page.problems.length > 0) {
        throw new Error(`${program}: ${page.problems.join('\n')}`);
    }
    await page.close();
    const file = path.join(outDir, `${program}-phone.png`);
    fs.writeFileSync(file, Buffer.from(data, 'base64'));
    console.log(file);
}

async function main() {
    const server = await web.serveFolder(site);
    const browser = await web.startChromium();
    try {
        for (const play of plays) {
            await takePicture(browser, server.origin, play);
        }
    } finally {
        await browser.close();
        await server.close();
    }
}

main().catch((error) => {
    console.error(`phone_screenshots: ${error.message}`);
    process.exitCode = 1;
});
