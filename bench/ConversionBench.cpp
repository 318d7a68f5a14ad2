#include "app/remap/ReferencePalette.h"
#include "app/transaction/TrackConversion.h"
#include "app/transaction/TrackPaths.h"
#include "platform/FileOperations.h"
#include "archive/FileFactory.h"
#include "archive/FileFactoryRegistry.h"
#include "archive/N2FileFactory.h"
#include "bench/Benchmarks.h"
#include "bench/DurableReplace.h"
#include "foundation/DirectoryPath.h"
#include "images/PcxFile.h"
#include "tests/fixtures/TempGame.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <vector>

extern char** environ;

namespace {

constexpr const char* kTrack = "bigtrack";

/// A game with one large unconverted track.
struct BigTrack {
    TempGame game;
    std::string archive;
    std::uint64_t archiveBytes = 0;
    std::uint64_t largestMember = 0;
    std::size_t members = 0;

    explicit BigTrack(std::uint32_t byteCount)
    {
        const DatBuilder track = trackArchive(unconvertedPalette(false), byteCount);
        for (std::size_t i = 0; i < track.memberCount(); ++i)
            largestMember = std::max<std::uint64_t>(largestMember, track.entry(i).data.size());
        members = track.memberCount();
        archive = game.addTrack(kTrack, track);
        std::ifstream in(archive, std::ios::binary | std::ios::ate);
        archiveBytes = std::uint64_t(in.tellg());
        pristine = game.root() + "/pristine.dat";
        std::ofstream(pristine, std::ios::binary).write(reinterpret_cast<const char*>(track.bytes().data()),
            std::streamsize(archiveBytes));
    }

    /// Puts the unconverted archive back, as generated, and flushes it.
    void restore() const;

    /// The archive as generated, to restore it from.
    std::string pristine;
};

/// Copies every byte of the archive in blocks of 1 MiB into a new file, as
/// `cp` does, and then, with flush set, flushes the copy to the disk, as
/// `sync FILE` does; returns the seconds the flush took.
double copyArchive(const std::string& from, const std::string& to, bool flush)
{
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (in < 0 || out < 0)
        throw std::runtime_error("cannot open the copy's files");
    std::vector<char> block(1 << 20);
    for (ssize_t got; (got = ::read(in, block.data(), block.size())) > 0;)
        if (::write(out, block.data(), std::size_t(got)) != got)
            throw std::runtime_error("copy failed");
    const auto start = std::chrono::steady_clock::now();
    if (flush && ::fsync(out) != 0)
        throw std::runtime_error("flush failed");
    const double flushSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ::close(in);
    ::close(out);
    return flushSeconds;
}

void BigTrack::restore() const
{
    // Flushed, so no write-back of it runs while the clock does.
    copyArchive(pristine, archive, true);
}

/// The system's file operations, with the time their flushes and their
/// writes take.
class TimedFlushes : public FileOperations {
public:
    TimedFlushes() : mPrevious(FileOperations::install(this)) {}
    ~TimedFlushes() override { FileOperations::install(mPrevious); }

