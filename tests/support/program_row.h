// SPDX-License-Identifier: Zlib
// One listed program as the tests that loop over every program see it: the
// build writes the table (listed_programs.h) from TRIO_PROGRAMS and each
// program's program.json.
#pragma once

struct ProgramRow {
    const char* name;
    const char* binary;
    const char* title;  // program.json's title: the window's caption and the start of every title it sets
    bool seeds;         // program.json's random: it seeds a random source at start-up
};
