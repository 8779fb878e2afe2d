// SPDX-License-Identifier: Zlib
// The keys each program's program.json lists, which its manual page, README.md
// and web page show, against the keys the program acts on: for every key code,
// a game's handleKey changes a running or an ended game exactly when the
// program.json lists that key for that state, and the loop quits on exactly
// the keys of the "quit" row.
#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "shell/app_shell.h"
#include "shell/random_source.h"
#include "stackdrop/controls.h"
#include "tests/key_rows.h"
#include "tests/support/title_window.h"
#include "wormtrail/controls.h"

namespace {

// A row without `when` is what a key does while the game runs; the shell's
// loop, not handleKey, quits.
constexpr std::string_view whilePlaying;
constexpr std::string_view afterGameOver = "after game over";
constexpr std::string_view quitRow = "quit";

// One game's handleKey seen from outside: does a fresh press of `key` change
// any of a few running (or ended) games, chosen so that each key the game
// takes in that state has one where it makes a difference?
struct GameUnderKeys {
    const char* program;
    bool (*changesRunning)(SDL_Keycode key, SDL_Window* window);
    bool (*changesEnded)(SDL_Keycode key, SDL_Window* window);
};

template <typename Game, typename Same>
bool changesAny(const std::vector<Game>& games, Same same, SDL_Keycode key, SDL_Window* window,
                void (*handle)(Game&, SDL_Keycode, bool, SDL_Window*)) {
    for (const Game& start : games) {
        Game game = start;
        SDL_SetWindowTitle(window, "untouched");
        handle(game, key, false, window);
        if (!same(game, start) || std::string_view(SDL_GetWindowTitle(window)) != "untouched") {
            return true;
        }
    }
    return false;
}

namespace sd = stackdrop;

sd::PlayState stackdropRunning() {
    shell::state = {0x9e3779b97f4a7c15ULL, 0x243f6a8885a308d3ULL};
    sd::PlayState s;
    sd::resetGame(s);
    s.curKind = sd::PieceKind::T;  // mid-well, free to move and turn either way
    s.curCol = 4;
    s.curRow = 5;
    s.curRot = 0;
    return s;
}

sd::PlayState stackdropEnded() {
    sd::PlayState s = stackdropRunning();
    for (auto& row : s.board) {
        row.fill(3);
    }
    s.gameOver = true;
    return s;
}

bool stackdropChanges(const sd::PlayState& start, SDL_Keycode key, SDL_Window* window) {
    return changesAny<sd::PlayState>(
        {start}, [](const sd::PlayState& a, const sd::PlayState& b) { return a == b; }, key, window, sd::handleKey);
}

namespace wt = wormtrail;

// Heading `dir` from the middle of the grid, so that the two arrows across
// it and the one straight on differ from nothing.
wt::SnakeState wormtrailHeading(wt::GridPos dir, bool gameOver) {
    shell::state = {0x243f6a8885a308d3ULL, 0x13198a2e03707344ULL};
    wt::SnakeState game;
    wt::resetGame(game.snake, game.dir, game.nextDir, game.food, game.score, game.gameOver);
    game.snake = {{20, 15}, {20 - dir.x, 15 - dir.y}, {20 - 2 * dir.x, 15 - 2 * dir.y}};
    game.dir = dir;
    game.nextDir = dir;
    game.food = {2, 2};
    game.gameOver = gameOver;
    return game;
}

bool sameSnakeGame(const wt::SnakeState& a, const wt::SnakeState& b) {
    return a.snake == b.snake && a.dir == b.dir && a.nextDir == b.nextDir && a.food == b.food && a.score == b.score &&
           a.gameOver == b.gameOver;
}

bool wormtrailChanges(bool gameOver, SDL_Keycode key, SDL_Window* window) {
    return changesAny<wt::SnakeState>({wormtrailHeading(wt::dirRight, gameOver), wormtrailHeading(wt::dirUp, gameOver)},
                                      sameSnakeGame, key, window, wt::handleKey);
}

const GameUnderKeys games[] = {
    {"stackdrop", [](SDL_Keycode key, SDL_Window* w) { return stackdropChanges(stackdropRunning(), key, w); },
     [](SDL_Keycode key, SDL_Window* w) { return stackdropChanges(stackdropEnded(), key, w); }},
    {"wormtrail", [](SDL_Keycode key, SDL_Window* w) { return wormtrailChanges(false, key, w); },
     [](SDL_Keycode key, SDL_Window* w) { return wormtrailChanges(true, key, w); }},
};

// Every key code a keyboard can send: those of every scancode, unshifted and
// shifted, and every character up to 0x7f.
std::set<SDL_Keycode> everyKeyCode() {
    std::set<SDL_Keycode> codes;
    for (int code = 0; code < SDL_SCANCODE_COUNT; ++code) {
        const auto scancode = static_cast<SDL_Scancode>(code);
        codes.insert(SDL_SCANCODE_TO_KEYCODE(scancode));
        codes.insert(SDL_GetKeyFromScancode(scancode, SDL_KMOD_NONE, false));
        codes.insert(SDL_GetKeyFromScancode(scancode, SDL_KMOD_SHIFT, false));
    }
    for (SDL_Keycode code = 0; code < 0x80; ++code) {
        codes.insert(code);
    }
    codes.erase(SDLK_UNKNOWN);
    return codes;
}

// The keys one program's program.json lists for one state, as SDL's key codes
// of their names; a name SDL does not know fails the test.
struct ListedKeys {
    std::set<SDL_Keycode> running, ended, quit, other;
};

ListedKeys listedKeys(std::string_view program) {
    ListedKeys listed;
    for (const ProgramKey& row : programKeys) {
        if (row.program != program) {
            continue;
        }
        const SDL_Keycode code = SDL_GetKeyFromName(row.key);
        EXPECT_NE(code, SDLK_UNKNOWN) << program << ": SDL knows no key named " << row.key;
        EXPECT_STRCASEEQ(SDL_GetKeyName(code), row.key) << program << ": the key named " << row.key;
        if (row.does == quitRow) {
            listed.quit.insert(code);
        } else if (row.when == whilePlaying) {
            listed.running.insert(code);
        } else if (row.when == afterGameOver) {
            listed.ended.insert(code);
        } else {
            ADD_FAILURE() << program << ": the key " << row.key << " is listed for \"" << row.when
                          << "\", a state this test does not know";
        }
    }
    return listed;
}

class KeyMap : public WithTitleWindow {};

TEST_F(KeyMap, EveryProgramQuitsOnTheKeysOfItsQuitRowAndNoOther) {
    std::set<std::string> programs;
    for (const ProgramKey& row : programKeys) {
        programs.insert(row.program);
    }
    ASSERT_FALSE(programs.empty());
    for (const std::string& program : programs) {
        SCOPED_TRACE(program);
        const ListedKeys listed = listedKeys(program);
        EXPECT_FALSE(listed.quit.empty());
        for (const SDL_Keycode code : everyKeyCode()) {
            SDL_Event event{};
            event.type = SDL_EVENT_KEY_DOWN;
            event.key.key = code;
            EXPECT_EQ(shell::isQuitEvent(event), listed.quit.contains(code)) << SDL_GetKeyName(code);
        }
    }
}

TEST_F(KeyMap, AGameChangesExactlyOnTheKeysItsProgramJsonListsForItsState) {
    std::set<std::string> programsWithKeys;
    for (const ProgramKey& row : programKeys) {
        if (row.does != quitRow) {
            programsWithKeys.insert(row.program);
        }
    }
    for (const GameUnderKeys& game : games) {
        EXPECT_TRUE(programsWithKeys.erase(game.program)) << game.program << " is in no program.json read here";
    }
    EXPECT_TRUE(programsWithKeys.empty())
        << *programsWithKeys.begin() << " lists keys besides quit, and this test has no game for it";

    for (const GameUnderKeys& game : games) {
        SCOPED_TRACE(game.program);
        const ListedKeys listed = listedKeys(game.program);
        for (const SDL_Keycode code : everyKeyCode()) {
            SCOPED_TRACE(SDL_GetKeyName(code));
            EXPECT_EQ(game.changesRunning(code, window), listed.running.contains(code)) << "while running";
            // What a running game's key does after the end is left to the
            // game: one ignores it, the other still steers.
            if (listed.ended.contains(code) || !listed.running.contains(code)) {
                EXPECT_EQ(game.changesEnded(code, window), listed.ended.contains(code)) << "after game over";
            }
        }
    }
}

}  // namespace
