#include "app/remap/ReferencePalette.h"
#include "app/view/TrackCatalogue.h"
#include "app/transaction/TrackPaths.h"
#include "archive/DatFile.h"
#include "bench/Benchmarks.h"
#include "foundation/LittleEndian.h"
#include "platform/DirectoryEnumeration.h"
#include "platform/PathSeparator.h"
#include "tests/fixtures/PcxBytes.h"
#include "tests/fixtures/TempGame.h"
#include "tests/support/MemoryListBox.h"
#include "tests/support/MemoryShell.h"

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fcntl.h>
#include <fstream>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

/// A game of tracks, every other one conforming to NASCAR Racing 3.
struct ScannedGame {
    TempGame game;

    explicit ScannedGame(std::uint32_t trackCount)
    {
        const ReferencePalette& reference = ReferencePalette::nascarRacing3();
        Palette conforming(256);
        for (std::size_t i = 0; i < 256; ++i)
            conforming.setColourAt(i, reference.colour(i));
        const DatBuilder ok = scannedTrackArchive(conforming);
        const DatBuilder unconverted = scannedTrackArchive(unconvertedPalette(false));
        for (std::uint32_t n = 0; n < trackCount; ++n) {
            char name[16];
            std::snprintf(name, sizeof name, "track%04u", n);
            const std::string archive = game.addTrack(name, n % 2 == 0 ? ok : unconverted);
            ageFile(archive);
            ageFile(game.trackDirectory(name));
        }
    }

    /// As old as an installed game's files, which a rescan trusts at once.
    static void ageFile(const std::string& path)
    {
        std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    }
};

bool isSunny(const unsigned char* nameField)
{
    static const char kName[] = "SUNNY.PCX";
    for (std::size_t i = 0; i < sizeof kName; ++i) {
        const char c = char(nameField[i]);
        if ((c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c) != kName[i])
            return false;
    }
    return true;
}

/// The least a scan can do: enumerate the tracks, open each archive, read
/// its directory, find SUNNY.PCX and read its 768 palette bytes; then the
/// same comparison the catalogue makes. Returns the number of OK tracks.
std::uint32_t minimalScan(const std::string& gameDirectory, const ReferencePalette& reference)
{
    std::uint32_t ok = 0;
    DirectoryEnumeration tracks(trackPattern(gameDirectory));
    DirectoryEnumeration::Entry entry;
    std::vector<unsigned char> directory;
    while (tracks.next(entry)) {
        if (!entry.isDirectory || entry.name == "." || entry.name == "..")
            continue;
        std::ifstream archive(trackArchive(gameDirectory, entry.name), std::ios::binary);
        unsigned char count[2];
        if (!archive.read(reinterpret_cast<char*>(count), 2))
            throw std::runtime_error("unreadable archive");
        directory.resize(std::size_t(readU16(count)) * 27);
        if (!archive.read(reinterpret_cast<char*>(directory.data()), std::streamsize(directory.size())))
            throw std::runtime_error("unreadable directory");
        for (std::size_t e = 0; e < directory.size(); e += 27) {
            const unsigned char* field = directory.data() + e;
            if (!isSunny(field + 10))
                continue;
            unsigned char palette[768];
            archive.seekg(std::streamoff(readU32(field + 23)) + readU32(field + 2) - 768);
            if (!archive.read(reinterpret_cast<char*>(palette), 768))
                throw std::runtime_error("unreadable palette");
            bool same = true;
            for (std::size_t i = 0; i < 256 && same; ++i) {
                const ReferencePalette::Entry& r = reference.entry(i);
                same = r.flag != ReferencePalette::Required ||
                       (palette[3 * i] == r.red && palette[3 * i + 1] == r.green && palette[3 * i + 2] == r.blue);
            }
            ok += same ? 1 : 0;
            break;
        }
    }
    return ok;
}

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void minimalReader(benchmark::State& state, BenchSizes sizes)
{
    static const std::unique_ptr<ScannedGame> game(new ScannedGame(sizes.trackCount));
    for (auto _ : state)
        benchmark::DoNotOptimize(minimalScan(game->game.gameDirectory(), ReferencePalette::nascarRacing3()));
    state.counters["tracks"] = sizes.trackCount;
}

