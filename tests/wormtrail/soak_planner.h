// SPDX-License-Identifier: Zlib
// The planner of the wormtrail soak test: plays a long game in the test
// process, frame by frame exactly as the program's main does (the same
// handleKey and runStep, the same fake clock, the same seed in the
// process-wide random source), and writes down the keys it pressed as a probe
// script and every window title the program must set in answer.
//
// It steers toward the food along a safe shortest path over the wrapping grid,
// dies on purpose once a game reaches its target score, restarts with Return,
// Space and R in turn, and mixes in keys and events that must change nothing.
// Every step is checked against the rules worked out here on their own, so
// that a fault in the shared rule code does not simply repeat in the plan.
// It does not run the program or read its output; the soak test does that.
//
// Contents: SoakPlanOptions, TitleAt, SoakPlan, planSoak.
#pragma once

#include <SDL3/SDL.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "shell/random_source.h"
#include "tests/support/seed_hex.h"
#include "wormtrail/controls.h"
#include "wormtrail/rules.h"

// What to plan. The clock and the seed must be the ones handed to the probe.
struct SoakPlanOptions {
    SDL_Window* window = nullptr;            // any window of SDL's dummy driver: the controls set its title
    std::int64_t frames = 5000;              // presents the program makes in all (frames 0 to frames - 1)
    std::int64_t clockStartMs = 0;           // PROBE_CLOCK: what SDL_GetTicks reads until the first present
    std::int64_t ticksPerFrame = 30;         // PROBE_TICKS_PER_FRAME
    std::string seedHex;                     // PROBE_RANDOM=seed:<this>, 32 hex digits
    std::vector<std::int64_t> targets;       // game g dies on purpose from score targets[g % size] on; each >= 2
    std::vector<std::int64_t> restartWaits;  // frames to wait after game over g before restarting, cycled
};

// A window title and the frame that sets it (0-based: the presents before it).
struct TitleAt {
    std::int64_t frame = 0;
    std::string text;
    bool operator==(const TitleAt&) const = default;
};

// The planned run and what the program must show for it.
struct SoakPlan {
    std::string script;                   // probe script, one "frame:verb[:arg[:arg]]" a line, in frame order
    std::vector<TitleAt> titles;          // every title the program sets, in order
    wormtrail::SnakeState finalGame;      // the game as the last frame draws it
    std::int64_t steps = 0;               // timed steps taken
    std::int64_t bestScore = 0;           // highest score of any game
    std::int64_t gamesEnded = 0;          // steps that ended a game by self-collision
    std::int64_t restarts = 0;            // restarts by Return, Space or R
    std::int64_t ignoredKeys = 0;         // key-downs and other events planned to change nothing
    std::int64_t longestBody = 0;         // the most body cells any frame draws
    std::int64_t longestBodyFrame = 0;    // the first frame that draws that many
    std::array<std::int64_t, 4> wraps{};  // head crossings: right edge, left edge, bottom edge, top edge
    std::vector<std::string> problems;    // where the game did not do what the rules say, or planning failed
};

