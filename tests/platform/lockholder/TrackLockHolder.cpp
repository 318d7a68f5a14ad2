// Takes a track's lock and says what it met, for the tests of the lock
// across programs: built as a native program and as a Windows one, run side
// by side on one folder, under Wine for the Windows one.
//
//   track_lock_holder try FOLDER
//       tries once; exit status 0 when the lock was taken, 3 when another
//       holder has it, 4 on any other error (its text on standard error).
//   track_lock_holder hold FOLDER SIGNAL
//       takes the lock, waiting as a conversion does, makes the file SIGNAL,
//       and holds the lock until SIGNAL is removed (60 s at most); exit
//       status as for try.

#include "platform/TrackLock.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <thread>

namespace {

constexpr int kTaken = 0;
constexpr int kUsage = 2;
constexpr int kBusy = 3;
constexpr int kFailed = 4;

int holdUntilSignalGoes(const std::string& signal)
{
    std::ofstream(signal) << "held\n";
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    std::error_code error;
    while (std::filesystem::exists(signal, error) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return kTaken;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string command = argc > 1 ? argv[1] : "";
    if (!((command == "try" && argc == 3) || (command == "hold" && argc == 4))) {
        std::fprintf(stderr, "usage: track_lock_holder try FOLDER | hold FOLDER SIGNAL\n");
        return kUsage;
    }
    try {
        const TrackLock lock(argv[2], command == "try" ? TrackLock::Wait::Never : TrackLock::Wait::Bounded);
        return command == "try" ? kTaken : holdUntilSignalGoes(argv[3]);
    } catch (const TrackLock::Busy&) {
        return kBusy;
    } catch (const std::system_error& e) {
        std::fprintf(stderr, "%s\n", e.code().message().c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
    }
    return kFailed;
}
