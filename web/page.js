// SPDX-License-Identifier: Zlib
// Runs one program on its page. The page shows what a desktop shows around the
// program's window: the window title as the page's title and as the status
// line above the canvas (the games' only status display), the lines that the
// program writes on standard output and standard error, and its end, after
// which it can be started again.
'use strict';

// Keys that would scroll the page. SDL stops them while the program runs;
// this also covers the page before it starts and after it ends. Space on a
// button still presses it.
const scrollKeys = new Set(['ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown', ' ']);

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

    restart.addEventListener('click', run);
    run();
}