    void write(File file, const void* bytes, std::size_t count) override
    {
        const auto start = std::chrono::steady_clock::now();
        FileOperations::write(file, bytes, count);
        writeSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    void flush(File file) override
    {
        const auto start = std::chrono::steady_clock::now();
        FileOperations::flush(file);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    double seconds = 0;
    double writeSeconds = 0;

private:
    FileOperations* mPrevious;
};

/// The prototype of the benchmark's own registries.
N2FileFactory& prototype()
{
    static N2FileFactory sPrototype;
    return sPrototype;
}

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// Converting the track next to copying its archive into a new file and
/// flushing the copy, in the same iteration; the benchmark's time is the
/// conversion's, which writes its new archive and flushes it too. Every
/// iteration converts the unconverted track: its archive is put back as
/// generated and read by a factory of a registry of its own, as a scan has
/// done before the Convert button is pressed.
void conversionAgainstCopy(benchmark::State& state, BenchSizes sizes)
{
    static const std::unique_ptr<BigTrack> track(new BigTrack(sizes.trackBytes));
    const std::string copy = track->game.root() + "/copy.dat";

    TimedFlushes flushes;
    double copySeconds = 0;
    double flushSeconds = 0;
    double convertSeconds = 0;
    for (auto _ : state) {
        std::remove(copy.c_str());
        auto start = std::chrono::steady_clock::now();
        flushSeconds += copyArchive(track->archive, copy, true);
        copySeconds += secondsSince(start);

        state.PauseTiming();
        track->restore();
        std::unique_ptr<FileFactoryRegistry> registry(new FileFactoryRegistry);
        registry->registerPrototype(&prototype());
        const Handle<FileFactory> factory =
            registry->factoryForDirectory(DirectoryPath(trackDirectory(track->game.gameDirectory(), kTrack)));
        factory->openPcx("sunny");
        ConvertOptions options;
        options.registry = registry.get();
        state.ResumeTiming();

        start = std::chrono::steady_clock::now();
        convertTrack(track->game.gameDirectory(), kTrack, ReferencePalette::nascarRacing3(), options);
        const double seconds = secondsSince(start);
        convertSeconds += seconds;
        state.SetIterationTime(seconds);
    }
    const double n = double(state.iterations());
    state.counters["archive_MiB"] = double(track->archiveBytes) / kMiB;
    state.counters["copy_and_flush_ms"] = copySeconds / n * 1000;
    state.counters["flush_ms"] = flushSeconds / n * 1000;
    state.counters["convert_ms"] = convertSeconds / n * 1000;
    state.counters["convert_flush_ms"] = flushes.seconds / n * 1000;
    state.counters["ratio"] = copySeconds > 0 ? convertSeconds / copySeconds : 0;
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(track->archiveBytes));
}

/// Removes every file of the track folder but its archive: what a
/// conversion keeping the originals leaves there (the backup, its note).
void keepArchiveOnly(const BigTrack& track)
{
    namespace fs = std::filesystem;
    const fs::path archive(track.archive);
    std::vector<fs::path> others;
    for (const fs::directory_entry& entry : fs::directory_iterator(archive.parent_path()))
        if (entry.path().filename() != archive.filename())
            others.push_back(entry.path());
    for (const fs::path& other : others)
        fs::remove(other);
}

/// A fresh registry whose factory has read the track, as a scan has done
/// before Convert is pressed.
std::unique_ptr<FileFactoryRegistry> scannedRegistry(const BigTrack& track)
{
    std::unique_ptr<FileFactoryRegistry> registry(new FileFactoryRegistry);
    registry->registerPrototype(&prototype());
    registry->factoryForDirectory(DirectoryPath(trackDirectory(track.game.gameDirectory(), kTrack)))->openPcx("sunny");
    return registry;
}

/// Converting a track next to the least its writing needs, in the same
/// iteration, one after another: the archive written anew, flushed, renamed
/// over the original and its folder flushed (durableReplace), once plainly
/// and once starting each block's writeback as it is written; then the
/// conversion, then the conversion keeping the originals (--backup). Before
/// each of the four the archive is put back as generated and flushed, and
/// every other file of the track folder removed. The time shown is the
/// conversion's; ratio is conversion ÷ plain replace, ratio_to_writeback
/// conversion ÷ replace with early writeback, backup_ratio the conversion
/// keeping the originals ÷ the conversion.
void conversionAgainstDurableReplace(benchmark::State& state, std::uint32_t trackBytes)
{
    static std::map<std::uint32_t, std::unique_ptr<BigTrack>> tracks;
    std::unique_ptr<BigTrack>& track = tracks[trackBytes];
    if (track == nullptr)
        track.reset(new BigTrack(trackBytes));

    double replaceSeconds = 0;
    double writebackSeconds = 0;
    double convertSeconds = 0;
    double backupSeconds = 0;
    double convertWriteSeconds = 0;
    double convertFlushSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        keepArchiveOnly(*track);
        track->restore();
        replaceSeconds += durableReplace(track->archive, false);
        track->restore();
        writebackSeconds += durableReplace(track->archive, true);

        track->restore();
        std::unique_ptr<FileFactoryRegistry> registry = scannedRegistry(*track);
        ConvertOptions options;
        options.registry = registry.get();
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        {
            TimedFlushes timed;
            convertTrack(track->game.gameDirectory(), kTrack, ReferencePalette::nascarRacing3(), options);
            convertWriteSeconds += timed.writeSeconds;
            convertFlushSeconds += timed.seconds;
        }
        const double seconds = secondsSince(start);
        convertSeconds += seconds;
        state.SetIterationTime(seconds);

        state.PauseTiming();
        track->restore();
        registry = scannedRegistry(*track);
        options.registry = registry.get();
        options.keepOriginals = true;
        start = std::chrono::steady_clock::now();
        convertTrack(track->game.gameDirectory(), kTrack, ReferencePalette::nascarRacing3(), options);
        backupSeconds += secondsSince(start);
        keepArchiveOnly(*track);
        state.ResumeTiming();
    }
    const double n = double(state.iterations());
    state.counters["archive_MiB"] = double(track->archiveBytes) / kMiB;
    state.counters["replace_ms"] = replaceSeconds / n * 1000;
    state.counters["replace_writeback_ms"] = writebackSeconds / n * 1000;
    state.counters["convert_ms"] = convertSeconds / n * 1000;
    state.counters["backup_ms"] = backupSeconds / n * 1000;
    state.counters["convert_write_ms"] = convertWriteSeconds / n * 1000;
    state.counters["convert_flush_ms"] = convertFlushSeconds / n * 1000;
    state.counters["ratio"] = replaceSeconds > 0 ? convertSeconds / replaceSeconds : 0;
    state.counters["ratio_to_writeback"] = writebackSeconds > 0 ? convertSeconds / writebackSeconds : 0;
    state.counters["backup_ratio"] = convertSeconds > 0 ? backupSeconds / convertSeconds : 0;
}

/// Runs a program to its end; false when it could not start or failed.
bool run(const std::vector<std::string>& command)
{
    std::vector<char*> args;
    for (const std::string& arg : command)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    return spawned == 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

/// Whole processes side by side on a 64 MiB track: `cp` of the archive into
/// a new file then `sync FILE`, and a process that converts the track (this
/// program's converting child, which flushes and commits as the window and
/// the command line do). The benchmark's time is the conversion's.
void wholeProcesses(benchmark::State& state, std::uint32_t trackBytes)
{
    static std::unique_ptr<BigTrack> track;
    if (track == nullptr)
        track.reset(new BigTrack(trackBytes));
    const std::string copy = track->game.root() + "/copy.dat";
    double cpSeconds = 0;
    double syncSeconds = 0;
    double convertSeconds = 0;
    for (auto _ : state) {
        std::remove(copy.c_str());
        auto start = std::chrono::steady_clock::now();
        const bool copied = run({"cp", track->archive, copy});
        cpSeconds += secondsSince(start);
        start = std::chrono::steady_clock::now();
        const bool synced = run({"sync", copy});
        syncSeconds += secondsSince(start);

        state.PauseTiming();
        track->restore();
        state.ResumeTiming();
        start = std::chrono::steady_clock::now();
        const bool converted = run({"/proc/self/exe", "--peak-memory-child", track->game.gameDirectory(), kTrack});
        const double seconds = secondsSince(start);
        convertSeconds += seconds;
        state.SetIterationTime(seconds);
        if (!copied || !synced || !converted) {
            state.SkipWithError("a process failed");
            return;
        }
    }
    const double n = double(state.iterations());
    state.counters["archive_MiB"] = double(track->archiveBytes) / kMiB;
    state.counters["cp_ms"] = cpSeconds / n * 1000;
    state.counters["sync_ms"] = syncSeconds / n * 1000;
    state.counters["convert_ms"] = convertSeconds / n * 1000;
    state.counters["ratio"] = cpSeconds + syncSeconds > 0 ? convertSeconds / (cpSeconds + syncSeconds) : 0;
}

/// A number from a line of /proc/self/status ("VmRSS:  1234 kB"), in KiB.
std::uint64_t statusKiB(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with(field + ":"))
            return std::stoull(line.substr(field.size() + 1));
    return 0;
}

/// Converts the track in a process of its own: a fresh process's high-water
/// mark counts nothing of the generator's buffers.
void peakMemory(benchmark::State& state, std::uint32_t trackBytes)
{
    static std::map<std::uint32_t, std::unique_ptr<BigTrack>> tracks;
    std::unique_ptr<BigTrack>& track = tracks[trackBytes];
    if (track == nullptr)
        track.reset(new BigTrack(trackBytes));
    std::uint64_t baseline = 0;
    std::uint64_t peak = 0;
    for (auto _ : state) {
        track->restore();
        int pipe[2];
        if (::pipe(pipe) != 0)
            throw std::runtime_error("pipe failed");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipe[0]);
        const std::string self = "/proc/self/exe";
        const std::string directory = track->game.gameDirectory();
        std::vector<char*> args = {const_cast<char*>(self.c_str()), const_cast<char*>("--peak-memory-child"),
            const_cast<char*>(directory.c_str()), const_cast<char*>(kTrack), nullptr};
        pid_t child = 0;
        const int spawned = posix_spawn(&child, self.c_str(), &actions, nullptr, args.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipe[1]);
        std::string output;
        char buffer[256];
        for (ssize_t got; (got = ::read(pipe[0], buffer, sizeof buffer)) > 0;)
            output.append(buffer, std::size_t(got));
        ::close(pipe[0]);
        int status = 0;
        if (spawned != 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the converting child failed");
            return;
        }
        std::istringstream(output) >> baseline >> peak;
    }
    state.counters["archive_MiB"] = double(track->archiveBytes) / kMiB;
    state.counters["largest_member_MiB"] = double(track->largestMember) / kMiB;
    state.counters["members"] = double(track->members);
    state.counters["rss_before_MiB"] = double(baseline) / 1024;
    state.counters["peak_MiB"] = double(peak) / 1024;
    state.counters["growth_MiB"] = double(peak - std::min(peak, baseline)) / 1024;
    state.counters["growth_over_largest_MiB"] = (double(peak) - double(baseline)) / 1024 - double(track->largestMember) / kMiB;
}

} // namespace