/// The first scan of a game in the run: every factory is built and every
/// palette read. Each run needs a game no scan has seen, generated here;
/// the minimal reader's best of five passes over the same game is the
/// reference it is held against.
void firstScan(benchmark::State& state, BenchSizes sizes)
{
    const ReferencePalette& reference = ReferencePalette::nascarRacing3();
    const ScannedGame game(sizes.trackCount);
    double readerSeconds = 1e9;
    for (int pass = 0; pass < 5; ++pass) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(minimalScan(game.game.gameDirectory(), reference));
        readerSeconds = std::min(readerSeconds, secondsSince(start));
    }
    MemoryListBox unconverted;
    MemoryListBox ok;
    MemoryShell shell;
    double scanSeconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        scanTracks(game.game.gameDirectory(), unconverted, ok, reference, shell);
        scanSeconds = secondsSince(start);
        state.SetIterationTime(scanSeconds);
    }
    if (!shell.messages().empty() || std::uint32_t(ok.count() + unconverted.count()) != sizes.trackCount) {
        state.SkipWithError("the scan did not list every track");
        return;
    }
    state.counters["tracks"] = sizes.trackCount;
    state.counters["reader_ms"] = readerSeconds * 1000;
    state.counters["ratio"] = scanSeconds / readerSeconds;
}

/// One archive's directory read and checked, as every first scan does once
/// per track (the recognition test, whose archive serves the factory).
void archiveDirectory(benchmark::State& state, BenchSizes)
{
    static const std::unique_ptr<ScannedGame> game(new ScannedGame(1));
    const std::string path = trackArchive(game->game.gameDirectory(), "track0000");
    for (auto _ : state) {
        const DatFile archive(path, false);
        benchmark::DoNotOptimize(archive.memberCount());
    }
}

/// Every later scan: no track's files changed, so each status comes from
/// what the first scan kept, after a look at the identities of its folder and
/// archive.
void rescan(benchmark::State& state, BenchSizes sizes)
{
    static const std::unique_ptr<ScannedGame> game(new ScannedGame(sizes.trackCount));
    const ReferencePalette& reference = ReferencePalette::nascarRacing3();
    MemoryListBox unconverted;
    MemoryListBox ok;
    MemoryShell shell;
    scanTracks(game->game.gameDirectory(), unconverted, ok, reference, shell);
    for (auto _ : state)
        scanTracks(game->game.gameDirectory(), unconverted, ok, reference, shell);
    if (!shell.messages().empty() || std::uint32_t(ok.count() + unconverted.count()) != sizes.trackCount)
        state.SkipWithError("the scan did not list every track");
    state.counters["tracks"] = sizes.trackCount;
}

