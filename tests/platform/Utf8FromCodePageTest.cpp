/*
 * Pins how names become UTF-8: on Windows from the system's code page, elsewhere by handing back
 * the same bytes.
 */
#include "platform/Utf8FromCodePage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

#ifdef _WIN32
TEST(Utf8FromCodePageTest, namesInTheCodePageOfTheSystemBecomeUtf8)
{
    // The test's pinned locale has the Western European code page.
    EXPECT_EQ(utf8FromCodePage("M\xf6nch"), "M\xc3\xb6nch");
    // Byte 0x80 is the euro sign here but a control character in Latin-1.
    EXPECT_EQ(utf8FromCodePage("caf\xe9 \x80"), "caf\xc3\xa9 \xe2\x82\xac");
    EXPECT_EQ(utf8FromCodePage("oval"), "oval");
    EXPECT_EQ(utf8FromCodePage(""), "");
}
#else
TEST(Utf8FromCodePageTest, namesInTheCodePageAreTheSystemsOwnBytesHere)
{
    for (const std::string name : {"oval", "M\xf6nch", "M\xc3\xb6nch", "t\xff\xfe", ""})
        EXPECT_EQ(utf8FromCodePage(name), name);
}
#endif

} // namespace
