// SPDX-License-Identifier: Zlib
// Runs one program on its page. The page shows what a desktop shows around the
// program's window: the window title as the page's title and as the status
// line above the canvas (the games' only status display), the lines that the
// program writes on standard output and standard error, and its end, after
// which it can be started again.
'use strict';

// The site works offline once visited (sw.js, which `cmake --install`
// writes) and can be installed as an app (site.webmanifest). Both are found
// beside the page, so the site can live in any folder of a host. Settles once
// the worker is registered, or registering it has failed.
function offerOfflineApp() {
    if (document.querySelector('link[rel="manifest"]') === null) {
        const manifest = document.createElement('link');
        manifest.rel = 'manifest';
        manifest.href = 'site.webmanifest';
        document.head.append(manifest);
    }
    // Service workers need a secure origin: https, or this machine.
    if (!('serviceWorker' in navigator)) {
        return Promise.resolve();
    }
    return navigator.serviceWorker.register('sw.js').catch((error) => {
        console.warn(`This site will not work offline: ${error}`);
    });
}

const offlineApp = offerOfflineApp();

// The programs whose files the active service worker has stored.
function storedPrograms(worker) {
    return new Promise((resolve) => {
        const channel = new MessageChannel();
        channel.port1.onmessage = (event) => resolve(event.data);
        worker.postMessage('stored programs', [channel.port2]);
    });
}

// On the index, the note under each program that would not start offline:
// the worker stores a program only once it is opened, so that a first visit
// downloads one program, not all of them. Where no worker is registered,
// every note shows.
async function markProgramsNotOffline() {
    const notes = document.querySelectorAll('.not-offline');
    if (notes.length === 0) {
        return;
    }
    await offlineApp;
    let stored = [];
    if ((await navigator.serviceWorker?.getRegistration()) !== undefined) {
        stored = await storedPrograms((await navigator.serviceWorker.ready).active);
    }
    for (const note of notes) {
        note.hidden = stored.includes(note.dataset.program);
    }
}

// Each time the index shows, also when it comes back from the browser's
// history after a program was opened, and when a first visit's worker takes
// over, having stored the site.
window.addEventListener('pageshow', markProgramsNotOffline);
navigator.serviceWorker?.addEventListener('controllerchange', markProgramsNotOffline);

// Keys that would scroll the page. SDL stops them while the program runs;
// this also covers the page before it starts and after it ends. Space on a
// button still presses it.
const scrollKeys = new Set(['ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown', ' ']);

// What a browser's KeyboardEvent says of each key that an on-screen key
// stands for, by its `code`: its `key`, legacy keyCode, and the character of
// the keypress that follows its key-down (none for keys that type nothing).
// KeyA to KeyZ are made by keyFacts.
const keyTable = {
    ArrowLeft: { key: 'ArrowLeft', keyCode: 37, charCode: 0 },
    ArrowUp: { key: 'ArrowUp', keyCode: 38, charCode: 0 },
    ArrowRight: { key: 'ArrowRight', keyCode: 39, charCode: 0 },
    ArrowDown: { key: 'ArrowDown', keyCode: 40, charCode: 0 },
    Enter: { key: 'Enter', keyCode: 13, charCode: 13 },
    Escape: { key: 'Escape', keyCode: 27, charCode: 0 },
    Space: { key: ' ', keyCode: 32, charCode: 32 },
};

function keyFacts(code) {
    const letter = /^Key([A-Z])$/.exec(code);
    if (letter !== null) {
        const key = letter[1].toLowerCase();
        return { key, keyCode: letter[1].charCodeAt(0), charCode: key.charCodeAt(0) };
    }
    return keyTable[code];
}

// A desktop's key repeat, for the on-screen keys where holding means "keep
// going" (the canvas's data-touch-repeat: stackdrop's Left, Right and Soft
// drop): the first repeat after repeatDelayMs, then one every
// repeatIntervalMs (30 a second). The other keys act once per touch, so a
// finger resting on Hard drop drops one piece, not all of them.
const repeatDelayMs = 250;
const repeatIntervalMs = 33;

// How far a finger moves on the canvas before its swipe counts as an arrow key.
const swipePx = 30;

