// Draws an icon of trio_draw_icon (packaging/icon.cmake), an SVG picture made
// only of filled rectangles, as a square PNG picture of a given size, for the
// web manifest: browsers want PNG icons of fixed sizes there. Each pixel takes
// the colour of the last rectangle that covers its centre.
//
//   node icon_png.js icon.svg icon.png SIZE
'use strict';

const fs = require('node:fs');
const zlib = require('node:zlib');

const [input, output, sizeText] = process.argv.slice(2);
const sizePx = Number(sizeText);
const svg = fs.readFileSync(input, 'utf8');
const viewBox = /viewBox="0 0 (\d+) (\d+)"/.exec(svg);
if (viewBox === null || !(sizePx > 0)) {
    console.error('usage: node icon_png.js icon.svg icon.png SIZE (an icon of trio_draw_icon)');
    process.exit(2);
}
const [svgWidth, svgHeight] = [Number(viewBox[1]), Number(viewBox[2])];
const rectPattern = /<rect x="(\d+)" y="(\d+)" width="(\d+)" height="(\d+)" fill="#([0-9a-fA-F]{6})"\/>/g;
const rects = [...svg.matchAll(rectPattern)].map(
    (m) => ({ x: +m[1], y: +m[2], w: +m[3], h: +m[4], rgb: [0, 2, 4].map((i) => parseInt(m[5].slice(i, i + 2), 16)) }),
);

// Rows of RGB pixels, each after the filter byte 0 (none).
const rowBytes = 1 + 3 * sizePx;
const pixels = Buffer.alloc(rowBytes * sizePx);
for (let py = 0; py < sizePx; py++) {
    for (let px = 0; px < sizePx; px++) {
        const x = ((px + 0.5) * svgWidth) / sizePx;
        const y = ((py + 0.5) * svgHeight) / sizePx;
        for (const rect of rects) {
            if (x >= rect.x && x < rect.x + rect.w && y >= rect.y && y < rect.y + rect.h) {
                pixels.set(rect.rgb, py * rowBytes + 1 + 3 * px);
            }
        }
    }
}

const crcTable = Array.from({ length: 256 }, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; k++) {
        c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    }
    return c >>> 0;
});

function crc32(bytes) {
    let c = 0xffffffff;
    for (const byte of bytes) {
        c = crcTable[(c ^ byte) & 0xff] ^ (c >>> 8);
    }
    return (c ^ 0xffffffff) >>> 0;
}

function chunk(type, data) {
    const head = Buffer.alloc(8);
    head.writeUInt32BE(data.length, 0);
    head.write(type, 4, 'ascii');
    const crc = Buffer.alloc(4);
    crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
    return Buffer.concat([head, data, crc]);
}

// Width, height, 8 bits a channel, colour type 2 (RGB), no interlacing.
const header = Buffer.alloc(13);
header.writeUInt32BE(sizePx, 0);
header.writeUInt32BE(sizePx, 4);
header.set([8, 2, 0, 0, 0], 8);
const signature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
fs.writeFileSync(
    output,
    Buffer.concat([
        signature,
        chunk('IHDR', header),
        chunk('IDAT', zlib.deflateSync(pixels, { level: 9 })),
        chunk('IEND', Buffer.alloc(0)),
    ]),
);
