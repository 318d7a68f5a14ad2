/*
 * Holds the man page to what the program really says and does. The help texts come from running
 * the built program and are cut into names by namesIn; the page is read by manPage, stripped of
 * its font markup, cut by sectionOf and searched by namesWord. Two tests first try these readers
 * on small samples, because a reader that finds nothing would make the comparisons pass without
 * checking. The last test converts and restores a sample track under FolderNames, which collects
 * the file names that appear, and looks for each new one under FILES.
 */
#include "app/remap/ReferencePalette.h"
#include "app/transaction/TrackBackup.h"
#include "app/transaction/TrackConversion.h"
#include "app/transaction/TrackRestore.h"
#include "app/transaction/TrackTransaction.h"
#include "platform/FileOperations.h"
#include "platform/PathSeparator.h"
#include "platform/TrackLock.h"
#include "tests/cli/ProgramRun.h"
#include "tests/fixtures/Bytes.h"
#include "tests/fixtures/PcxBytes.h"
#include "tests/fixtures/ReferenceColours.h"
#include "tests/fixtures/SampleGame.h"
#include "tests/fixtures/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using Names = std::vector<std::string>;

namespace {

/// What one help text names: its commands, options and positional arguments.
struct HelpNames {
    Names commands;
    Names options;
    Names positionals;
};

/// Reads the sections of a help text. An entry is a line indented by exactly
/// two spaces; its first word is the name ("-h,--help" names two options), and
/// what follows (value names, "Needs: --game", descriptions) names nothing new.
HelpNames namesIn(const std::string& help)
{
    HelpNames names;
    // Points at the list that entries go to at the moment; null outside the three known sections.
    Names* section = nullptr;
    std::istringstream lines(help);
    for (std::string line; std::getline(lines, line);) {
        // Any unindented text changes the section, and an unknown heading sets it to null, so
        // indented lines of a footer are not taken for entries. An empty line leaves the section
        // as it is and is dropped by the next check.
        if (!line.empty() && line[0] != ' ') {
            section = line == "Subcommands:"   ? &names.commands
                      : line == "Options:"     ? &names.options
                      : line == "Positionals:" ? &names.positionals
                                               : nullptr;
            continue;
        }
        // The length check comes before line[2] is read. Wrapped descriptions are indented deeper,
        // so their third character is a space and they are skipped.
        if (section == nullptr || line.size() < 3 || line.compare(0, 2, "  ") != 0 || line[2] == ' ')
            continue;
        // In "  -h,--help   Print" the search from 2 finds the space at 11, and 11 - 2 gives the
        // nine characters "-h,--help". With no space after the name, the count is huge and substr
        // takes the rest of the line.
        std::string first = line.substr(2, line.find(' ', 2) - 2);
        std::istringstream parts(first);
        for (std::string name; std::getline(parts, name, ',');)
            section->push_back(name);
    }
    return names;
}

/// The man page's source as a reader sees the words: font changes ("\fB",
/// "\f(CW", "\f[R]") dropped, "\-" read as '-'.
std::string plainText(const std::string& roff)
{
    std::string text;
    for (std::size_t i = 0; i < roff.size(); ++i) {
        // A backslash that ends the text has nothing to escape and is copied like any other
        // character.
        if (roff[i] != '\\' || i + 1 == roff.size()) {
            text += roff[i];
        } else if (roff[i + 1] == '-') {
            text += '-';
            ++i;
        } else if (roff[i + 1] == 'f' && i + 2 < roff.size()) {
            // Leaves i on the last character of the font change, since the loop's own ++i steps
            // past it: the B of "\fB", the W of "\f(CW", the bracket that closes "\f[R]". When
            // that bracket is absent, min turns npos into the last index, so the rest is dropped
            // and the loop ends.
            i += 2;
            if (roff[i] == '(')
                i += 2;
            else if (roff[i] == '[')
                i = std::min(roff.find(']', i), roff.size() - 1);
        } else {
            // Other escapes stay as written: the backslash is kept here and the character after it
            // on the next pass.
            text += roff[i];
        }
    }
    return text;
}

// Reads the page anew at each call, from the path the build sets in CORVANE_MAN_PAGE. A file that
// does not open is recorded as a failure, but the function still returns, with empty text; ASSERT
// can't be used in a function that returns a value.
std::string manPage()
{
    std::string path = CORVANE_MAN_PAGE;
#ifdef _WIN32
    // A POSIX path of the build, as the program's path in ProgramRun.
    for (char& c : path)
        if (c == '/')
            c = '\\';
#endif
    std::ifstream file(path, std::ios::binary);
    EXPECT_TRUE(file) << path;
    return plainText(std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>{}));
}

