// Converts one track, held in the middle of its conversion on request, for
// the tests of two programs converting one track at once: built as a
// Windows program and as a native one, run side by side on one game folder,
// the Windows one under Wine.
//
//   conversion_holder GAMEDIR TRACK [SIGNAL]
//       converts TRACK of the NASCAR Racing 3 game in GAMEDIR. With SIGNAL,
//       once the conversion has flushed its first new file (its lock held,
//       its mark made) it makes the file SIGNAL and waits until SIGNAL is
//       removed (60 s at most) before it goes on. Exit status 0 converted,
//       1 already conforming, 4 failed (the error on standard error).

#include "app/remap/ReferencePalette.h"
#include "app/catalogue/SystemReason.h"
#include "app/transaction/TrackConversion.h"
#include "platform/FileOperations.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

constexpr int kConverted = 0;
constexpr int kAlreadyConforms = 1;
constexpr int kUsage = 2;
constexpr int kFailed = 4;

/// The system's operations, held once at the flush of the first new file.
class HoldAtFirstNewFile : public FileOperations {
public:
    explicit HoldAtFirstNewFile(const std::string& signal) : mSignal(signal), mPrevious(install(this)) {}
    ~HoldAtFirstNewFile() override { install(mPrevious); }

    File create(const std::string& path, const std::string& model) override
    {
        const File file = FileOperations::create(path, model);
        if (mNewFile == 0 && path.size() > 12 && path.compare(path.size() - 12, 12, ".corvane-new") == 0)
            mNewFile = file;
        return file;
    }
    void flush(File file) override
    {
        FileOperations::flush(file);
        if (file != mNewFile || mHeld)
            return;
        mHeld = true;
        std::ofstream(mSignal) << "held\n";
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        std::error_code error;
        while (std::filesystem::exists(mSignal, error) && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }

private:
    std::string mSignal;
    FileOperations* mPrevious;
    File mNewFile = 0;
    bool mHeld = false;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: conversion_holder GAMEDIR TRACK [SIGNAL]\n");
        return kUsage;
    }
    try {
        if (argc == 4) {
            HoldAtFirstNewFile hold(argv[3]);
            return convertTrack(argv[1], argv[2], ReferencePalette::nascarRacing3()) == ConvertResult::Converted
                ? kConverted : kAlreadyConforms;
        }
        return convertTrack(argv[1], argv[2], ReferencePalette::nascarRacing3()) == ConvertResult::Converted
            ? kConverted : kAlreadyConforms;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", withSystemReason(e).c_str());
    }
    return kFailed;
}
