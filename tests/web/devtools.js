// SPDX-License-Identifier: Zlib
// A small client of Chromium's DevTools protocol, for the browser tests and
// the web bench: it starts headless Chromium with --remote-debugging-pipe
// (commands go to its fd 3, answers and events come from its fd 4, each a JSON
// text ended by a NUL byte), opens pages, loads them, runs script in them,
// presses keys, touches the screen and stops the browser. It exists so that
// the tests need only Debian's nodejs and chromium packages: no npm and no
// package registry.
//
// It is not a general client: one flattened session per page, no frames,
// mouse, screenshots or network interception.
'use strict';

const { spawn } = require('node:child_process');
const EventEmitter = require('node:events');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

// How long a command, a page load or a wait in the page may take before it
// fails; a page that never gets there fails its test instead of hanging it.
const timeoutMs = 30000;

// How long Chromium gets to quit after Browser.close before it is killed.
const closeMs = 5000;

// What Input.dispatchKeyEvent needs for each key that the tests press, by its
// `code`: the key's value, the Windows virtual-key code and the text it types.
// KeyA to KeyZ are made by keyEvent.
const keys = {
    ArrowLeft: { key: 'ArrowLeft', keyCode: 37 },
    ArrowUp: { key: 'ArrowUp', keyCode: 38 },
    ArrowRight: { key: 'ArrowRight', keyCode: 39 },
    ArrowDown: { key: 'ArrowDown', keyCode: 40 },
    Enter: { key: 'Enter', keyCode: 13, text: '\r' },
    Escape: { key: 'Escape', keyCode: 27 },
    Space: { key: ' ', keyCode: 32, text: ' ' },
};

function keyEvent(code) {
    const letter = /^Key([A-Z])$/.exec(code);
    const known = letter
        ? { key: letter[1].toLowerCase(), keyCode: letter[1].charCodeAt(0), text: letter[1].toLowerCase() }
        : keys[code];
    if (known === undefined) {
        throw new Error(`no key with the code ${code}`);
    }
    const event = { code, key: known.key, windowsVirtualKeyCode: known.keyCode };
    return known.text === undefined ? event : { ...event, text: known.text, unmodifiedText: known.text };
}

// Settles as `promise` does, or rejects after timeoutMs saying what did not come.
function withTimeout(promise, what) {
    let timer;
    const late = new Promise((resolve, reject) => {
        timer = setTimeout(() => reject(new Error(`${what}: nothing after ${timeoutMs} ms`)), timeoutMs);
    });
    return Promise.race([promise, late]).finally(() => clearTimeout(timer));
}

// The source of a call of the function `fn` with `args`, which must be JSON.
function callSource(fn, args) {
    return `(${fn})(${args.map((arg) => JSON.stringify(arg)).join(', ')})`;
}

// One page target. `problems` collects, as lines of text, every sign of trouble
// in it: console errors, uncaught exceptions, failed requests and HTTP errors.
// The page emits the protocol's events of its session under their names.
class Page extends EventEmitter {
    constructor(browser, targetId, sessionId) {
        super();
        this.browser = browser;
        this.targetId = targetId;
        this.sessionId = sessionId;
        this.problems = [];
        const urls = new Map();
        this.on('Runtime.consoleAPICalled', ({ type, args }) => {
            if (type === 'error') {
                const text = args.map((arg) => (arg.value === undefined ? arg.description : String(arg.value)));
                this.problems.push(`console error: ${text.join(' ')}`);
            }
        });
        this.on('Log.entryAdded', ({ entry }) => {
            if (entry.level === 'error') {
                this.problems.push(`console error: ${entry.text}`);
            }
        });
        this.on('Runtime.exceptionThrown', ({ exceptionDetails }) => {
            this.problems.push(`page error: ${exceptionDetails.exception?.description ?? exceptionDetails.text}`);
        });
        this.on('Network.requestWillBeSent', ({ requestId, request }) => urls.set(requestId, request.url));
        this.on('Network.loadingFailed', ({ requestId, errorText }) => {
            this.problems.push(`request failed: ${urls.get(requestId)} (${errorText})`);
        });
        this.on('Network.responseReceived', ({ response }) => {
            if (response.status >= 400) {
                this.problems.push(`HTTP ${response.status}: ${response.url}`);
            }
        });
        this.on('Inspector.targetCrashed', () => this.problems.push('the page crashed'));
    }