/// The text under a heading of the page (".SH NAME" or ".SS NAME", quotes
/// allowed) up to the next heading of either level; empty when there is none.
std::string sectionOf(const std::string& page, const std::string& macro, const std::string& name)
{
    std::istringstream lines(page);
    std::string text;
    bool inside = false;
    for (std::string line; std::getline(lines, line);) {
        // Either level ends a section, so the text of a ".SH" stops at its first ".SS". Breaking
        // here also means that only the first section of a given name is returned.
        if (line.rfind(".SH", 0) == 0 || line.rfind(".SS", 0) == 0) {
            if (inside)
                break;
            // Both macros are three characters long. For .SH "EXIT STATUS" the title loses the
            // leading space and then its quotes, so callers pass the bare name.
            std::string title = line.substr(3);
            title.erase(0, title.find_first_not_of(' '));
            if (title.size() >= 2 && title.front() == '"' && title.back() == '"')
                title = title.substr(1, title.size() - 2);
            // The macro has to match as well as the title, so a command's .SS is not mistaken for
            // a .SH of the same name.
            inside = line.rfind(macro, 0) == 0 && title == name;
            continue;
        }
        if (inside)
            text += line + '\n';
    }
    return text;
}

/// Whether text holds word on its own: "--dir" is not in "--directory", nor
/// "-h" in "--help".
bool namesWord(const std::string& text, const std::string& word)
{
    // The hyphen counts as part of a word, which is what keeps "-h" from being found inside
    // "--help". A dot does not count: "NAME" alone would be found in "NAME.orig".
    const auto isWordChar = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    };
    // A hit inside a longer word doesn't settle it; the search goes on one character later, so
    // "--directory or --dir" still holds "--dir".
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        const bool startsWord = at == 0 || !isWordChar(text[at - 1]);
        const std::size_t end = at + word.size();
        if (startsWord && (end == text.size() || !isWordChar(text[end])))
            return true;
    }
    return false;
}

// Runs the built program and returns its standard output. The arguments must not be empty, as the
// first one labels a failure.
std::string helpOf(const Names& arguments)
{
    const ProgramRun run = runCorvane(arguments);
    EXPECT_EQ(run.status, 0) << arguments.front();
    return run.out;
}

/// The system's file operations, noting at each call, before and after it,
/// every name in one folder: all that a conversion or a restore has there
/// at any moment.
class FolderNames : public FileOperations {
public:
    // Installs itself and keeps the pointer that install returns, which the destructor hands back.
    // The object must therefore live as long as the work it watches, and nested watches must end
    // in reverse order.
    explicit FolderNames(std::string directory) : mDirectory(std::move(directory)), mPrevious(FileOperations::install(this)) {}
    ~FolderNames() override { FileOperations::install(mPrevious); }

    File create(const std::string& path, const std::string& model) override
    {
        // Noted on both sides of the call: before, for names that have come up by other means, and
        // after, for the file just created, which a later step may rename or remove.
        note();
        const File file = FileOperations::create(path, model);
        note();
        return file;
    }
    void replace(const std::string& from, const std::string& to) override
    {
        // The name in from is gone once the replacement is done, so it has to be noted first.
        note();
        FileOperations::replace(from, to);
        note();
    }
    void remove(const std::string& path) override
    {
        // A removal adds no name, so one look beforehand is enough to catch the file about to
        // vanish.
        note();
        FileOperations::remove(path);
    }
    void keepBackup(const std::string& path, const std::string& backup) override
    {
        // The backup's name exists only after the call, hence the look afterwards.
        FileOperations::keepBackup(path, backup);
        note();
    }

    void note()
    {
        // Looks at this one folder without descending into others. The folder must exist, or the
        // iterator throws.
        for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(mDirectory))
            names.insert(entry.path().filename().string());
    }

    // Grows with each look and never shrinks, so a file that existed only briefly stays listed.
    std::set<std::string> names;

private:
    std::string mDirectory;
    FileOperations* mPrevious;
};

} // namespace

TEST(ManPageTest, helpNamesAreTheFirstWordsOfEachSectionsEntries)
{
    // The last line is a trap: it is indented like an entry and starts with "--json", but the
    // unindented footer line above it has already ended the section.
    const std::string help = "Convert the named tracks.\n"
                             "Usage: corvane convert [OPTIONS] [TRACK...]\n"
                             "\n"
                             "Positionals:\n"
                             "  TRACK TEXT ... Excludes: --all\n"
                             "                              Track directory names under GAMEDIR/tracks.\n"
                             "\n"
                             "Options:\n"
                             "  -h,--help                   Print this help message and exit\n"
                             "  --dir GAMEDIR Needs: --game The game's directory.\n"
                             "  --all Excludes: TRACK       Every track that list shows as Unconverted.\n"
                             "\n"
                             "Subcommands:\n"
                             "  games                       Show each game.\n"
                             "\n"
                             "Without --dir, a game's directory is the \"Path\" of its App Paths entry; see\n"
                             "  --json here in a footer.\n";
    const HelpNames names = namesIn(help);
    EXPECT_EQ(names.positionals, Names{"TRACK"});
    EXPECT_EQ(names.options, (Names{"-h", "--help", "--dir", "--all"}));
    EXPECT_EQ(names.commands, Names{"games"});
}

