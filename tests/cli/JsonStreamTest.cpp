/*
 * Checks that a JSON document streamed in pieces through JsonStream is the same text, character
 * for character, as the one writeJsonObject makes from a complete value. One test builds both
 * forms side by side from the same tracks; the other compares the stream with a literal text.
 */
#include "cli/JsonStream.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

TEST(JsonStreamTest, aDocumentWrittenPieceByPieceReadsAsTheWholeDocumentWritten)
{
    // {"format": 1, "games": [{"game": "nr3", "tracks": [...]}, ...]}, each case's tracks.
    const std::vector<std::vector<Json>> cases = {
        {},
        {Json{{"name", "atlanta"}, {"status", "ok"}}},
        {Json{{"name", "t\xff\xfe"}, {"nameBytes", {116, 255, 254}}, {"status", "unconverted"}},
         Json{{"name", "charlotte"}, {"status", "error"}, {"error", "A \"quoted\"\nline"}, {"backup", true}},
         Json::object(), Json::array()},
    };
    for (std::size_t c = 0; c < cases.size(); ++c) {
        Json games = Json::array();
        std::ostringstream streamed;
        JsonStream document(streamed);
        document.beginArray("games");
        // Two games, so that the separator between objects is compared too, along with a fresh
        // "tracks" array after an earlier one was closed.
        for (int game = 0; game < 2; ++game) {
            Json tracks = Json::array();
            document.beginObject();
            document.member("game", game == 0 ? "nr3" : "legends");
            document.member("list", Json{1, 2});
            document.beginArray("tracks");
            for (const Json& track : cases[c]) {
                tracks.push_back(track);
                document.element(track);
            }
            // The first end closes "tracks", the second the game's object; "games" stays open for
            // the next game.
            document.end();
            document.end();
            games.push_back({{"game", game == 0 ? "nr3" : "legends"}, {"list", Json{1, 2}}, {"tracks", tracks}});
        }
        document.finish();
        std::ostringstream whole;
        // Only "games" is passed, yet the text must match a stream that opens with "format": 1, so
        // both writers add that member themselves.
        writeJsonObject(whole, {{"games", games}});
        EXPECT_EQ(streamed.str(), whole.str()) << "case " << c;
    }
}

TEST(JsonStreamTest, emptyArraysAndTheDocumentsEndAreWrittenAsTheWholeWriterDoes)
{
    std::ostringstream out;
    JsonStream document(out);
    document.beginArray("games");
    document.beginObject();
    document.member("game", "nr3");
    document.beginArray("tracks");
    // Two arrays and an object are still open here; finish has to close them from the innermost
    // out.
    document.finish();
    EXPECT_EQ(out.str(), "{\n"
                         "  \"format\": 1,\n"
                         "  \"games\": [\n"
                         "    {\n"
                         "      \"game\": \"nr3\",\n"
                         "      \"tracks\": []\n"
                         "    }\n"
                         "  ]\n"
                         "}\n");
}

} // namespace