/// Runs the program with its output thrown away; the seconds from its start
/// to its end, or a negative number when it fails.
double runProcess(const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (spawned != 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return secondsSince(start);
}

/// `corvane list` of a game no process has listed, as a whole process,
/// against the minimal reader as a whole process of its own (this program
/// with --minimal-reader-child), run alternately; best of five each. Every
/// process starts with cold caches of its own, and both read the same
/// files, warm in the system's page cache.
void listProcess(benchmark::State& state, BenchSizes sizes)
{
#ifdef CORVANE_PROGRAM
    static const std::unique_ptr<ScannedGame> game(new ScannedGame(sizes.trackCount));
    const std::string directory = game->game.gameDirectory();
    const std::vector<std::string> list = {CORVANE_PROGRAM, "list", "--game", "nr3", "--dir", directory};
    const std::vector<std::string> reader = {"/proc/self/exe", "--minimal-reader-child", directory};
    double listSeconds = 1e9;
    double readerSeconds = 1e9;
    for (auto _ : state) {
        for (int pass = 0; pass < 5; ++pass) {
            const double listed = runProcess(list);
            const double read = runProcess(reader);
            if (listed < 0 || read < 0) {
                state.SkipWithError("a child process failed");
                return;
            }
            listSeconds = std::min(listSeconds, listed);
            readerSeconds = std::min(readerSeconds, read);
        }
        state.SetIterationTime(listSeconds);
    }
    state.counters["tracks"] = sizes.trackCount;
    state.counters["reader_ms"] = readerSeconds * 1000;
    state.counters["ratio"] = listSeconds / readerSeconds;
#else
    (void)sizes;
    for (auto _ : state)
        state.SkipWithError("built without the corvane program");
#endif
}

/// The C anchor built beside this program (MinimalReader.c).
std::string anchorProgram()
{
#ifdef CORVANE_MINIMAL_READER
    return CORVANE_MINIMAL_READER;
#else
    return {};
#endif
}

/// The reference file the C anchors compare with: the 256 colours of
/// NASCAR Racing 3 as red, green, blue, then one byte per entry, 1 where it
/// must match.
void writeReference(const std::string& path)
{
    const ReferencePalette& reference = ReferencePalette::nascarRacing3();
    std::vector<unsigned char> bytes(1024);
    for (std::size_t i = 0; i < 256; ++i) {
        const ReferencePalette::Entry& entry = reference.entry(i);
        bytes[3 * i] = entry.red;
        bytes[3 * i + 1] = entry.green;
        bytes[3 * i + 2] = entry.blue;
        bytes[768 + i] = entry.flag == ReferencePalette::Required ? 1 : 0;
    }
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

/// A game of trackCount tracks, as ScannedGame makes them, and the anchors'
/// reference file beside its tracks folder.
struct AnchoredGame {
    ScannedGame scanned;
    std::string reference;

    explicit AnchoredGame(std::uint32_t trackCount)
        : scanned(trackCount), reference(joinPath(scanned.game.gameDirectory(), "reference.bin"))
    {
        writeReference(reference);
    }
};

/// A child's seconds and the high-water mark of its resident set, from wait4.
struct ProcessRun {
    double seconds = -1;
    double peakMiB = 0;
};

ProcessRun runMeasured(const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    ProcessRun run;
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    struct rusage usage {};
    if (spawned != 0 || ::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return run;
    run.seconds = secondsSince(start);
    run.peakMiB = double(usage.ru_maxrss) / 1024.0;
    return run;
}

/// The peak resident set of one run of the program, in MiB, measured by
/// GNU time (/usr/bin/time), whose child starts with little memory: a child
/// of this program would carry this program's own resident set as the least
/// it can show. 0 when time is missing or the run fails.
double peakOf(const std::vector<std::string>& arguments)
{
    const char* time = "/usr/bin/time";
    if (::access(time, X_OK) != 0)
        return 0;
    char output[] = "/tmp/corvane_bench_peak_XXXXXX";
    const int descriptor = ::mkstemp(output);
    if (descriptor < 0)
        return 0;
    ::close(descriptor);
    std::vector<std::string> measured = {time, "-f", "%M", "-o", output};
    measured.insert(measured.end(), arguments.begin(), arguments.end());
    double kib = 0;
    if (runMeasured(measured).seconds >= 0)
        std::ifstream(output) >> kib;
    ::unlink(output);
    return kib / 1024.0;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

/// `corvane list` (text or --json) of a game no process has listed, as a
/// whole process, against the C anchor as a whole process, run alternately
/// (anchor, then list), eleven times each; medians of each, and the peak
/// resident sets of both (peakOf).
void listAgainstAnchor(benchmark::State& state, BenchSizes sizes, std::uint32_t trackCount, bool json)
{
#ifdef CORVANE_PROGRAM
    if (anchorProgram().empty()) {
        for (auto _ : state)
            state.SkipWithError("built without the C anchor");
        return;
    }
    const std::uint32_t tracks = sizes.trackCount < 2000 ? sizes.trackCount : trackCount;
    const AnchoredGame game(tracks);
    const std::string directory = game.scanned.game.gameDirectory();
    // CORVANE_LIST names another build of the program to measure (an older one, say).
    const char* other = std::getenv("CORVANE_LIST");
    std::vector<std::string> list = {other != nullptr ? other : CORVANE_PROGRAM, "list", "--game", "nr3", "--dir", directory};
    if (json)
        list.push_back("--json");
    const std::vector<std::string> anchor = {anchorProgram(), directory, game.reference};
    std::vector<double> listSeconds;
    std::vector<double> anchorSeconds;
    double listPeak = 0;
    double anchorPeak = 0;
    const int runs = tracks >= 100000 ? 3 : 11;
    for (auto _ : state) {
        for (int pass = 0; pass < runs; ++pass) {
            const ProcessRun read = runMeasured(anchor);
            const ProcessRun listed = runMeasured(list);
            if (listed.seconds < 0 || read.seconds < 0) {
                state.SkipWithError("a child process failed");
                return;
            }
            listSeconds.push_back(listed.seconds);
            anchorSeconds.push_back(read.seconds);
        }
        anchorPeak = peakOf(anchor);
        listPeak = peakOf(list);
        state.SetIterationTime(median(listSeconds));
    }
    state.counters["tracks"] = tracks;
    state.counters["anchor_ms"] = median(anchorSeconds) * 1000;
    state.counters["ratio"] = median(listSeconds) / median(anchorSeconds);
    state.counters["peak_MiB"] = listPeak;
    state.counters["anchor_peak_MiB"] = anchorPeak;
#else
    (void)sizes;
    (void)trackCount;
    (void)json;
    for (auto _ : state)
        state.SkipWithError("built without the corvane program");
#endif
}

} // namespace

int makeGameChild(int argc, char** argv)
{
    if (argc != 4) {
        std::cerr << "usage: corvane_bench --make-game DIR TRACKS\n";
        return 2;
    }
    try {
        const std::string directory = argv[2];
        const std::uint32_t trackCount = std::uint32_t(std::stoul(argv[3]));
        const ReferencePalette& reference = ReferencePalette::nascarRacing3();
        Palette conforming(256);
        for (std::size_t i = 0; i < 256; ++i)
            conforming.setColourAt(i, reference.colour(i));
        const Bytes ok = scannedTrackArchive(conforming).bytes();
        const Bytes unconverted = scannedTrackArchive(unconvertedPalette(false)).bytes();
        std::filesystem::create_directories(joinPath(directory, "tracks"));
        for (std::uint32_t n = 0; n < trackCount; ++n) {
            char name[16];
            std::snprintf(name, sizeof name, "track%04u", n);
            const std::string track = joinPath(joinPath(directory, "tracks"), name);
            std::filesystem::create_directory(track);
            const Bytes& bytes = n % 2 == 0 ? ok : unconverted;
            std::ofstream(joinPath(track, std::string(name) + ".dat"), std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        }
        writeReference(joinPath(directory, "reference.bin"));
    } catch (const std::exception& e) {
        std::cerr << "corvane_bench: " << e.what() << '\n';
        return 1;
    }
    return 0;
}

int minimalReaderChild(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: corvane_bench --minimal-reader-child GAME\n";
        return 2;
    }
    try {
        std::cout << minimalScan(argv[2], ReferencePalette::nascarRacing3()) << '\n';
    } catch (const std::exception& e) {
        std::cerr << "corvane_bench: " << e.what() << '\n';
        return 1;
    }
    return 0;
}

void registerScanBenchmarks(const BenchSizes& sizes)
{
    benchmark::RegisterBenchmark("ScanTracks/MinimalReader", minimalReader, sizes)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ScanTracks/FirstScan", firstScan, sizes)
        ->Iterations(1)
        ->Repetitions(3)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ScanTracks/Rescan", rescan, sizes)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ScanTracks/ArchiveDirectory", archiveDirectory, sizes)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("ScanTracks/ListProcess", listProcess, sizes)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    // 100 000 tracks take 1.5 GB of generated files and minutes: only when asked.
    const char* large = std::getenv("CORVANE_BENCH_LARGE");
    std::vector<std::uint32_t> counts = {2000, 10000};
    if (large != nullptr && std::string(large) == "1")
        counts.push_back(100000);
    for (const std::uint32_t tracks : counts) {
        for (const bool json : {false, true}) {
            const std::string name = "ListAgainstAnchor/" + std::to_string(tracks) + (json ? "/json" : "/text");
            benchmark::RegisterBenchmark(name.c_str(), listAgainstAnchor, sizes, tracks, json)
                ->Iterations(1)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        }
    }
}