TEST(ManPageTest, sectionsAndWordsAreReadAsTheReaderSeesThem)
{
    // Mixes the ways a page can write an option: as a macro's argument, between one-letter font
    // changes, and between the "(" and "[" forms.
    const std::string page = plainText(".SH COMMANDS\n"
                                       ".SS list\n"
                                       ".BI \\-\\-dir \" GAMEDIR\"\n"
                                       "Needs \\fB\\-\\-game\\fR, or \\f(CW\\-\\-json\\f[R].\n"
                                       ".SS convert\n"
                                       ".B \\-\\-dry\\-run\n"
                                       ".SH \"EXIT STATUS\"\n"
                                       ".B 2\n");
    const std::string list = sectionOf(page, ".SS", "list");
    EXPECT_TRUE(namesWord(list, "--dir"));
    EXPECT_TRUE(namesWord(list, "--game"));
    EXPECT_TRUE(namesWord(list, "--json"));
    EXPECT_FALSE(namesWord(list, "--dry-run")) << "belongs to the next command";
    EXPECT_FALSE(namesWord(list, "-h"));
    // The hit in "--dir" is followed by an r, so it is no word of its own.
    EXPECT_FALSE(namesWord(list, "--di"));
    EXPECT_TRUE(namesWord(sectionOf(page, ".SS", "convert"), "--dry-run"));
    // The text starts below the heading, which is not part of it.
    EXPECT_EQ(sectionOf(page, ".SH", "EXIT STATUS"), ".B 2\n");
    EXPECT_EQ(sectionOf(page, ".SS", "games"), "");
}

TEST(ManPageTest, everyCommandAndProgramOptionOfTheHelpIsInTheManPage)
{
    const std::string page = manPage();
    const HelpNames names = namesIn(helpOf({"--help"}));
    // With no commands read, the loop below would run zero times and the test would pass without
    // comparing anything.
    ASSERT_FALSE(names.commands.empty()) << "the help's layout changed: no commands read from it";
    for (const std::string& command : names.commands)
        EXPECT_NE(sectionOf(page, ".SS", command), "") << "no section .SS " << command;
    const std::string options = sectionOf(page, ".SH", "OPTIONS");
    for (const std::string& option : names.options)
        EXPECT_TRUE(namesWord(options, option)) << option << " not under OPTIONS";
    // Checks the reading itself: an option lost by namesIn would otherwise just go uncompared.
    for (const char* option : {"-h", "--help", "--version"})
        EXPECT_NE(std::find(names.options.begin(), names.options.end(), option), names.options.end()) << option;
}

TEST(ManPageTest, everyOptionAndArgumentOfEachCommandIsInItsSection)
{
    const std::string page = manPage();
    const std::string common = sectionOf(page, ".SH", "OPTIONS");
    // The commands come from the program's own help, so a new command is checked without a change
    // here. Each one's help takes a run of its own.
    for (const std::string& command : namesIn(helpOf({"--help"})).commands) {
        const std::string section = sectionOf(page, ".SS", command);
        const HelpNames names = namesIn(helpOf({command, "--help"}));
        ASSERT_FALSE(names.options.empty()) << "the help's layout changed: no options read for " << command;
        for (const std::string& option : names.options) {
            // Every command's own -h and --help are described once, for all.
            const bool everyCommands = option == "-h" || option == "--help";
            EXPECT_TRUE(namesWord(everyCommands ? common : section, option)) << command << " " << option;
        }
        for (const std::string& positional : names.positionals)
            EXPECT_TRUE(namesWord(section, positional)) << command << " " << positional;
    }
}