namespace soak_detail {

using namespace wormtrail;
using shell::Xoroshiro128Plus;

struct Arrow {
    GridPos dir;
    SDL_Keycode key;
    const char* name;  // the probe's name of the key
};

constexpr std::array<Arrow, 4> Arrows = {{
    {dirUp, SDLK_UP, "up"},
    {dirDown, SDLK_DOWN, "down"},
    {dirLeft, SDLK_LEFT, "left"},
    {dirRight, SDLK_RIGHT, "right"},
}};

struct NamedKey {
    SDL_Keycode key;
    const char* name;
};

// Restarts cycle through the three restart keys.
constexpr std::array<NamedKey, 3> RestartKeys = {{
    {SDLK_RETURN, "return"},
    {SDLK_SPACE, "space"},
    {SDLK_R, "r"},
}};

inline const Arrow& arrowFor(GridPos dir) {
    return *std::find_if(Arrows.begin(), Arrows.end(), [&](const Arrow& a) { return a.dir == dir; });
}

inline GridPos wrapped(GridPos cell) {
    return {(cell.x % gridColumns + gridColumns) % gridColumns, (cell.y % gridRows + gridRows) % gridRows};
}

inline std::size_t cellIndex(GridPos cell) {
    return static_cast<std::size_t>(cell.y * gridColumns + cell.x);
}

// Index of `cell` in the body, or -1.
inline std::int64_t bodyIndex(const SnakeState& game, GridPos cell) {
    const auto it = std::find(game.snake.begin(), game.snake.end(), cell);
    return it == game.snake.end() ? -1 : it - game.snake.begin();
}

// True when a step onto `cell` ends the game: any body cell but the tail.
inline bool collides(const SnakeState& game, GridPos cell) {
    const std::int64_t i = bodyIndex(game, cell);
    return i >= 0 && i < std::ssize(game.snake) - 1;
}

// What lies beyond a first move: how many steps the food is from the start
// cell (-1 if out of reach) and how many cells can be reached at all.
struct Reach {
    std::int64_t foodSteps = -1;
    std::int64_t area = 0;
};

// Breadth-first search from the cell the head moves to, over the wrapping
// grid. Body cell i (head 0) of a body of length L is vacated after L - i
// steps, so it blocks a path that arrives earlier.
inline Reach explore(const SnakeState& game, GridPos start) {
    const auto length = std::ssize(game.snake);
    std::array<std::int64_t, gridCells> freeAfter{};
    for (std::int64_t i = 0; i < length; ++i) {
        freeAfter[cellIndex(game.snake[static_cast<std::size_t>(i)])] = length - i;
    }
    std::array<std::int64_t, gridCells> arrival;
    arrival.fill(-1);
    std::vector<GridPos> queue{start};
    queue.reserve(static_cast<std::size_t>(gridCells));
    arrival[cellIndex(start)] = 1;
    Reach reach;
    for (std::size_t next = 0; next < queue.size(); ++next) {
        const GridPos cell = queue[next];
        const std::int64_t t = arrival[cellIndex(cell)];
        if (cell == game.food && reach.foodSteps < 0) {
            reach.foodSteps = t;
        }
        for (const Arrow& a : Arrows) {
            const GridPos to = wrapped(addPos(cell, a.dir));
            const std::size_t i = cellIndex(to);
            if (arrival[i] < 0 && freeAfter[i] <= t + 1) {
                arrival[i] = t + 1;
                queue.push_back(to);
            }
        }
    }
    reach.area = std::ssize(queue);
    return reach;
}

// The planner's running state between frames.
struct Planner {
    const SoakPlanOptions& options;
    SoakPlan plan;
    SnakeState game;
    std::int64_t lastStepMs = 0;
    Xoroshiro128Plus choices{0x9e3779b97f4a7c15u, 0x2545f4914f6cdd1du};  // the planner's own draws, never `state`
    std::int64_t frame = 0;
    std::int64_t gameIndex = 0;
    bool planned = false;           // the direction of the next step is chosen
    GridPos wantDir;                // that direction
    std::int64_t pressFrame = 0;    // the frame that presses its key
    std::int64_t restartFrame = 0;  // while the game is over: the frame that restarts
    std::int64_t dieTurns = 0;      // steps taken so far while trying to die
    GridPos dieFrom;                // the direction before the turn of a U-turn

    explicit Planner(const SoakPlanOptions& o) : options(o) {}

    std::int64_t draw(std::int64_t max) { return rand(choices, max); }

    // Keeps the first few: after one, the rest of the plan means little.
    void problem(const std::string& what) {
        if (plan.problems.size() < 5) {
            plan.problems.push_back("frame " + std::to_string(frame) + ": " + what);
        }
    }

    void title() {
        plan.titles.push_back({frame, "Wormtrail - Score: " + std::to_string(game.score) +
                                          (game.gameOver ? " - Game Over (R to restart)" : "")});
    }

