// The window's scans under Wine against the Win32 minimal reader, run
// alternately in one run: for each pass, the reader over the game as a
// process of its own, then Corvane.exe started afresh, its NASCAR Racing 3
// Directory box set to the game (the first scan: every track read), one
// character typed that names no directory, a backspace (the rescan), and the
// folder set again by another spelling (every track read again, in a process
// that has read them once).
// Prints each figure and the medians. Several programs (an older build, say)
// take turns within each pass.
//
//     corvane_window_scan.exe READER.EXE GAMEDIR REFERENCE PASSES CORVANE.EXE...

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

/// Runs the command line, its output thrown away, and waits for it; its
/// milliseconds, negative when it fails.
double runProcess(std::string commandLine)
{
    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    const HANDLE nul = CreateFileA("NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited, OPEN_EXISTING, 0, nullptr);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = nul;
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process{};
    const auto start = std::chrono::steady_clock::now();
    const bool created
        = CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process);
    CloseHandle(nul);
    if (!created)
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
    return std::size_t(driver.itemCount(kNascar3Unconverted) + driver.itemCount(kNascar3Ok));
}

/// The track folders under the game's tracks folder.
std::size_t trackFolders(const std::string& game)
{
    WIN32_FIND_DATAA entry;
    const HANDLE listing = FindFirstFileA((game + "\\tracks\\*").c_str(), &entry);
    if (listing == INVALID_HANDLE_VALUE)
        return 0;
    std::size_t count = 0;
    do {
        const std::string name = entry.cFileName;
        if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 && name != "." && name != "..")
            ++count;
    } while (FindNextFileA(listing, &entry));
    FindClose(listing);
    return count;
}

/// Waits until the window lists that many tracks: asked while it scans,
/// the count comes once the scan is done. False after a minute.
bool untilListed(const WindowDriver& driver, std::size_t tracks)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (listed(driver) != tracks)
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        else
            Sleep(1);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 6) {
        std::fprintf(stderr, "usage: corvane_window_scan.exe READER.EXE GAMEDIR REFERENCE PASSES CORVANE.EXE...\n");
        return 2;
    }
    const std::string reader = std::string("\"") + argv[1] + "\" \"" + argv[2] + "\" \"" + argv[3] + "\"";
    const std::string game = argv[2];
    const int passes = std::atoi(argv[4]);
    const std::vector<std::string> programs(argv + 5, argv + argc);
    const std::size_t tracks = trackFolders(game);
    if (tracks == 0) {
        std::fprintf(stderr, "corvane_window_scan: no track folder under %s\\tracks\n", game.c_str());
        return 1;
    }
    // The Directory box scans as soon as its timer allows, not once a
    // person would have stopped typing: each figure holds the timer's own
    // delay (10 to 16 ms) and the wait for the count.
    SetEnvironmentVariableA("CORVANE_TYPING_PAUSE_MS", "0");
    struct Figures {
        std::vector<double> reader, first, ratio, rescan;
    };
    std::vector<Figures> figures(programs.size());
    for (int pass = 0; pass < passes; ++pass) {
        for (std::size_t p = 0; p < programs.size(); ++p) {
            const double read = runProcess(reader);
            if (read < 0) {
                std::fprintf(stderr, "corvane_window_scan: the reader failed\n");
                return 1;
            }
            // A command-line program lists the game as a whole process, in
            // the same place as the window: its time is the first scan's.
            if (programs[p].size() >= 15 && programs[p].compare(programs[p].size() - 15, 15, "corvane-cli.exe") == 0) {
                const double list = runProcess("\"" + programs[p] + "\" list --game nr3 --dir \"" + game + "\"");
                if (list < 0) {
                    std::fprintf(stderr, "corvane_window_scan: the list failed\n");
                    return 1;
                }
                std::printf("pass %d, %s: reader %.0f ms, list %.0f ms (%.2f x)\n", pass + 1, programs[p].c_str(), read, list,
                            list / read);
                std::fflush(stdout);
                figures[p].reader.push_back(read);
                figures[p].first.push_back(list);
                figures[p].ratio.push_back(list / read);
                continue;
            }
            WindowDriver driver(programs[p], kMainTitle);
            if (driver.startupModal())
                driver.dismissStartupModal();
            bool complete = true;
            const double first = millisecondsOf([&] {
                driver.setText(kNascar3Directory, game);
                complete = untilListed(driver, tracks) && complete;
            });
            driver.type(kNascar3Directory, 'x');
            complete = untilListed(driver, 0) && complete;
            Sleep(200);
            const double rescan = millisecondsOf([&] {
                driver.type(kNascar3Directory, '\b');
                complete = untilListed(driver, tracks) && complete;
            });
            // The same folder by another spelling, which nothing read before
            // serves: every track read again, by a process that has read them once.
            const double again = millisecondsOf([&] {
                driver.setText(kNascar3Directory, game + "\\.");
                complete = untilListed(driver, tracks) && complete;
            });
            if (!complete) {
                std::fprintf(stderr, "corvane_window_scan: the window listed %zu of %zu tracks\n", listed(driver), tracks);
                return 1;
            }
            std::printf("pass %d, %s: reader %.0f ms, first scan %.0f ms (%.2f x), rescan %.0f ms, read again %.0f ms, %zu tracks\n",
                        pass + 1, programs[p].c_str(), read, first, first / read, rescan, again, tracks);
            std::fflush(stdout);
            figures[p].reader.push_back(read);
            figures[p].first.push_back(first);
            figures[p].ratio.push_back(first / read);
            figures[p].rescan.push_back(rescan);
        }
    }
    for (std::size_t p = 0; p < programs.size(); ++p)
        std::printf("median, %s: reader %.0f ms, first scan %.0f ms, ratio of each pass to the reader just before %.2f, "
                    "rescan %.0f ms\n",
                    programs[p].c_str(), median(figures[p].reader), median(figures[p].first), median(figures[p].ratio),
                    median(figures[p].rescan));
    return 0;
}
