/*
 * Drives the command line inside the test process, with string streams for its two outputs, a
 * directory lookup supplied by the test and a flag that says whether standard error is a terminal.
 * The tests write a sample game into a temporary directory, run commands through InProcess and
 * compare the exit status and the exact texts. Progress goes to the error stream as texts
 * separated by carriage returns, which shownTexts turns back into the sequence a user saw. Some
 * tests run several commands on one game, so the order of their conversions and restores matters.
 */
#include "cli/CommandLine.h"

#include "app/catalogue/Game.h"
#include "app/remap/ReferencePalette.h"
#include "platform/PathSeparator.h"
#include "tests/fixtures/ReferenceColours.h"
#include "tests/fixtures/SampleGame.h"
#include "tests/fixtures/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

/// The program run in this process, with the directory lookup and the
/// terminal test under the test's control.
struct InProcess {
    // The streams gather the text of each run made on the object, so the tests use a new InProcess
    // for each command whose output they compare.
    std::ostringstream out;
    std::ostringstream err;

    int run(std::vector<std::string> arguments, CommandLine::DirectoryLookup lookup, bool errIsTerminal = false)
    {
        // The name goes in before the pointers are taken: argv points into these strings, and an
        // insertion afterwards could move them.
        arguments.insert(arguments.begin(), "corvane");
        std::vector<const char*> argv;
        for (const std::string& argument : arguments)
            argv.push_back(argument.c_str());
        return CommandLine(out, err, std::move(lookup), errIsTerminal).run(static_cast<int>(argv.size()), argv.data());
    }
};

// An empty string is how a lookup says that it knows no directory for the game.
std::string nowhere(const Game&)
{
    return {};
}

TEST(CommandLineTest, directoriesComeFromTheLookupWhenNoDirIsGiven)
{
    TemporaryDirectory root;
    const std::string legends = root.pathOf("legends");
    SampleGame(referenceColours(ReferencePalette::nascarLegends())).write(legends);
    const auto lookup = [&](const Game& game) { return game.shortName() == "legends" ? legends : std::string(); };

    InProcess games;
    EXPECT_EQ(games.run({"games"}, lookup), 0);
    // Both columns are padded to the longest entry plus two spaces: "NASCAR Legends" has 14
    // characters and gets three, to match the 15 of "NASCAR Racing 3" with two. A game without a
    // directory ends at its name, with no trailing spaces.
    EXPECT_EQ(games.out.str(), "nr3      NASCAR Racing 3\nlegends  NASCAR Legends   " + legends + "\n");

    InProcess list;
    // The sample's damaged track makes the status 1. Just the heading and the start of the first
    // track line are compared.
    EXPECT_EQ(list.run({"list"}, lookup), 1);
    EXPECT_EQ(list.out.str().substr(0, ("legends: " + legends + "\nOK").size()), "legends: " + legends + "\nOK");

    InProcess unknown;
    // A game without a directory is a usage error, status 2, unlike the 1 of a track that fails.
    EXPECT_EQ(unknown.run({"list", "--game", "nr3"}, lookup), 2);
    EXPECT_EQ(unknown.err.str(), "corvane: no directory known for NASCAR Racing 3; pass --dir GAMEDIR\n");
}

TEST(CommandLineTest, progressLineOnlyOnATerminalAndNeverWithJson)
{
    TemporaryDirectory root;
    const std::string game = root.pathOf("nr3");
    SampleGame(referenceColours(ReferencePalette::nascarRacing3())).write(game);

    InProcess plain;
    EXPECT_EQ(plain.run({"convert", "--game", "nr3", "--dir", game, "--dry-run", "dover"}, nowhere, false), 0);
    EXPECT_EQ(plain.err.str(), "");

    InProcess json;
    EXPECT_EQ(json.run({"convert", "--json", "--game", "nr3", "--dir", game, "--dry-run", "dover"}, nowhere, true), 0);
    EXPECT_EQ(json.err.str(), "");

    InProcess terminal;
    // The dry runs above wrote nothing, so dover is still unconverted and this run has real work
    // to show.
    EXPECT_EQ(terminal.run({"convert", "--game", "nr3", "--dir", game, "dover"}, nowhere, true), 0);
    // Updates count up from the first member to all of them, each from the
    // start of the line, and the line is blanked before the result is written.
    const std::string shown = terminal.err.str();
    const std::string first = "\rconverting dover: 1/";
    const std::size_t at = shown.find(first);
    ASSERT_NE(at, std::string::npos) << shown;
    // The total is read from the line itself: in "1/7 members" the text between the slash and the
    // next space is "7", and the last update must then read "7/7 members".
    const std::size_t countAt = at + first.size();
    const std::string count = shown.substr(countAt, shown.find(' ', countAt) - countAt);
    const std::string final = "converting dover: " + count + "/" + count + " members";
    EXPECT_NE(shown.find(std::string("\r") + final), std::string::npos) << shown;
    // As many spaces as the last text has characters, so nothing of it stays on the terminal when
    // the result is written.
    EXPECT_TRUE(shown.ends_with(std::string("\r") + std::string(final.size(), ' ') + std::string("\r"))) << shown;
    EXPECT_EQ(terminal.out.str(), "converted dover\n");
}