    // Runs one call of the controls, as main does, and when it sets the
    // window's title writes down the title worked out here, which the one it
    // set must equal. True when it set the title.
    template <typename Call>
    bool observe(Call&& call) {
        SDL_SetWindowTitle(options.window, "(untouched)");
        call();
        const std::string shown = SDL_GetWindowTitle(options.window);
        if (shown == "(untouched)") {
            return false;
        }
        title();
        if (shown != plan.titles.back().text) {
            problem("the controls set the title \"" + shown + "\", not \"" + plan.titles.back().text + "\"");
        }
        return true;
    }

    // How the next key-down comes: modifiers are never examined, and an
    // auto-repeat acts as a press except that it does not restart an ended
    // game.
    std::string drawKeySuffix() {
        switch (draw(7)) {
            case 0:
                return ":repeat";
            case 1:
                return ":shift";
            default:
                return "";
        }
    }

    // A key-down for this frame: into the script, and through the game's own
    // key handler, as main does with it.
    void press(SDL_Keycode key, const std::string& name, const std::string& suffix) {
        plan.script += std::to_string(frame) + ":key:" + name + suffix + "\n";
        observe([&] { handleKey(game, key, suffix == ":repeat", options.window); });
    }

    void press(SDL_Keycode key, const std::string& name) { press(key, name, drawKeySuffix()); }

    // An event that main hands to nobody (not a key-down) or a key that must
    // do nothing in this state.
    void noise() {
        // Restart keys (the last two picks) only while the game runs: they
        // would restart a game that is over.
        const std::int64_t pick = draw(game.gameOver ? 4 : 6);
        ++plan.ignoredKeys;
        if (pick <= 2) {
            const char* verbs[] = {"keyup:up", "mouse", "text"};
            plan.script += std::to_string(frame) + ":" + verbs[pick] + "\n";
            return;
        }
        const NamedKey keys[] = {
            {SDLK_A, "a"}, {SDLK_KP_ENTER, "kp_enter"}, RestartKeys[static_cast<std::size_t>(draw(2))], RestartKeys[0]};
        const NamedKey key = keys[pick - 3];
        const SnakeState before = game;
        press(key.key, key.name);
        if (game.snake != before.snake || game.score != before.score || game.nextDir != before.nextDir) {
            problem("an ignored key changed the game");
        }
    }

    // The direction of the next step: toward the food, or into the body once
    // the game has reached its target score.
    GridPos chooseDir() {
        const GridPos head = game.snake.front();
        std::vector<GridPos> moves;
        for (const Arrow& a : Arrows) {
            if (!opposite(a.dir, game.dir)) {
                moves.push_back(a.dir);
            }
        }
        const std::int64_t target = options.targets[static_cast<std::size_t>(gameIndex) % options.targets.size()];
        if (game.score >= target) {
            return dieDir(head, moves);
        }
        dieTurns = 0;
        // Among the moves that leave room for the whole body, the one nearest
        // the food; else the one with the most room.
        const auto length = std::ssize(game.snake);
        GridPos best = moves.front();
        std::int64_t bestSteps = -1;
        std::int64_t bestArea = -1;
        bool bestRoomy = false;
        const std::size_t first = static_cast<std::size_t>(draw(2));  // varies the choice among equals
        for (std::size_t n = 0; n < moves.size(); ++n) {
            const GridPos move = moves[(first + n) % moves.size()];
            const GridPos to = wrapped(addPos(head, move));
            if (collides(game, to)) {
                continue;
            }
            const Reach reach = explore(game, to);
            const bool roomy = reach.area > 2 * length;
            const bool better = bestArea < 0 || (roomy && !bestRoomy) ||
                                (roomy == bestRoomy && roomy && reach.foodSteps >= 0 &&
                                 (bestSteps < 0 || reach.foodSteps < bestSteps)) ||
                                (roomy == bestRoomy && !roomy && reach.area > bestArea);
            if (better) {
                best = move;
                bestSteps = reach.foodSteps;
                bestArea = reach.area;
                bestRoomy = roomy;
            }
        }
        if (bestArea < 0) {
            problem("trapped: every move runs into the body");
        }
        return best;
    }

