// SPDX-License-Identifier: Zlib
#include "tests/support/run_program.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "tests/support/probe_log.h"

// Runs a program as a child process and gathers its exit status, output and probe log into a
// ProgramRun, which the expect functions then judge. runProgram builds the child's environment,
// forks, points the child's standard streams at scratch files, and polls until the child ends or
// the hang guard runs out. The probe's log comes back through a file as well, its path handed over
// in PROBE_LOG. The files are read only after the child has been waited for, and are then deleted.
extern char** environ;

namespace {

// A file that cannot be opened reads as empty, so a run without the probe simply has an empty log.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The preloaded probe comes ahead of the sanitizer's runtime, which would refuse to start if it
// checked the link order.
constexpr const char* asanOptions = "verify_asan_link_order=0:detect_leaks=1:halt_on_error=1";

std::string scratchPath(const char* suffix) {
    // The process id keeps test processes that run side by side apart; the counter does the same
    // for the files and runs within one process.
    static int counter = 0;
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir != nullptr ? dir : "/tmp") + "/trio-run-" + std::to_string(getpid()) + "-" +
           std::to_string(counter++) + suffix;
}

}  // namespace

bool allocsCountable() {
    return std::string(TRIO_PROBE_ALLOCS_LIB) != "";
}

ProgramRun runProgram(const ProgramOptions& options) {
    const std::string outPath = scratchPath(".out");
    const std::string errPath = scratchPath(".err");
    const std::string logPath = scratchPath(".log");

    std::vector<std::pair<std::string, std::string>> vars = {
        {"SDL_VIDEO_DRIVER", "dummy"}, {"PROBE_LOG", logPath}, {"ASAN_OPTIONS", asanOptions}};
    if (options.probe) {
        vars.emplace_back("LD_PRELOAD", options.countAllocs ? TRIO_PROBE_ALLOCS_LIB : TRIO_PROBE_LIB);
    }
    // A caller's variable takes the place of the default with the same name, and of an earlier one
    // in its own list, so the last one given wins.
    for (const auto& kv : options.env) {
        std::erase_if(vars, [&](const auto& v) { return v.first == kv.first; });
        vars.push_back(kv);
    }
    std::vector<std::string> envText;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        // An inherited variable that is set anew is dropped, so that the child does not see the
        // same name twice.
        bool replaced = false;
        for (const auto& v : vars) {
            replaced = replaced || v.first == name;
        }
        if (!replaced) {
            envText.push_back(entry);
        }
    }
    for (const auto& v : vars) {
        envText.push_back(v.first + "=" + v.second);
    }
    std::vector<char*> envp;
    // The pointers lead into envText's own strings, so envText must be complete by now and stay
    // unchanged until the exec.
    for (auto& e : envText) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);

    const pid_t child = fork();
    if (child < 0) {
        throw std::runtime_error("fork failed");
    }
    if (child == 0) {
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int in = open("/dev/null", O_RDONLY);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        std::vector<char*> argv;
        // With a wrapper its first word becomes argv[0], the command that is started, and the
        // program's path follows as its last argument.
        for (const std::string& word : options.wrapper) {
            argv.push_back(const_cast<char*>(word.c_str()));
        }
        argv.push_back(const_cast<char*>(options.program.c_str()));
        argv.push_back(nullptr);
        // Looks a name without a slash up in PATH, so a wrapper can be given as plain "valgrind".
        execvpe(argv[0], argv.data(), envp.data());
        // Reached only when the exec failed. _exit skips the exit handlers and the stream buffers
        // that the child copied from the test process; 127 is the shell's status for a command not
        // found.
        _exit(127);
    }

    ProgramRun run;
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(options.hangGuardMs);
    while (true) {
        // WNOHANG makes this return 0 at once while the child runs, which leaves room for the
        // deadline check.
        const pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child) {
            break;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            // Reaps the killed child and fills in status for the macros below.
            waitpid(child, &status, 0);
            // Records the failure without leaving the function, so the output and log up to the
            // kill are still collected.
            ADD_FAILURE() << options.program << " was still running after " << options.hangGuardMs / 1000
                          << " s: taken for hung and killed";
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    run.exited = WIFEXITED(status);
    run.exitStatus = run.exited ? WEXITSTATUS(status) : -1;
    run.out = readFile(outPath);
    run.err = readFile(errPath);
    std::istringstream logText(readFile(logPath));
    for (std::string line; std::getline(logText, line);) {
        run.log.push_back(line);
    }
    std::remove(outPath.c_str());
    std::remove(errPath.c_str());
    std::remove(logPath.c_str());
    return run;
}

std::pair<std::string, std::string> asanOptionsForMemoryReadings() {
    // The caller's ASAN_OPTIONS replaces the default one as a whole, so the usual options are
    // repeated here.
    return {"ASAN_OPTIONS", std::string(asanOptions) + ":detect_stack_use_after_return=0"};
}

int hangGuardForFrames(long frames) {
    // For 10,000 frames: 300,000 + 500,000 = 800,000 ms.
    return static_cast<int>(ProgramOptions{}.hangGuardMs + frames * 50);
}

ProgramRun runScripted(const std::string& program, const std::string& script,
                       std::vector<std::pair<std::string, std::string>> env) {
    ProgramOptions options;
    options.program = program;
    options.env = std::move(env);
    // Added last, so it overrides a PROBE_SCRIPT that the caller put in env.
    options.env.emplace_back("PROBE_SCRIPT", script);
    return runProgram(options);
}

void expectCleanEnd(const ProgramRun& run, long presents) {
    // A failed ASSERT leaves only this function; the calling test goes on.
    ASSERT_TRUE(run.exited) << "ended by a signal";
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(countLines(run, "present "), presents);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    // Guards the step back of four lines from the end just below.
    ASSERT_GE(run.log.size(), 4u);
    const std::vector<std::string> tail(run.log.end() - 4, run.log.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"destroy-texture", "destroy-renderer", "destroy-window", "quit"}));
    // The tail already holds three destroy lines, so this rules out any earlier one.
    EXPECT_EQ(countLines(run, "destroy-"), 3);
}

void expectShellStartUp(const ProgramRun& run, const std::string& caption) {
    ASSERT_GE(run.log.size(), 5u);
    EXPECT_EQ(run.log[0], "init 0x20");
    // Resizable (0x20), high pixel density (0x2000) and hidden (0x08): the
    // window shows once its renderer exists.
    EXPECT_EQ(run.log[1], "window " + caption + " 800x600 flags=0x2028");
    EXPECT_EQ(run.log[2], "renderer (default)");
    // Only the prefix is compared, since the driver's name depends on the machine.
    EXPECT_EQ(run.log[3].rfind("driver ", 0), 0u) << run.log[3];
    // The picture that the program draws into when the window's output is not 800x600.
    EXPECT_EQ(run.log[4], "texture 800x600 target");
    EXPECT_EQ(countLines(run, "logical "), 0);
    EXPECT_EQ(countLines(run, "delay"), 0);
    EXPECT_EQ(countLines(run, "wait"), 0);
    EXPECT_EQ(countLines(run, "vsync"), 0);
}