/// The texts a progress line showed, in order: each rewrite from the start
/// of the line once, the blanking and the padding left out.
std::vector<std::string> shownTexts(const std::string& shown)
{
    std::vector<std::string> texts;
    std::istringstream pieces(shown);
    for (std::string piece; std::getline(pieces, piece, '\r');) {
        // For a piece of spaces alone find_last_not_of gives npos, and npos + 1 wraps to 0, so the
        // whole piece is erased and then dropped as empty.
        piece.erase(piece.find_last_not_of(' ') + 1);
        // Just neighbours are compared, so a text that comes back after a different one is kept.
        if (!piece.empty() && (texts.empty() || texts.back() != piece))
            texts.push_back(piece);
    }
    return texts;
}

TEST(CommandLineTest, progressLineOfARunOfTracksCountsThem)
{
    TemporaryDirectory root;
    const std::string game = root.pathOf("nr3");
    SampleGame(referenceColours(ReferencePalette::nascarRacing3())).write(game);

    // Bristol, charlotte (damaged: reported, never converted) and dover. The
    // archives of the sample tracks have 6 members each, and the conversion
    // counts the file the track palette came from once more: 7 steps.
    InProcess all;
    EXPECT_EQ(all.run({"convert", "--backup", "--all", "--game", "nr3", "--dir", game}, nowhere, true), 1);
    std::vector<std::string> expected;
    // Charlotte takes the second place in the count though it shows no text, hence 1 of 3 followed
    // by 3 of 3.
    for (const char* track : {"Bristol (1 of 3)", "dover (3 of 3)"}) {
        expected.push_back(std::string("converting ") + track);
        for (int done = 1; done <= 7; ++done)
            expected.push_back(std::string("converting ") + track + ": " + std::to_string(done) + "/7 members");
    }
    EXPECT_EQ(shownTexts(all.err.str()), expected);
    EXPECT_TRUE(all.err.str().ends_with(" \r")) << "the line is blanked at the end";
    EXPECT_EQ(all.out.str(), "converted Bristol\nfailed charlotte: A programming assumption was invalid: N2 subfile not found\n"
                             "converted dover\n");

    InProcess restore;
    // This depends on the backups the conversion above kept. Atlanta and charlotte were not
    // converted and have none, so the count is of 2.
    EXPECT_EQ(restore.run({"restore", "--all", "--game", "nr3", "--dir", game}, nowhere, true), 0);
    const std::string first = "restoring Bristol (1 of 2)";
    const std::string second = "restoring dover (2 of 2)";
    // Two carriage returns meet between the tracks: one ends the blanking of the first text, the
    // other starts the second.
    EXPECT_EQ(restore.err.str(), "\r" + first + "\r" + std::string(first.size(), ' ') + "\r" + "\r" + second + "\r" +
                                     std::string(second.size(), ' ') + "\r");
    EXPECT_EQ(restore.out.str(), "restored Bristol\nrestored dover\n");

    // Named tracks: counted when there are several; never with --json or off a terminal.
    InProcess named;
    // Atlanta already conforms, so its text is followed directly by dover's, with no count of
    // members between them. The restore above made dover convertible again.
    EXPECT_EQ(named.run({"convert", "--dry-run", "--game", "nr3", "--dir", game, "atlanta", "dover"}, nowhere, true), 0);
    EXPECT_EQ(shownTexts(named.err.str()).front(), "converting atlanta (1 of 2)");
    EXPECT_EQ(shownTexts(named.err.str()).at(1), "converting dover (2 of 2)");
    for (const bool json : {false, true}) {
        InProcess quiet;
        std::vector<std::string> arguments = {"restore", "--dry-run", "--all", "--game", "nr3", "--dir", game};
        if (json)
            arguments.push_back("--json");
        // The flag serves for both conditions: the run with --json has a terminal and must be
        // silent because of the option, the other is silent because it has no terminal.
        quiet.run(arguments, nowhere, json);
        EXPECT_EQ(quiet.err.str(), "") << json;
    }
}

TEST(CommandLineTest, anErrorOfAnyCommandEndsItWithItsTextAndOne)
{
    const auto failing = [](const Game&) -> std::string { throw std::runtime_error("registry unreadable"); };
    // An int is no std::exception, so there is no text to report and the general message has to
    // stand in.
    const auto strange = [](const Game&) -> std::string { throw 42; };
    struct Case {
        std::vector<std::string> arguments;
        CommandLine::DirectoryLookup lookup;
        std::string err;
    };
    const Case cases[] = {
        {{"games"}, failing, "corvane: registry unreadable\n"},
        {{"list"}, failing, "corvane: registry unreadable\n"},
        {{"convert", "--game", "nr3", "--all"}, failing, "corvane: registry unreadable\n"},
        {{"preview", "--game", "legends", "oval", "oval.png"}, failing, "corvane: registry unreadable\n"},
        {{"games", "--json"}, strange, "corvane: unexpected error\n"},
    };
    for (const Case& c : cases) {
        InProcess program;
        // Standard output stays empty even with --json: no half-written document comes before the
        // error.
        EXPECT_EQ(program.run(c.arguments, c.lookup), 1) << c.arguments.front();
        EXPECT_EQ(program.err.str(), c.err) << c.arguments.front();
        EXPECT_EQ(program.out.str(), "") << c.arguments.front();
    }
}

} // namespace
