// SPDX-License-Identifier: Zlib
// Plans a long session of the real stackdrop program: the probe script of
// key presses, and every window title the program must set in it.
//
// The planner plays the game here, frame by frame, the way main does: the
// same handleKey and runGravity of the play library on a PlayState seeded
// as the probe seeds the program, with the clock values that the probe's
// fake clock gives (frame k reads k * ticksPerFrame). It picks one key per
// frame with the shared greedy rule (stackdrop_bot.h), plays each game to a
// goal of cleared rows, then drops pieces in the middle until the game ends,
// and restarts with Return, R and Space in turn. The titles are not predicted but seen:
// the window's title is set to a marker before each call and read after.
//
//   SoakSeed                                   the fixed seed, as the probe hands it over
//   SoakPlan, planSoak                         the session
#pragma once

#include <SDL3/SDL.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "shell/random_source.h"
#include "stackdrop/controls.h"
#include "stackdrop/rules.h"
#include "tests/support/seed_hex.h"
#include "tests/support/stackdrop_bot.h"

// The seed handed to the program as PROBE_RANDOM=seed:<SoakSeed>.
inline constexpr const char* SoakSeed = "a1b2c3d4e5f60718293a4b5c6d7e8f90";

// The session and what it contains.
struct SoakPlan {
    std::string script;               // probe entries "frame:key:name", one a line
    std::vector<std::string> titles;  // every title the program sets, in order
    long pieces = 0;                  // locked pieces
    long lines = 0;                   // rows cleared, all games together
    long gravityLocks = 0;            // pieces locked by gravity, not by Space
    std::int64_t bestLevel = 0;
    long gameOvers = 0;
    long restarts = 0;
    std::array<long, 3> restartsByKey{};  // Return, R, Space
    long wellFilledFrame = -1;            // frame in which the game that fills the well ended
};

namespace soak_detail {

using namespace stackdrop;

// How each game is played: its way of stacking and, when it clears rows,
// the rows to clear before the player gives up.
struct GamePlan {
    Stacking way;
    std::int64_t goalLines;
};

// The games in order; after the last, the games from the third on repeat.
// The first game is short, so that even a run of a few hundred frames sees
// rows cleared, a game over and a restart. The second fills the well to the
// top, so that the frame with the most draw calls of the whole session comes
// early: SDL keeps its command buffers at their largest size, and the memory
// readings after that must stay flat. The rest end at levels 1 to 12.
inline constexpr std::array<GamePlan, 9> Games = {{
    {Stacking::clearRows, 4},
    {Stacking::fillToTop, 0},
    {Stacking::clearRows, 12},
    {Stacking::clearRows, 24},
    {Stacking::clearRows, 40},
    {Stacking::clearRows, 16},
    {Stacking::clearRows, 60},
    {Stacking::clearRows, 30},
    {Stacking::clearRows, 120},
}};

inline const GamePlan& gamePlan(long game) {
    const long repeating = std::ssize(Games) - 2;
    return Games[static_cast<std::size_t>(game < 2 ? game : 2 + (game - 2) % repeating)];
}

inline constexpr std::array<const char*, 3> RestartKeys = {"return", "r", "space"};
inline constexpr std::array<const char*, 6> IgnoredWhileOver = {"left", "up", "x", "z", "down", "right"};

// The probe's names of the keys the player presses, and their key codes.
struct NamedKey {
    const char* name;
    SDL_Keycode key;
};
inline constexpr std::array<NamedKey, 9> KeyNames = {{
    {"left", SDLK_LEFT},
    {"right", SDLK_RIGHT},
    {"up", SDLK_UP},
    {"x", SDLK_X},
    {"z", SDLK_Z},
    {"down", SDLK_DOWN},
    {"space", SDLK_SPACE},
    {"return", SDLK_RETURN},
    {"r", SDLK_R},
}};

inline SDL_Keycode keycodeOf(const std::string& name) {
    for (const NamedKey& k : KeyNames) {
        if (name == k.name) {
            return k.key;
        }
    }
    return SDLK_UNKNOWN;
}

// The game as the program plays it, and the titles it sets.
struct Session {
    SDL_Window* window;
    SoakPlan& plan;
    PlayState game;
    std::int64_t lastStepMs = 0;

    // Runs one rule call of the program and records the title it set, if any.
    template <typename Call>
    void observe(Call&& call) {
        SDL_SetWindowTitle(window, "(untouched)");
        call();
        const std::string title = SDL_GetWindowTitle(window);
        if (title != "(untouched)") {
            plan.titles.push_back(title);
        }
    }

