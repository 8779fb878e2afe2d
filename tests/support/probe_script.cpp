// SPDX-License-Identifier: Zlib
#include "tests/support/probe_script.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace probe {

namespace {

// Turns script text into entries whose SDL events are already filled in, so that delivery only has
// to copy them. readScriptFile loads a whole file and passes it to parseScript, which cuts the
// text into entries and each entry into up to four fields, and has keyFromName translate the key
// field. Entries are appended in the order written, without sorting by frame.
SDL_Keycode keyFromName(const char* name) {
    struct Named {
        const char* name;
        SDL_Keycode key;
    };
    static const Named names[] = {
        {"escape", SDLK_ESCAPE}, {"return", SDLK_RETURN}, {"space", SDLK_SPACE}, {"up", SDLK_UP},
        {"down", SDLK_DOWN},     {"left", SDLK_LEFT},     {"right", SDLK_RIGHT}, {"kp_enter", SDLK_KP_ENTER},
    };
    for (const Named& n : names) {
        if (std::strcmp(n.name, name) == 0) {
            return n.key;
        }
    }
    // SDL's keycodes for a to z equal the letters' ASCII codes, so they need no table.
    if (name[0] >= 'a' && name[0] <= 'z' && name[1] == '\0') {
        return static_cast<SDL_Keycode>(name[0]);
    }
    // Base 0 accepts decimal as well as hexadecimal with a leading 0x.
    return static_cast<SDL_Keycode>(std::strtoul(name, nullptr, 0));
}

}  // namespace

void parseScript(std::string text, std::vector<ScriptEntry>& script) {
    char* save = nullptr;
    // strtok_r writes terminators into the text, which is why the function takes its own copy. The
    // fields are cut while this walk is still under way, so each level needs its own save pointer.
    // Runs of separators count as one, so a trailing ';' or a blank line adds no entry.
    for (char* entry = strtok_r(text.data(), ";\n", &save); entry != nullptr; entry = strtok_r(nullptr, ";\n", &save)) {
        char* fields[4] = {};
        int count = 0;
        char* fieldSave = nullptr;
        for (char* f = strtok_r(entry, ":", &fieldSave); f != nullptr && count < 4;
             f = strtok_r(nullptr, ":", &fieldSave)) {
            fields[count++] = f;
        }
        if (count < 2) {
            std::fprintf(stderr, "probe: bad script entry '%s'\n", entry);
            std::abort();
        }
        ScriptEntry& e = script.emplace_back();
        // Leaves setsClock false and every event field that the verb does not set at zero.
        std::memset(&e, 0, sizeof e);
        char* afterFrame = nullptr;
        e.frame = std::strtoll(fields[0], &afterFrame, 10);
        // The frame number ends at the first character that is no digit: "12*3" gives frame 12 and
        // 3 copies, "12" gives one copy.
        e.copies = *afterFrame == '*' ? std::strtoll(afterFrame + 1, nullptr, 10) : 1;
        const char* verb = fields[1];
        if (std::strcmp(verb, "key") == 0 || std::strcmp(verb, "keyup") == 0) {
            if (count < 3) {
                std::fprintf(stderr, "probe: key without a key in '%s'\n", entry);
                std::abort();
            }
            // At index 3 "keyup" has its 'u' and "key" its terminator.
            e.event.type = verb[3] == 'u' ? SDL_EVENT_KEY_UP : SDL_EVENT_KEY_DOWN;
            e.event.key.key = keyFromName(fields[2]);
            e.event.key.down = e.event.type == SDL_EVENT_KEY_DOWN;
            if (count == 4 && std::strcmp(fields[3], "repeat") == 0) {
                e.event.key.repeat = true;
            }
            if (count == 4 && std::strcmp(fields[3], "shift") == 0) {
                e.event.key.mod = SDL_KMOD_LSHIFT;
            }
        } else if (std::strcmp(verb, "quit") == 0) {
            e.event.type = SDL_EVENT_QUIT;
        } else if (std::strcmp(verb, "close") == 0) {
            e.event.type = SDL_EVENT_WINDOW_CLOSE_REQUESTED;
            e.event.window.windowID = 1;
        } else if (std::strcmp(verb, "mouse") == 0) {
            e.event.type = SDL_EVENT_MOUSE_BUTTON_DOWN;
            e.event.button.button = SDL_BUTTON_LEFT;
            e.event.button.down = true;
        } else if (std::strcmp(verb, "text") == 0) {
            e.event.type = SDL_EVENT_TEXT_INPUT;
        } else if (std::strcmp(verb, "ticks") == 0 && count >= 3) {
            // A ticks entry without its value does not match here and ends in the abort below.
            e.setsClock = true;
            e.clockMs = std::strtoll(fields[2], nullptr, 10);
        } else {
            std::fprintf(stderr, "probe: unknown verb '%s'\n", verb);
            std::abort();
        }
    }
}

void readScriptFile(const char* path, std::vector<ScriptEntry>& script) {
    std::ifstream file(path);
    if (!file) {
        std::fprintf(stderr, "probe: cannot read %s\n", path);
        std::abort();
    }
    std::stringstream text;
    text << file.rdbuf();
    parseScript(text.str(), script);
}

}  // namespace probe
