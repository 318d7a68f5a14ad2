// The window's scans under Wine against the Win32 minimal reader, run
// alternately in one run: for each pass, the reader over the game as a
// process of its own, then Corvane.exe started afresh, its NASCAR Racing 3
// Directory box set to the game (the first scan: every track read), one
// character typed that names no directory, and a backspace (the rescan).
// Prints each figure and the medians.
//
//     corvane_window_scan.exe CORVANE.EXE READER.EXE GAMEDIR REFERENCE PASSES

#include "tests/app/shell/WindowDriver.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kNascar3Unconverted = 1001;
constexpr int kNascar3Ok = 1003;
constexpr int kNascar3Directory = 1008;
constexpr const char* kMainTitle = "Untitled - Corvane";

template <class Work>
double millisecondsOf(Work work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

/// Runs the command line and waits for it; its milliseconds, negative when
/// it fails.
double runProcess(std::string commandLine)
{
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    const auto start = std::chrono::steady_clock::now();
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return -1;
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 1;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return status == 0 ? ms : -1;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

std::size_t listed(const WindowDriver& driver)
{
    return driver.items(kNascar3Unconverted).size() + driver.items(kNascar3Ok).size();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 6) {
        std::fprintf(stderr, "usage: corvane_window_scan.exe CORVANE.EXE READER.EXE GAMEDIR REFERENCE PASSES\n");
        return 2;
    }
    const std::string program = argv[1];
    const std::string reader = std::string("\"") + argv[2] + "\" \"" + argv[3] + "\" \"" + argv[4] + "\"";
    const std::string game = argv[3];
    const int passes = std::atoi(argv[5]);
    std::vector<double> readerMs, firstMs, rescanMs;
    for (int pass = 0; pass < passes; ++pass) {
        const double read = runProcess(reader);
        if (read < 0) {
            std::fprintf(stderr, "corvane_window_scan: the reader failed\n");
            return 1;
        }
        WindowDriver driver(program, kMainTitle);
        if (driver.startupModal())
            driver.dismissStartupModal();
        const double first = millisecondsOf([&] { driver.setText(kNascar3Directory, game); });
        const std::size_t tracks = listed(driver);
        driver.type(kNascar3Directory, 'x');
        const double rescan = millisecondsOf([&] { driver.type(kNascar3Directory, '\b'); });
        if (tracks == 0 || listed(driver) != tracks) {
            std::fprintf(stderr, "corvane_window_scan: the window listed %zu tracks, then %zu\n", tracks, listed(driver));
            return 1;
        }
        std::printf("pass %d: reader %.0f ms, first scan %.0f ms (%.2f x), rescan %.0f ms, %zu tracks\n", pass + 1, read,
                    first, first / read, rescan, tracks);
        std::fflush(stdout);
        readerMs.push_back(read);
        firstMs.push_back(first);
        rescanMs.push_back(rescan);
    }
    std::vector<double> ratios;
    for (std::size_t i = 0; i < firstMs.size(); ++i)
        ratios.push_back(firstMs[i] / readerMs[i]);
    std::printf("median: reader %.0f ms, first scan %.0f ms, ratio of each pass to the reader just before %.2f, rescan %.0f ms\n",
                median(readerMs), median(firstMs), median(ratios), median(rescanMs));
    return 0;
}
