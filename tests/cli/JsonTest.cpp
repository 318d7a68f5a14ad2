#include "cli/Json.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(JsonTest, utf8IsWellFormedOnlyWithoutOverlongFormsSurrogatesOrCutSequences)
{
    struct Case {
        std::string text;
        bool utf8;
    };
    const std::vector<Case> cases = {
        {"", true},
        {"plain ascii", true},
        {"caf\xc3\xa9", true},
        {"\xe2\x82\xac", true},            // U+20AC
        {"\xed\x9f\xbf", true},            // U+D7FF, the last before the surrogates
        {"\xf4\x8f\xbf\xbf", true},        // U+10FFFF
        {"\xf0\x9f\x8f\x81", true},        // U+1F3C1
        {"caf\xe9", false},                // a Windows code page's byte
        {"t\xff\xfe", false},
        {"\xc0\xaf", false},               // '/' overlong
        {"\xe0\x80\xaf", false},           // '/' overlong in three bytes
        {"\xed\xa0\x80", false},           // U+D800, a surrogate
        {"\xf4\x90\x80\x80", false},       // above U+10FFFF
        {"\xc3", false},                   // cut short
        {"\xe2\x82", false},
        {"\xe2\x28\xa1", false},           // continuation missing
        {"\x80", false},                   // continuation without a lead
    };
    for (const Case& c : cases)
        EXPECT_EQ(isUtf8(c.text), c.utf8) << testing::PrintToString(c.text);
}

TEST(JsonTest, textThatIsNotUtf8KeepsEveryByteBesideItsReplacedForm)
{
    Json object = Json::object();
    setText(object, "name", "t\xff\xfe");
    setText(object, "status", "ok");
    setText(object, "directory", "/games/caf\xc3\xa9");
    EXPECT_EQ(object.dump(0, ' ', false, Json::error_handler_t::replace),
              "{\n\"name\": \"t\xef\xbf\xbd\xef\xbf\xbd\",\n\"nameBytes\": [\n116,\n255,\n254\n],\n\"status\": \"ok\",\n"
              "\"directory\": \"/games/caf\xc3\xa9\"\n}");
}

} // namespace