// Sends the key-down of `code`, and its keypress if it types a character, or
// its key-up, as the keyboard would to the element that has the keyboard.
function sendKey(target, type, code, repeat) {
    const { key, keyCode, charCode } = keyFacts(code);
    const common = { key, code, repeat, location: 0, bubbles: true, cancelable: true };
    const notCancelled = target.dispatchEvent(new KeyboardEvent(type, { ...common, keyCode, which: keyCode }));
    // A key-down whose default action was cancelled makes no keypress.
    if (type === 'keydown' && charCode !== 0 && notCancelled) {
        const typed = { ...common, charCode, keyCode: charCode, which: charCode };
        target.dispatchEvent(new KeyboardEvent('keypress', typed));
    }
}

// The on-screen keys of a program page, for touch screens: made from the
// canvas's data-touch-keys, a comma-separated list of "code:face:what it does"
// (the face is the button's text, what it does its accessible name); held, the
// keys of data-touch-repeat repeat. Arrow keys form a pad, the others a
// column beside it. With data-swipe, a swipe on the canvas presses the arrow
// key of its direction. From the first touch on, or at once on a device whose
// main pointer is a finger, the page takes the touch layout (the root's class
// touch): the keys shown and all in the screen.
function makeTouchKeys(canvas) {
    const show = () => document.documentElement.classList.add('touch');
    if (matchMedia('(pointer: coarse)').matches) {
        show();
    } else {
        window.addEventListener('touchstart', show, { once: true, capture: true, passive: true });
    }
    const list = canvas.dataset.touchKeys;
    if (list === undefined) {
        return;
    }
    document.documentElement.classList.add('with-keys');
    const keys = document.createElement('div');
    keys.id = 'touch-keys';
    const pad = document.createElement('div');
    pad.className = 'pad';
    const actions = document.createElement('div');
    actions.className = 'actions';
    keys.append(pad, actions);
    for (const entry of list.split(',')) {
        const [code, face, ...what] = entry.trim().split(':');
        const button = document.createElement('button');
        button.type = 'button';
        button.dataset.code = code;
        button.textContent = face;
        button.setAttribute('aria-label', what.join(':'));
        (code.startsWith('Arrow') ? pad : actions).append(button);
    }
    document.getElementById('screen').after(keys);
    const repeating = new Set((canvas.dataset.touchRepeat ?? '').split(' '));

    // Each held key: the touches that hold it and its repeat timer, if it repeats.
    const held = new Map();
    const press = (code, touchId) => {
        const hold = held.get(code);
        if (hold !== undefined) {
            hold.touches.add(touchId);
            return;
        }
        sendKey(canvas, 'keydown', code, false);
        const next = { touches: new Set([touchId]), timer: 0 };
        const repeat = () => {
            sendKey(canvas, 'keydown', code, true);
            next.timer = setTimeout(repeat, repeatIntervalMs);
        };
        if (repeating.has(code)) {
            next.timer = setTimeout(repeat, repeatDelayMs);
        }
        held.set(code, next);
        keys.querySelector(`[data-code="${code}"]`).classList.add('held');
    };
    const release = (code, touchId) => {
        const hold = held.get(code);
        if (hold === undefined || !hold.touches.delete(touchId) || hold.touches.size > 0) {
            return;
        }
        clearTimeout(hold.timer);
        held.delete(code);
        keys.querySelector(`[data-code="${code}"]`).classList.remove('held');
        sendKey(canvas, 'keyup', code, false);
    };

    // Which key each finger on a button holds, by the touch's identifier.
    const fingers = new Map();
    keys.addEventListener('touchstart', (event) => {
        // No focus change, emulated mouse, click or double-tap zoom.
        event.preventDefault();
        for (const touch of event.changedTouches) {
            const button = touch.target.closest?.('button');
            if (button) {
                fingers.set(touch.identifier, button.dataset.code);
                press(button.dataset.code, touch.identifier);
            }
        }
    });
    const lift = (event) => {
        event.preventDefault();
        for (const touch of event.changedTouches) {
            const code = fingers.get(touch.identifier);
            fingers.delete(touch.identifier);
            if (code !== undefined) {
                release(code, touch.identifier);
            }
        }
    };
    keys.addEventListener('touchend', lift);
    keys.addEventListener('touchcancel', lift);
    // A button pressed otherwise (a mouse, a screen reader) is one key press.
    keys.addEventListener('click', (event) => {
        const button = event.target.closest('button');
        if (button) {
            press(button.dataset.code, 'click');
            release(button.dataset.code, 'click');
            canvas.focus();
        }
    });

    if (canvas.dataset.swipe !== undefined) {
        // Where each finger on the canvas was when it last pressed a key.
        const anchors = new Map();
        canvas.addEventListener('touchstart', (event) => {
            for (const touch of event.changedTouches) {
                anchors.set(touch.identifier, { x: touch.clientX, y: touch.clientY });
            }
        });
        canvas.addEventListener('touchmove', (event) => {
            event.preventDefault();
            for (const touch of event.changedTouches) {
                const anchor = anchors.get(touch.identifier);
                if (anchor === undefined) {
                    continue;
                }
                const dx = touch.clientX - anchor.x;
                const dy = touch.clientY - anchor.y;
                if (Math.max(Math.abs(dx), Math.abs(dy)) < swipePx) {
                    continue;
                }
                const across = Math.abs(dx) > Math.abs(dy);
                const code = across ? (dx > 0 ? 'ArrowRight' : 'ArrowLeft') : dy > 0 ? 'ArrowDown' : 'ArrowUp';
                sendKey(canvas, 'keydown', code, false);
                sendKey(canvas, 'keyup', code, false);
                anchors.set(touch.identifier, { x: touch.clientX, y: touch.clientY });
            }
        });
        const forget = (event) => {
            for (const touch of event.changedTouches) {
                anchors.delete(touch.identifier);
            }
        };
        canvas.addEventListener('touchend', forget);
        canvas.addEventListener('touchcancel', forget);
    }

    for (const element of [keys, canvas]) {
        element.addEventListener('contextmenu', (event) => event.preventDefault());
    }
}