TEST(ManPageTest, everyExitStatusOfTheHelpHasItsEntry)
{
    const std::string help = helpOf({"--help"});
    const std::size_t footer = help.find("Exit status:");
    ASSERT_NE(footer, std::string::npos);
    // "Exit status: 0 success,\n1 a track had an error or failed, 2 usage error."
    Names statuses;
    std::istringstream words(help.substr(footer + 12));
    // Starts as ":" because the heading's colon was cut off with its 12 characters; without it the
    // first status would not count.
    std::string previous = ":";
    for (std::string word; words >> word; previous = word) {
        // A number is a status only right after a colon or comma: 0 follows ":", 1 follows
        // "success," and 2 follows "failed,". A number within a description follows a plain word
        // and is left out.
        const bool afterPunctuation = previous.back() == ':' || previous.back() == ',';
        if (afterPunctuation && word.find_first_not_of("0123456789") == std::string::npos)
            statuses.push_back(word);
    }
    // Comparing with a fixed list also catches a reading that found nothing. A new exit status has
    // to be added here.
    EXPECT_EQ(statuses, (Names{"0", "1", "2"}));

    const std::string exitStatus = sectionOf(manPage(), ".SH", "EXIT STATUS");
    // Asks for the whole entry, a .TP followed by the code alone in bold, since a bare digit could
    // turn up anywhere in the section.
    for (const std::string& code : statuses)
        EXPECT_NE(exitStatus.find(".TP\n.B " + code + "\n"), std::string::npos) << code;
}

TEST(ManPageTest, filesNamesEveryNameTheProgramKeepsInATrackFolder)
{
    const std::string files = sectionOf(manPage(), ".SH", "FILES");
    ASSERT_NE(files, "");
    // NAME stands for a file of the track that the name is made from.
    const std::string names[] = {
        std::string("NAME") + TrackTransaction::kNewSuffix,
        TrackTransaction::kPendingName,
        TrackTransaction::kRecordName,
        std::string("NAME") + TrackBackup::kSuffix,
        TrackTransaction::kNoteName,
        TrackLock::kLockFileName,
    };
    // The names come from the program's own constants, so renaming a file in the code fails here
    // until the page follows.
    for (const std::string& name : names)
        EXPECT_TRUE(namesWord(files, name)) << name << " not under FILES";
}

TEST(ManPageTest, filesNamesWhatAConversionABackupAndARestoreLeaveInTheFolder)
{
    // A track whose archive and loose palette both change: the conversion
    // commits through its record.
    const TemporaryDirectory root;
    const std::string game = root.pathOf("nr3");
    const ReferencePalette& reference = ReferencePalette::nascarRacing3();
    SampleGame(referenceColours(reference)).write(game);
    const std::string track = joinPath(joinPath(game, "tracks"), SampleGame::kUnconverted);
    writeFileBytes(joinPath(track, "night.pcx"), pcxBytes(samplePalette(3)));

    FolderNames seen(track);
    // This look must come before any work: its names are the track's own files, which are left out
    // of the comparison below.
    seen.note();
    const std::set<std::string> own = seen.names;
    ConvertOptions backup;
    // Only the first conversion keeps the originals, which brings up the backup names and gives
    // the restore something to work from. The second one runs with the default options on the
    // restored track.
    backup.keepOriginals = true;
    ASSERT_EQ(convertTrack(game, SampleGame::kUnconverted, reference, backup), ConvertResult::Converted);
    seen.note();
    ASSERT_EQ(restoreTrack(game, SampleGame::kUnconverted), RestoreResult::Restored);
    seen.note();
    ASSERT_EQ(convertTrack(game, SampleGame::kUnconverted, reference), ConvertResult::Converted);
    seen.note();

    // A name made from another one (NAME.orig from Bristol.dat) is documented
    // as NAME and what it adds.
    const std::string files = sectionOf(manPage(), ".SH", "FILES");
    std::set<std::string> documented;
    for (const std::string& name : seen.names) {
        if (own.count(name) != 0)
            continue;
        // Finds the longest other name that this one extends with a dot. "Bristol.dat.orig"
        // extends "Bristol.dat", 11 characters, and becomes "NAME.orig"; taking the longest keeps
        // a shorter match such as "Bristol" from giving "NAME.dat.orig". The size comparison keeps
        // name[other.size()] in range.
        std::size_t base = 0;
        for (const std::string& other : seen.names)
            if (other.size() > base && other.size() < name.size() && name.compare(0, other.size(), other) == 0 &&
                name[other.size()] == '.')
                base = other.size();
        const std::string shown = base == 0 ? name : "NAME" + name.substr(base);
        EXPECT_TRUE(namesWord(files, shown)) << name << " is not under FILES (as " << shown << ")";
        // Recorded whether or not the page names it, so the last check tells only whether the file
        // was seen.
        documented.insert(shown);
    }
    // What the work must have made, seen by the watch at all.
    for (const char* name : {"NAME.corvane-new", "corvane.pending", "corvane.commit", "NAME.orig", "corvane.backup"})
        EXPECT_EQ(documented.count(name), 1u) << name << " was never seen";
}
