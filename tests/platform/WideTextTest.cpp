// The Windows build only: elsewhere names are bytes, never wide text.
#ifdef _WIN32
#include "platform/windows/WideText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(WideTextTest, utf8AndTheSystemsWideTextTurnIntoEachOther)
{
    struct Case {
        std::string narrow;
        std::wstring wide;
    };
    const std::vector<Case> cases = {
        {"", L""},
        {"oval", L"oval"},
        {"M\xc3\xb6nch", L"M\u00f6nch"},
        {"\xce\x95\xce\xbb\xce\xbb\xce\xac\xce\xb4\xce\xb1", L"\u0395\u03bb\u03bb\u03ac\u03b4\u03b1"},
        {"\xe6\x9d\xb1\xe4\xba\xac", L"\u6771\u4eac"},
        // Outside the basic plane: a surrogate pair, four bytes.
        {"\xf0\x9f\x8f\x81", L"\xd83c\xdfc1"},
        // A lone surrogate, which a file name may hold, in UTF-8's three-byte form.
        {"a\xed\xa0\x80z", L"a\xd800z"},
        {"\xed\xbf\xbf", L"\xdfff"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wideText(c.narrow), c.wide) << c.narrow;
        EXPECT_EQ(narrowText(c.wide), c.narrow) << c.narrow;
    }
}

TEST(WideTextTest, bytesThatAreNoUtf8BecomeReplacementCharacters)
{
    struct Case {
        std::string narrow;
        std::wstring wide;
    };
    const std::vector<Case> cases = {
        {"M\xf6nch", L"M\xfffdnch"},
        {"t\xff\xfe", L"t\xfffd\xfffd"},
        // Cut short, overlong, past U+10FFFF.
        {"\xe6\x9d", L"\xfffd\xfffd"},
        {"\xc0\xaf", L"\xfffd\xfffd"},
        {"\xf4\x90\x80\x80", L"\xfffd\xfffd\xfffd\xfffd"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wideText(c.narrow), c.wide) << c.narrow;
}

} // namespace
#endif
