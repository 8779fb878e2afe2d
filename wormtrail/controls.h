// The loop logic of wormtrail between the frame loop and the rules: the key
// map, the timed step with its speed curve, and the window title text. Needs
// no window: the caller passes the tick count and sets the title it gets.
#pragma once

#include <SDL3/SDL_keycode.h>

#include <array>
#include <cstdint>

#include "snake_rules.h"

constexpr const char* windowCaption = "Wormtrail";

constexpr std::int64_t slowestStepMs = 140;
constexpr std::int64_t stepSpeedupPerFoodMs = 4;
constexpr std::int64_t fastestStepMs = 60;

// Time between steps at this score: 140 ms, 4 ms less per food, at least 60 ms.
std::int64_t stepIntervalMs(std::int64_t score);

// Applies one key-down. An arrow sets nextDir unless it points against dir
// (the last step, not nextDir), in every state. Return, Space and R restart,
// but only while the game is over. True when the game was restarted, which
// is when the caller must show the title again.
bool handleKey(SnakeState& game, SDL_Keycode key);

// Takes one step when the game runs and stepIntervalMs(score) has passed
// since lastStepMs, reading the score as it is now (after the frame's keys).
// A step starts the next interval at nowMs, however late it came. True when
// it stepped, which is when the caller must show the title again.
bool stepIfDue(SnakeState& game, std::int64_t& lastStepMs, std::int64_t nowMs);

// Long enough for "Wormtrail - Score: " + any score + the game-over text.
using TitleText = std::array<char, 80>;

// "Wormtrail - Score: <score>", plus " - Game Over (R to restart)" when the
// game is over. Writes into `text` and returns it, NUL-terminated; allocates
// nothing.
const char* formatTitle(TitleText& text, std::int64_t score, bool gameOver);