int peakMemoryChild(int argc, char** argv)
{
    if (argc != 4) {
        std::cerr << "usage: corvane_bench --peak-memory-child GAME TRACK\n";
        return 2;
    }
    try {
        const std::uint64_t before = statusKiB("VmRSS");
        convertTrack(argv[2], argv[3], ReferencePalette::nascarRacing3());
        std::cout << before << ' ' << statusKiB("VmHWM") << '\n';
    } catch (const std::exception& e) {
        std::cerr << "corvane_bench: " << e.what() << '\n';
        return 1;
    }
    return 0;
}

void registerConversionBenchmarks(const BenchSizes& sizes)
{
    benchmark::RegisterBenchmark("ConvertTrack/AgainstCopy", conversionAgainstCopy, sizes)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    // 64 MiB, or the quick run's smaller track.
    benchmark::RegisterBenchmark("ConvertTrack/AgainstDurableReplace", conversionAgainstDurableReplace,
        std::min<std::uint32_t>(sizes.trackBytes, 64u << 20))
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    // Two sizes of track: the growth above the largest member stays the same.
    // 64 MiB, or the quick run's smaller track.
    benchmark::RegisterBenchmark("ConvertTrack/WholeProcesses", wholeProcesses, std::min<std::uint32_t>(sizes.trackBytes, 64u << 20))
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ConvertTrack/PeakMemory", peakMemory, sizes.trackBytes)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ConvertTrack/PeakMemory/HalfSize", peakMemory, sizes.trackBytes / 2)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
}