    send(method, params = {}) {
        return this.browser.send(method, params, this.sessionId);
    }

    // Loads `url` and resolves once its load event has fired.
    async goto(url) {
        const loaded = new Set();
        let wake = () => {};
        const onLifecycle = ({ name, loaderId }) => {
            if (name === 'load') {
                loaded.add(loaderId);
                wake();
            }
        };
        this.on('Page.lifecycleEvent', onLifecycle);
        try {
            const { loaderId, errorText } = await this.send('Page.navigate', { url });
            if (errorText !== undefined) {
                throw new Error(`loading ${url} failed: ${errorText}`);
            }
            const load = new Promise((resolve) => {
                wake = () => loaded.has(loaderId) && resolve();
                wake();
            });
            await withTimeout(load, `the load event of ${url}`);
        } finally {
            this.off('Page.lifecycleEvent', onLifecycle);
        }
    }

    // Runs `fn(...args)` in the page, awaits the promise that it may return,
    // and resolves to its result copied as JSON. An exception in the page
    // rejects.
    evaluate(fn, ...args) {
        return this.#run(callSource(fn, args));
    }

    // Resolves once `fn(...args)` in the page is true, trying once on every
    // animation frame.
    waitForFunction(fn, ...args) {
        const nextFrame = 'new Promise((resolve) => requestAnimationFrame(resolve))';
        return this.#run(`(async () => { while (!(await ${callSource(fn, args)})) await ${nextFrame}; })()`);
    }

    // Runs `fn` in every document that this page loads from now on, before the
    // document's own scripts.
    async evaluateOnNewDocument(fn) {
        await this.send('Page.addScriptToEvaluateOnNewDocument', { source: `(${fn})();` });
    }

    // A desktop window of width x height, or with `mobile` a phone's screen
    // of that size, whose browser has a touch screen and no mouse.
    async setViewport({ width, height, mobile = false }) {
        await this.send('Emulation.setDeviceMetricsOverride', {
            width,
            height,
            deviceScaleFactor: 1,
            mobile,
            screenWidth: width,
            screenHeight: height,
        });
        await this.send('Emulation.setTouchEmulationEnabled', { enabled: mobile, maxTouchPoints: mobile ? 5 : 1 });
    }

    // A touch event: `type` is touchStart, touchMove, touchEnd or touchCancel,
    // `points` fingers, each { x, y, id } in CSS pixels of the viewport. For
    // touchStart and touchMove they are the fingers on the screen afterwards
    // (a new id puts one down); touchEnd and touchCancel lift the fingers
    // named, or all with [] .
    async touch(type, points) {
        await this.send('Input.dispatchTouchEvent', {
            type,
            touchPoints: points.map(({ x, y, id }) => ({ x, y, id })),
        });
    }

    // A key pressed and let go, or only pressed or let go; `code` names the key
    // as KeyboardEvent.code does (ArrowLeft, Space, KeyR, ...).
    async press(code) {
        await this.keyDown(code);
        await this.keyUp(code);
    }

    async keyDown(code, { autoRepeat = false } = {}) {
        const event = keyEvent(code);
        // A key that types text is a keyDown, which also makes its keypress.
        const type = event.text === undefined ? 'rawKeyDown' : 'keyDown';
        await this.send('Input.dispatchKeyEvent', { type, autoRepeat, ...event });
    }

    async keyUp(code) {
        await this.send('Input.dispatchKeyEvent', { type: 'keyUp', ...keyEvent(code) });
    }

    async close() {
        await this.browser.send('Target.closeTarget', { targetId: this.targetId });
    }

    async #run(expression) {
        const { result, exceptionDetails } = await this.send('Runtime.evaluate', {
            expression,
            awaitPromise: true,
            returnByValue: true,
        });
        if (exceptionDetails !== undefined) {
            throw new Error(`in the page: ${exceptionDetails.exception?.description ?? exceptionDetails.text}`);
        }
        return result.value;
    }
}

// A running Chromium and its pipe. Use `launch` to make one.
class Browser {
    #child;
    #profile;
    #pipe;
    #nextId = 1;
    #pending = new Map();
    #pages = new Map();
    #exited;
    #stderr = '';