function startProgram(createProgram, name) {
    const canvas = document.getElementById('canvas');
    const status = document.getElementById('status');
    const ended = document.getElementById('ended');
    const endText = document.getElementById('end-text');
    const restart = document.getElementById('restart');
    const output = document.getElementById('output');

    // SDL sets the window title as the document's title; the status line follows it.
    const showTitle = () => {
        status.textContent = document.title;
    };
    new MutationObserver(showTitle).observe(document.querySelector('title'), {
        childList: true,
        characterData: true,
        subtree: true,
    });

    window.addEventListener('keydown', (event) => {
        if (scrollKeys.has(event.key) && !(event.key === ' ' && event.target instanceof HTMLButtonElement)) {
            event.preventDefault();
        }
    });

    // Standard output and standard error: on the page, and in the console.
    const showLine = (line, consoleLog) => {
        output.hidden = false;
        output.textContent += line + '\n';
        consoleLog(line);
    };

    const showEnd = (text) => {
        endText.textContent = text;
        ended.hidden = false;
        restart.focus();
    };

    const run = () => {
        ended.hidden = true;
        output.hidden = true;
        output.textContent = '';
        document.title = name;
        canvas.focus();
        createProgram({
            canvas,
            // As SDL's own main does on the web: the page address's SDL_*
            // parameters are the program's environment, where SDL reads its hints.
            preRun: [
                (module) => {
                    for (const [key, value] of new URLSearchParams(window.location.search)) {
                        if (key.startsWith('SDL_')) {
                            module.ENV[key] = value;
                        }
                    }
                },
            ],
            print: (line) => showLine(line, console.log),
            printErr: (line) => showLine(line, console.error),
            onExit: (code) => {
                showEnd(code === 0 ? `${name} has ended.` : `${name} has ended with exit status ${code}.`);
            },
            onAbort: (reason) => {
                showEnd(`${name} has stopped: ${reason}`);
            },
        }).catch((error) => {
            // The code could not be loaded or started; onAbort has said so if it ran.
            if (ended.hidden) {
                showEnd(`${name} could not start: ${error}`);
            }
        });
    };

    makeTouchKeys(canvas);
    restart.addEventListener('click', run);
    run();
}