    // Into a body cell when one is next to the head; otherwise a U-turn:
    // sideways, back against the old direction, and the third move then
    // meets the old neck (a body of five cells or more keeps it off the tail).
    GridPos dieDir(GridPos head, const std::vector<GridPos>& moves) {
        if (++dieTurns > 12) {
            problem("the snake does not manage to run into itself");
        }
        for (const GridPos move : moves) {
            if (collides(game, wrapped(addPos(head, move)))) {
                return move;
            }
        }
        if (dieTurns % 3 == 2) {
            return {-dieFrom.x, -dieFrom.y};
        }
        dieFrom = game.dir;
        return GridPos{game.dir.y, game.dir.x};  // sideways
    }

    // The first frame whose clock reaches the next step at the current score.
    std::int64_t dueFrame() const {
        const std::int64_t dueMs = lastStepMs + stepIntervalMs(game.score) - options.clockStartMs;
        return std::max(frame, (dueMs + options.ticksPerFrame - 1) / options.ticksPerFrame);
    }

    // Sets nextDir to wantDir, sometimes after a reversal (ignored) or another
    // turn (replaced, the last key wins).
    void steer() {
        switch (draw(3)) {
            case 0: {
                const Arrow& back = arrowFor({-game.dir.x, -game.dir.y});
                ++plan.ignoredKeys;
                press(back.key, back.name);
                break;
            }
            case 1:
                for (const Arrow& a : Arrows) {
                    if (a.dir != wantDir && !opposite(a.dir, game.dir)) {
                        press(a.key, a.name);
                        break;
                    }
                }
                break;
            default:
                break;
        }
        if (game.nextDir != wantDir || draw(3) == 0) {
            const Arrow& a = arrowFor(wantDir);
            press(a.key, a.name);
        }
        if (game.nextDir != wantDir) {
            problem("steering did not set the next direction");
        }
    }

    void restart() {
        // An arrow while the game is over is taken, then replaced by the reset.
        if (draw(3) == 0) {
            const Arrow& a = Arrows[static_cast<std::size_t>(draw(3))];
            press(a.key, a.name);
        }
        const NamedKey& key = RestartKeys[static_cast<std::size_t>(plan.restarts % 3)];
        const std::string suffix = drawKeySuffix();
        press(key.key, key.name, suffix);
        if (suffix == ":repeat") {
            // Held since the game ended: the final score stays up until a fresh press.
            if (!game.gameOver) {
                problem("a repeated restart key restarted the game");
            }
            press(key.key, key.name, "");
        }
        const std::vector<GridPos> startBody = {{20, 15}, {19, 15}, {18, 15}};
        if (game.gameOver || game.score != 0 || game.snake != startBody || game.dir != dirRight ||
            game.nextDir != dirRight || bodyIndex(game, game.food) >= 0) {
            problem("a restart key did not start a fresh game");
        }
        ++plan.restarts;
        ++gameIndex;
        planned = false;
    }

    void countWrap(GridPos from, GridPos to) {
        plan.wraps[0] += from.x == gridColumns - 1 && to.x == 0;
        plan.wraps[1] += from.x == 0 && to.x == gridColumns - 1;
        plan.wraps[2] += from.y == gridRows - 1 && to.y == 0;
        plan.wraps[3] += from.y == 0 && to.y == gridRows - 1;
    }

