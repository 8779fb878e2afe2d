// SPDX-License-Identifier: Zlib
// Sizes of the web programs and their frames in headless Chromium.
//
//   node bench/web_frames.js SITE SECONDS PROGRAM...     (bench/web.sh runs it)
//
// SITE is an installed web folder (cmake --install build-web --prefix SITE);
// the PROGRAMs are those of the top-level CMakeLists.txt.
// For each program: the bytes of its .wasm and .js, raw and gzipped (level 9,
// as a web host would send them). Then, twice, with the program running on its
// page for SECONDS (bench/web.sh: 10 unless given): the animation frames per
// second that the browser gave it, and the time that each frame took in the
// program (its animation-frame callback: events, update, drawing and the copy
// to the canvas) as median and 95th percentile. First at the display's rate (60 Hz
// headless), then with Chromium's frame-rate limit off, which shows how fast
// frames can follow each other.
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const web = require('../tests/web/support');

const site = path.resolve(process.argv[2]);
const seconds = Number(process.argv[3]);
const programs = process.argv.slice(4);

function bytes(file) {
    const data = fs.readFileSync(path.join(site, file));
    return { raw: data.length, gzip: zlib.gzipSync(data, { level: 9 }).length };
}

// Times every animation-frame callback of the page; the program's frame loop
// is the only one.
function timeAnimationFrames() {
    window.frameMs = [];
    const request = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (callback) =>
        request((time) => {
            const start = performance.now();
            callback(time);
            window.frameMs.push(performance.now() - start);
        });
}

function percentile(sorted, p) {
    return sorted[Math.min(sorted.length - 1, Math.floor((sorted.length * p) / 100))];
}

async function measure(origin, browser, program) {
    const { page } = await web.openPage(browser, `${origin}/${program}.html`, { beforeLoad: timeAnimationFrames });
    await web.waitForFirstFrame(page);
    await page.evaluate(() => {
        window.frameMs = [];
    });
    await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
    const frameMs = (await page.evaluate(() => window.frameMs)).sort((a, b) => a - b);
    await page.close();
    return `${(frameMs.length / seconds).toFixed(0)} | ${percentile(frameMs, 50).toFixed(1)} | ${percentile(frameMs, 95).toFixed(1)}`;
}

async function main() {
    const kB = (n) => `${(n / 1000).toFixed(0)} kB`;
    console.log('| program | .wasm (gzipped) | .js (gzipped) | together (gzipped) |');
    console.log('|---|---|---|---|');
    for (const program of programs) {
        const wasm = bytes(`${program}.wasm`);
        const js = bytes(`${program}.js`);
        console.log(
            `| ${program} | ${kB(wasm.raw)} (${kB(wasm.gzip)}) | ${kB(js.raw)} (${kB(js.gzip)}) | ` +
                `${kB(wasm.raw + js.raw)} (${kB(wasm.gzip + js.gzip)}) |`,
        );
    }

    const server = await web.serveFolder(site);
    const passes = [
        ['at the display rate', []],
        ['frame-rate limit off', ['--disable-frame-rate-limit', '--disable-gpu-vsync']],
    ];
    console.log('\n| program | Chromium | frames/s | ms/frame median | ms/frame p95 |');
    console.log('|---|---|---|---|---|');
    try {
        for (const [label, args] of passes) {
            const browser = await web.startChromium(args);
            try {
                for (const program of programs) {
                    console.log(`| ${program} | ${label} | ${await measure(server.origin, browser, program)} |`);
                }
            } finally {
                await browser.close();
            }
        }
    } finally {
        await server.close();
    }
}

main().catch((error) => {
    console.error(error);
    process.exit(1);
});
