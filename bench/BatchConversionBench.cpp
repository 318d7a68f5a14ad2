// Converting many small tracks at once, next to the least their writing
// needs: the same replaces batched.

#include "app/transaction/ConversionBatch.h"
#include "app/remap/ReferencePalette.h"
#include "app/transaction/TrackConversion.h"
#include "archive/FileFactoryRegistry.h"
#include "archive/N2FileFactory.h"
#include "bench/BenchData.h"
#include "bench/Benchmarks.h"
#include "platform/PathSeparator.h"
#include "tests/fixtures/TempGame.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

/// Each small track's archive: a few members of every kind.
constexpr std::uint32_t kTrackBytes = 64u << 10;

void check(bool done, const char* what)
{
    if (!done)
        throw std::runtime_error(std::string("batched replace: ") + what + " failed");
}

/// A game of trackCount small unconverted tracks, each its archive alone.
struct SmallTracks {
    TempGame game;
    std::vector<std::string> names;
    std::vector<std::string> archives;
    Bytes pristine;

    explicit SmallTracks(std::uint32_t trackCount) : pristine(trackArchive(unconvertedPalette(false), kTrackBytes).bytes())
    {
        for (std::uint32_t n = 0; n < trackCount; ++n) {
            char name[16];
            std::snprintf(name, sizeof name, "track%04u", n);
            names.push_back(name);
            archives.push_back(game.addTrack(name, DatBuilder()));
        }
        restore();
    }

    /// Every archive as generated, on the disk: no writeback of them runs while the clock does.
    void restore() const
    {
        for (const std::string& archive : archives) {
            const int out = ::open(archive.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            check(out >= 0, "open");
            check(::write(out, pristine.data(), pristine.size()) == ssize_t(pristine.size()), "write");
            ::close(out);
        }
        ::sync();
    }
};

/// The least the writing of the tracks needs, in plain system calls: every
/// archive written anew beside itself from its own bytes, then every new
/// file flushed, then each renamed over its original, then every folder
/// flushed. Returns the seconds it took.
double batchedReplace(const std::vector<std::string>& archives)
{
    const auto start = std::chrono::steady_clock::now();
    std::vector<int> files;
    std::vector<char> bytes;
    for (const std::string& archive : archives) {
        const int in = ::open(archive.c_str(), O_RDONLY | O_CLOEXEC);
        check(in >= 0, "open");
        const off_t size = ::lseek(in, 0, SEEK_END);
        bytes.resize(std::size_t(size));
        check(::pread(in, bytes.data(), bytes.size(), 0) == ssize_t(size), "read");
        ::close(in);
        const int out = ::open((archive + ".replacing").c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        check(out >= 0, "create");
        check(::write(out, bytes.data(), bytes.size()) == ssize_t(size), "write");
        files.push_back(out);
    }
    for (const int file : files) {
        check(::fsync(file) == 0, "fsync");
        ::close(file);
    }
    for (const std::string& archive : archives)
        check(::rename((archive + ".replacing").c_str(), archive.c_str()) == 0, "rename");
    for (const std::string& archive : archives) {
        const int folder = ::open(archive.substr(0, archive.rfind('/')).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        check(folder >= 0, "open folder");
        check(::fsync(folder) == 0, "fsync folder");
        ::close(folder);
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// A registry of the benchmark's own, as a fresh run has.
std::unique_ptr<FileFactoryRegistry> freshRegistry()
{
    static N2FileFactory sPrototype;
    std::unique_ptr<FileFactoryRegistry> registry(new FileFactoryRegistry);
    registry->registerPrototype(&sPrototype);
    return registry;
}

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// In each iteration, one after another, every track put back unconverted
/// before each: the batched replace (the anchor); the tracks converted one
/// by one, each flushing and committing on its own; and the tracks
/// converted through ConversionBatch, as `convert --all` does. The time
/// shown is the batch's; ratio is batch ÷ batched replace, ratio_one_by_one
/// the conversions one by one ÷ batched replace.
void batchAgainstBatchedReplace(benchmark::State& state, std::uint32_t trackCount)
{
    static std::unique_ptr<SmallTracks> tracks;
    if (tracks == nullptr)
        tracks.reset(new SmallTracks(trackCount));
    const ReferencePalette& reference = ReferencePalette::nascarRacing3();
    double replaceSeconds = 0;
    double oneByOneSeconds = 0;
    double batchSeconds = 0;
    for (auto _ : state) {
        replaceSeconds += batchedReplace(tracks->archives);

        tracks->restore();
        std::unique_ptr<FileFactoryRegistry> registry = freshRegistry();
        ConvertOptions options;
        options.registry = registry.get();
        auto start = std::chrono::steady_clock::now();
        for (const std::string& name : tracks->names)
            convertTrack(tracks->game.gameDirectory(), name, reference, options);
        oneByOneSeconds += secondsSince(start);

        tracks->restore();
        registry = freshRegistry();
        options.registry = registry.get();
        start = std::chrono::steady_clock::now();
        const std::vector<ConversionBatch::Outcome> outcomes =
            ConversionBatch::convert(tracks->game.gameDirectory(), tracks->names, reference, options, {});
        const double seconds = secondsSince(start);
        batchSeconds += seconds;
        state.SetIterationTime(seconds);
        for (const ConversionBatch::Outcome& outcome : outcomes) {
            if (outcome.error || outcome.result != ConvertResult::Converted) {
                state.SkipWithError("a track of the batch was not converted");
                return;
            }
        }
        tracks->restore();
    }
    const double n = double(state.iterations());
    state.counters["tracks"] = double(trackCount);
    state.counters["track_KiB"] = double(tracks->pristine.size()) / 1024;
    state.counters["replace_ms"] = replaceSeconds / n * 1000;
    state.counters["one_by_one_ms"] = oneByOneSeconds / n * 1000;
    state.counters["batch_ms"] = batchSeconds / n * 1000;
    state.counters["ratio"] = replaceSeconds > 0 ? batchSeconds / replaceSeconds : 0;
    state.counters["ratio_one_by_one"] = replaceSeconds > 0 ? oneByOneSeconds / replaceSeconds : 0;
}

} // namespace

void registerBatchConversionBenchmarks(const BenchSizes& sizes)
{
    // 1,000 tracks, or the quick run's 20.
    benchmark::RegisterBenchmark("ConvertTracks/AgainstBatchedReplace", batchAgainstBatchedReplace,
        std::min<std::uint32_t>(sizes.trackCount, 1000))
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}
