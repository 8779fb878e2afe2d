// SPDX-License-Identifier: Zlib
#include "tests/support/probe_log.h"

#include <cstdio>
#include <sstream>

namespace {

// Turns the probe's flat list of log lines into the views that tests compare: picked lines,
// frames, fills and memory readings. The readers go forward through the lines, tell most kinds
// apart by prefix, and carry what an earlier line set, such as the current colour or title, to the
// lines that depend on it. fillsOf works on the draws that framesOf has already sorted out of a
// frame; the other readers take the log itself.
bool startsWith(const std::string& line, const std::string& prefix) {
    return line.rfind(prefix, 0) == 0;
}

// The title in "window <title> <w>x<h> flags=<f>".
std::string captionOf(const std::string& windowLine) {
    const std::string rest = windowLine.substr(std::string("window ").size());
    // Cut from the right, because a title may hold spaces while the size and the flags do not: "My
    // Game 800x600 flags=0x2028" gives "My Game".
    const std::size_t flags = rest.rfind(' ');
    const std::size_t size = flags == std::string::npos ? std::string::npos : rest.rfind(' ', flags - 1);
    return size == std::string::npos ? rest : rest.substr(0, size);
}

}  // namespace

std::vector<std::string> linesStartingWith(const std::vector<std::string>& log, const std::string& prefix) {
    std::vector<std::string> found;
    for (const auto& line : log) {
        if (startsWith(line, prefix)) {
            found.push_back(line);
        }
    }
    return found;
}

std::vector<std::string> linesBetween(const std::vector<std::string>& log, const std::string& first,
                                      const std::string& stopPrefix) {
    std::vector<std::string> found;
    bool inside = false;
    for (const auto& line : log) {
        // Only the first match opens the section, and the line itself is left out. Without a later
        // stop line the section runs to the end of the log.
        if (!inside && line == first) {
            inside = true;
            continue;
        }
        if (inside) {
            if (startsWith(line, stopPrefix)) {
                break;
            }
            found.push_back(line);
        }
    }
    return found;
}

long countLines(const ProgramRun& run, const std::string& prefix) {
    return static_cast<long>(linesStartingWith(run.log, prefix).size());
}

long indexOf(const std::vector<std::string>& log, const std::string& line) {
    for (std::size_t i = 0; i < log.size(); ++i) {
        if (log[i] == line) {
            return static_cast<long>(i);
        }
    }
    return -1;
}

std::vector<LoggedFrame> framesOf(const ProgramRun& run) {
    // One frame is open from the start, so n present lines give n + 1 entries, and an empty log
    // gives one empty frame.
    std::vector<LoggedFrame> frames(1);
    for (const std::string& line : run.log) {
        LoggedFrame& frame = frames.back();
        if (startsWith(line, "present ")) {
            long presents = 0;
            long allocs = 0;
            // A present line without the allocs part converts only one number, so allocs keeps its
            // -1.
            if (std::sscanf(line.c_str(), "present %ld allocs %ld", &presents, &allocs) == 2) {
                frame.allocs = allocs;
            }
            // This may move the frames in memory and so invalidate the reference above; the next
            // pass takes a fresh one.
            frames.emplace_back();
            continue;
        }
        frame.lines.push_back(line);
        if (startsWith(line, "title ")) {
            frame.titles.push_back(line.substr(6));
        } else if (startsWith(line, "ticks ")) {
            ++frame.clockReads;
        } else if (startsWith(line, "color ") || line == "clear" || startsWith(line, "fill ")) {
            frame.draws.push_back(line);
        }
    }
    return frames;
}

std::vector<std::string> titlesOf(const ProgramRun& run) {
    std::vector<std::string> titles;
    for (const std::string& line : linesStartingWith(run.log, "title ")) {
        titles.push_back(line.substr(6));
    }
    return titles;
}

std::vector<TracedFill> fillsOf(const LoggedFrame& frame) {
    std::vector<TracedFill> fills;
    // Starts empty for each frame: a colour set in an earlier frame does not carry over.
    std::string color;
    for (const std::string& line : frame.draws) {
        if (startsWith(line, "color ")) {
            color = line.substr(6);
        } else if (startsWith(line, "fill ")) {
            TracedFill fill;
            fill.color = color;
            std::istringstream words(line.substr(5));
            words >> fill.x >> fill.y >> fill.w >> fill.h;
            fills.push_back(fill);
        }
    }
    return fills;
}

std::vector<MemoryReading> memoryReadings(const ProgramRun& run) {
    std::vector<MemoryReading> readings;
    std::string title;
    for (const std::string& line : run.log) {
        if (startsWith(line, "window ")) {
            title = captionOf(line);
        } else if (startsWith(line, "title ")) {
            title = line.substr(6);
        }
        MemoryReading reading;
        // Tried on every line; only a line that yields all three numbers counts as a reading, and
        // it takes the title in force at that point.
        if (std::sscanf(line.c_str(), "memory %ld rss_kb=%ld heap_bytes=%ld", &reading.presents, &reading.rssKb,
                        &reading.heapBytes) == 3) {
            reading.title = title;
            readings.push_back(reading);
        }
    }
    return readings;
}