    void press(long frame, const std::string& name) {
        plan.script += std::to_string(frame) + ":key:" + name + "\n";
        const bool wasOver = game.gameOver;
        const bool locks = !wasOver && name == "space";
        observe([&] { handleKey(game, keycodeOf(name), false, window); });
        counted(wasOver, locks);
    }

    // The loop's timed update at the clock of this frame.
    void update(std::int64_t nowMs) {
        if (game.gameOver) {
            return;
        }
        const bool locks = nowMs - lastStepMs >= gravityIntervalMs(game.level) &&
                           collides(game, game.curKind, game.curCol, game.curRow + 1, game.curRot);
        observe([&] { runGravity(game, lastStepMs, nowMs, window); });
        plan.gravityLocks += locks ? 1 : 0;
        counted(false, locks);
    }

    void counted(bool wasOver, bool locked) {
        if (locked) {
            ++plan.pieces;
            plan.bestLevel = std::max(plan.bestLevel, game.level);
            plan.gameOvers += game.gameOver ? 1 : 0;
        }
        if (wasOver && !game.gameOver) {
            ++plan.restarts;
        }
    }
};

}  // namespace soak_detail

// Plans `frames` frames (0 to frames - 1; the probe's quit comes in frame
// `frames`, which the program still runs and the plan includes). Needs an SDL
// window for the titles; any window of the dummy driver will do.
inline SoakPlan planSoak(SDL_Window* window, long frames, std::int64_t ticksPerFrame) {
    using namespace soak_detail;
    SoakPlan plan;
    shell::state = generatorFromSeedHex(SoakSeed);
    Session session{window, plan, {}};
    session.observe([&] {
        resetGame(session.game);
        updateTitle(window, session.game);
    });

    long games = 0;
    long piece = -1;     // the piece the player is placing, by lock count
    long pieceKeys = 0;  // keys pressed for it so far
    long softDrops = 0;  // of which Down
    Placement target;
    bool givingUp = false;
    long overSince = -1;  // frame in which the game was seen over

    for (long frame = 0; frame < frames; ++frame) {
        PlayState& g = session.game;
        if (g.gameOver) {
            if (overSince < 0) {
                overSince = frame;
                if (gamePlan(games).way == Stacking::fillToTop && plan.wellFilledFrame < 0) {
                    plan.wellFilledFrame = frame;
                }
            }
            // A key that does nothing while over; every third game stays over
            // long enough that the first gravity step is due at the restart.
            const long wait = games % 3 == 2 ? 200 : 2;
            if (frame == overSince) {
                session.press(frame, IgnoredWhileOver[static_cast<std::size_t>(games) % IgnoredWhileOver.size()]);
            } else if (frame - overSince >= wait) {
                const std::size_t k = static_cast<std::size_t>(games) % RestartKeys.size();
                plan.lines += g.lines;
                session.press(frame, RestartKeys[k]);
                ++plan.restartsByKey[k];
                ++games;
                overSince = -1;
                givingUp = false;
                piece = -1;
            }
        } else if (givingUp || (gamePlan(games).way == Stacking::clearRows && g.lines >= gamePlan(games).goalLines)) {
            // Pieces dropped where they enter pile up in the middle.
            givingUp = true;
            session.press(frame, "space");
        } else {
            if (piece != plan.pieces) {
                piece = plan.pieces;
                pieceKeys = 0;
                softDrops = 0;
                target = bestPlacement(g, gamePlan(games).way);
            }
            // Every 20th piece of a game that clears rows is soft-dropped to
            // the stack and left for gravity to lock (the game that fills the
            // well has to be over early); every 11th gets Return and R, which
            // do nothing while playing.
            const bool byGravity = piece % 20 == 7 && gamePlan(games).way == Stacking::clearRows;
            std::string key;
            if (piece % 11 == 3 && pieceKeys < 2) {
                key = pieceKeys == 0 ? "return" : "r";
            } else if (pieceKeys - softDrops > 14) {
                key = "space";  // the plan did not work out; give the piece up
            } else if (g.curRot != target.rot) {
                key = target.turns == 3 ? "z" : (pieceKeys % 2 == 0 ? "up" : "x");
            } else if (g.curCol != target.col) {
                key = g.curCol < target.col ? "right" : "left";
            } else if (!byGravity) {
                key = "space";
            } else if (ghostRow(g) != g.curRow) {
                key = "down";
                ++softDrops;
            }
            if (!key.empty()) {
                ++pieceKeys;
                session.press(frame, key);
            }
        }
        session.update(static_cast<std::int64_t>(frame) * ticksPerFrame);
    }
    plan.lines += session.game.lines;
    return plan;
}