    constructor(child, profile) {
        this.#child = child;
        this.#profile = profile;
        this.#pipe = child.stdio[3];
        // A pipe that breaks because Chromium has ended is reported by 'exit'.
        this.#pipe.on('error', () => {});
        child.stdio[4].on('error', () => {});
        child.stderr.on('data', (data) => {
            this.#stderr = (this.#stderr + data).slice(-4000);
        });
        this.#exited = new Promise((resolve) => {
            child.once('exit', (code, signal) => {
                const error = new Error(`Chromium ended (${signal ?? `status ${code}`}); it said:\n${this.#stderr}`);
                for (const { reject } of this.#pending.values()) {
                    reject(error);
                }
                this.#pending.clear();
                resolve();
            });
        });
        // Messages may arrive in several chunks; only whole ones are parsed.
        let chunks = [];
        child.stdio[4].on('data', (data) => {
            let start = 0;
            for (let end = data.indexOf(0); end !== -1; end = data.indexOf(0, start)) {
                chunks.push(data.subarray(start, end));
                this.#receive(JSON.parse(Buffer.concat(chunks).toString('utf8')));
                chunks = [];
                start = end + 1;
            }
            chunks.push(data.subarray(start));
        });
    }

    // Sends a command, to the browser or to the page of `sessionId`, and
    // resolves to its result.
    send(method, params = {}, sessionId = undefined) {
        if (this.#child.exitCode !== null || this.#child.signalCode !== null) {
            return Promise.reject(new Error(`${method}: Chromium has ended`));
        }
        const id = this.#nextId++;
        const answer = new Promise((resolve, reject) => this.#pending.set(id, { method, resolve, reject }));
        this.#pipe.write(JSON.stringify({ id, method, params, sessionId }) + '\0');
        return withTimeout(answer, `${method} ${JSON.stringify(params).slice(0, 300)}`);
    }

    // Opens a new tab on about:blank, of 800x600 until setViewport.
    async newPage() {
        const { targetId } = await this.send('Target.createTarget', { url: 'about:blank' });
        const { sessionId } = await this.send('Target.attachToTarget', { targetId, flatten: true });
        const page = new Page(this, targetId, sessionId);
        this.#pages.set(sessionId, page);
        await Promise.all([
            page.send('Page.enable'),
            page.send('Page.setLifecycleEventsEnabled', { enabled: true }),
            page.send('Runtime.enable'),
            page.send('Log.enable'),
            page.send('Network.enable'),
        ]);
        return page;
    }

    // Asks Chromium to quit, kills it if it has not after closeMs, and removes
    // its profile.
    async close() {
        this.send('Browser.close').catch(() => {});
        const timer = setTimeout(() => this.#child.kill('SIGKILL'), closeMs);
        await this.#exited;
        clearTimeout(timer);
        fs.rmSync(this.#profile, { recursive: true, force: true });
    }

    #receive(message) {
        if (message.id === undefined) {
            this.#pages.get(message.sessionId)?.emit(message.method, message.params);
            return;
        }
        const pending = this.#pending.get(message.id);
        this.#pending.delete(message.id);
        if (message.error !== undefined) {
            pending?.reject(new Error(`${pending.method}: ${message.error.message}`));
        } else {
            pending?.resolve(message.result);
        }
    }
}

// Starts the Chromium at `executable` headless, with a new empty profile, and
// kept off the network: without these switches it keeps trying to reach its
// services. `extraArgs` are further switches.
async function launch(executable, extraArgs = []) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'trio-chromium-'));
    const args = [
        '--headless',
        '--disable-gpu',
        '--disable-quic',
        '--no-first-run',
        '--disable-background-networking',
        '--disable-component-update',
        '--disable-sync',
        `--user-data-dir=${profile}`,
        '--remote-debugging-pipe',
        ...extraArgs,
    ];
    // Its sandbox cannot start for root in a container-like root.
    if (process.getuid() === 0) {
        args.push('--no-sandbox');
    }
    const child = spawn(executable, [...args, 'about:blank'], { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
    const started = new Promise((resolve, reject) => {
        child.once('spawn', resolve);
        child.once('error', reject);
    });
    try {
        await started;
    } catch (error) {
        fs.rmSync(profile, { recursive: true, force: true });
        throw new Error(`cannot start ${executable}: ${error.message}`);
    }
    const browser = new Browser(child, profile);
    try {
        await browser.send('Browser.getVersion');
    } catch (error) {
        await browser.close();
        throw error;
    }
    return browser;
}

module.exports = { launch };