    // One frame of main: its keys, then the timed step.
    void runFrame() {
        if (game.gameOver && frame >= restartFrame) {
            restart();
        }
        if (!game.gameOver && !planned) {
            wantDir = chooseDir();
            const std::int64_t due = dueFrame();
            pressFrame = frame + draw(due - frame);
            planned = true;
        }
        if (!game.gameOver && planned && frame == pressFrame) {
            steer();
        }
        if (draw(29) == 0) {
            noise();
        }
        const std::int64_t nowMs = options.clockStartMs + frame * options.ticksPerFrame;
        const bool due = !game.gameOver && nowMs - lastStepMs >= std::max<std::int64_t>(60, 140 - 4 * game.score);
        const SnakeState before = due ? game : SnakeState{};
        const bool stepped = observe([&] { runStep(game, lastStepMs, nowMs, options.window); });
        if (std::ssize(game.snake) > plan.longestBody) {
            plan.longestBody = std::ssize(game.snake);
            plan.longestBodyFrame = frame;
        }
        if (stepped != due) {
            problem(stepped ? "a step came early" : "a step did not come when due");
        }
        if (!stepped) {
            return;
        }
        if (due) {
            checkStep(before);
        }
        ++plan.steps;
        if (!planned || pressFrame > frame) {
            problem("stepped before its key was pressed");
        }
        planned = false;
        plan.bestScore = std::max(plan.bestScore, game.score);
        if (game.gameOver) {
            ++plan.gamesEnded;
            restartFrame =
                frame + 1 +
                options.restartWaits[static_cast<std::size_t>(plan.gamesEnded) % options.restartWaits.size()];
            return;
        }
        countWrap(before.snake.front(), game.snake.front());
    }

    // The step the rules must have taken from `before`, worked out here on
    // its own, so that the long run also checks the rules and does not just
    // repeat whatever the rule code does.
    void checkStep(const SnakeState& before) {
        const GridPos to = wrapped(addPos(before.snake.front(), before.nextDir));
        if (game.dir != before.nextDir) {
            problem("the step did not take the next direction");
        }
        if (collides(before, to)) {
            if (!game.gameOver || game.snake != before.snake || game.food != before.food ||
                game.score != before.score) {
                problem("running into the body did not end the game, or changed it");
            }
            return;
        }
        const bool eats = to == before.food;
        const auto length = std::ssize(before.snake) + (eats ? 1 : 0);
        if (game.gameOver || std::ssize(game.snake) != length || game.snake.front() != to ||
            !std::equal(game.snake.begin() + 1, game.snake.end(), before.snake.begin())) {
            problem("the body did not move one cell forward");
        }
        if (game.score != before.score + (eats ? 1 : 0)) {
            problem("the score did not count the food eaten");
        }
        if (eats ? game.food != wrapped(game.food) || bodyIndex(game, game.food) >= 0 : game.food != before.food) {
            problem("the food is not where it belongs");
        }
    }
};

}  // namespace soak_detail

// Plans options.frames frames. Reseeds the process-wide random source, as the
// program's start-up seeds its own, and leaves it as the program's is at the end.
inline SoakPlan planSoak(const SoakPlanOptions& options) {
    soak_detail::Planner planner(options);
    for (const std::int64_t target : options.targets) {
        if (target < 2) {
            planner.problem("a game must reach score 2 before it can run into itself");
        }
    }
    std::array<std::uint8_t, 16> seed{};
    if (options.targets.empty() || options.restartWaits.empty() || options.window == nullptr ||
        !seedBytesFromHex(options.seedHex, seed)) {
        planner.problem("no targets, restart waits or window, or a seed that is not 32 hex digits");
        return planner.plan;
    }
    shell::state = generatorFromSeedHex(options.seedHex);
    wormtrail::SnakeState& game = planner.game;
    wormtrail::resetGame(game.snake, game.dir, game.nextDir, game.food, game.score, game.gameOver);
    // main reads lastStep right after the first reset, before any present.
    planner.lastStepMs = options.clockStartMs;
    for (planner.frame = 0; planner.frame < options.frames; ++planner.frame) {
        planner.runFrame();
    }
    planner.plan.finalGame = game;
    return planner.plan;
}
