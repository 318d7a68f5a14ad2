/*
 * Checks which cameras GPLCamFile makes from a file's bytes and which error a malformed file
 * raises. CamFileBuilder composes the bytes, openBytes writes them to a temporary directory and
 * opens them as a SubFile, and the GPLCamFile constructor does the reading, so a bad file shows up
 * as an exception there. The payload holds a count and cameras for group 0, the same for group 1,
 * and then a single camera.
 */
#include "tracks/GPLCamFile.h"

#include "foundation/XAssumption.h"
#include "foundation/XFileRead.h"

#include "tests/fixtures/CamFileBuilder.h"
#include "tests/fixtures/ErrorText.h"
#include "tests/fixtures/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kAssumption = "A programming assumption was invalid: ";

/// The bytes as a file of its own in dir, opened as a whole-file window.
Handle<SubFile> openBytes(const TemporaryDirectory& dir, const std::vector<unsigned char>& bytes)
{
    return Handle<SubFile>(new SubFile(dir.writeFile("test.cam", bytes), false));
}

std::string readError(const std::vector<unsigned char>& bytes)
{
    // Declared first so that it outlives the stream opened on a file inside it.
    const TemporaryDirectory dir;
    return errorText([&] { GPLCamFile cams(openBytes(dir, bytes)); });
}

CamRecord recordAt(float x)
{
    CamRecord r;
    r.x = x;
    return r;
}

TEST(GPLCamFileTest, emptyGroupsLeaveTheSingleCamera)
{
    const CamFileBuilder b = CamFileBuilder::groups({}, {}, recordAt(5));
    // Two counts of 4 bytes and one record of 52 bytes make 60.
    ASSERT_EQ(b.payload.size(), 60u);
    const TemporaryDirectory dir;
    const GPLCamFile cams(openBytes(dir, b.bytes()));
    ASSERT_EQ(cams.cameraCount(), 1);
    EXPECT_EQ(cams.camera(0)->kind(), 2);
    EXPECT_EQ(cams.camera(0)->x(), 5.0);
}

TEST(GPLCamFileTest, camerasInGroupOrder)
{
    const CamFileBuilder b = CamFileBuilder::groups({recordAt(1), recordAt(2)}, {recordAt(3)}, recordAt(4));
    // A camera in a group is followed by a reserved word and so takes 56 bytes: 4 + 2 * 56 for
    // group 0, 4 + 56 for group 1 and 52 for the single camera.
    ASSERT_EQ(b.payload.size(), 228u);
    const TemporaryDirectory dir;
    const GPLCamFile cams(openBytes(dir, b.bytes()));
    ASSERT_EQ(cams.cameraCount(), 4);
    // The kind is the number of the group, and 2 for the single camera.
    const std::int32_t kinds[] = {0, 0, 1, 2};
    for (std::int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(cams.camera(i)->kind(), kinds[i]) << i;
        EXPECT_EQ(cams.camera(i)->x(), double(i + 1)) << i;
    }
    // The handle is shared, not copied.
    EXPECT_TRUE(cams.camera(2) == cams.camera(2));
}

TEST(GPLCamFileTest, recordFieldsByOffset)
{
    CamRecord r;
    // The coordinates and the scale are exact in binary, so they can be compared with EXPECT_EQ
    // after widening to double.
    r.x = 1.5f;
    r.y = -2.25f;
    r.z = 3.0f;
    r.scale = 0.5f;
    // The low byte is zero, so a reader that looked at that byte alone would miss the flag.
    r.flag = 0x100;
    r.measure0 = 10;
    r.measure1 = 11;
    r.measure2 = 12;
    r.angle3 = 0.5f;
    r.angle2 = -1.0f;
    r.angle1 = 1.0f;
    r.measure3 = 13;
    const TemporaryDirectory dir;
    const GPLCamFile cams(openBytes(dir, CamFileBuilder::groups({}, {}, r).bytes()));
    const Handle<Camera> c = cams.camera(0);
    EXPECT_EQ(c->x(), 1.5);
    EXPECT_EQ(c->y(), -2.25);
    EXPECT_EQ(c->z(), 3.0);
    EXPECT_EQ(c->scale(), 0.5);
    EXPECT_TRUE(c->flagSet());
    // The record holds radians and the camera gives degrees: 1 * 180 / pi is 57.2957..., and 0.5
    // gives half of that.
    EXPECT_DOUBLE_EQ(c->angle1(), 57.29577951308232);
    EXPECT_DOUBLE_EQ(c->angle2(), -57.29577951308232);
    EXPECT_DOUBLE_EQ(c->angle3(), 28.64788975654116);
    ASSERT_EQ(c->measureCount(), 4);
    EXPECT_EQ(c->measure(0), 10.0);
    EXPECT_EQ(c->measure(1), 11.0);
    EXPECT_EQ(c->measure(2), 12.0);
    EXPECT_EQ(c->measure(3), 13.0);
    EXPECT_EQ(c->attributeCount(), 0);
    // Asking for an attribute when there are none gives 0 and raises no error.
    EXPECT_EQ(c->attribute(0), 0);
}

TEST(GPLCamFileTest, zeroAnglesAndFlag)
{
    const TemporaryDirectory dir;
    const GPLCamFile cams(openBytes(dir, CamFileBuilder::groups({}, {}, CamRecord()).bytes()));
    EXPECT_EQ(cams.camera(0)->angle1(), 0.0);
    EXPECT_FALSE(cams.camera(0)->flagSet());
}

TEST(GPLCamFileTest, readingChecks)
{
    CamRecord reserved;
    reserved.reserved = 1;
    struct Case {
        const char* name;
        CamFileBuilder file;
        std::string error;
    };
    CamFileBuilder badId = CamFileBuilder::groups({}, {});
    badId.id = 0x4D414354;
    CamFileBuilder badSubtype = CamFileBuilder::groups({}, {});
    badSubtype.subtype = 1;
    // Id and subtype are both wrong here, and the expected id error fixes which is checked first.
    CamFileBuilder idFirst = badSubtype;
    idFirst.id = 0;
    CamFileBuilder oneMore = CamFileBuilder::groups({recordAt(1)}, {});
    // One byte left over after the single camera is already an error: the cameras must use up the
    // payload exactly.
    oneMore.payload.push_back(0);
    CamFileBuilder afterGroup1;
    // No cameras in group 0, one in group 1, and then that camera's reserved word set to 1 where 0
    // is required.
    afterGroup1.word(0).word(1).camera(CamRecord()).word(1).camera(CamRecord());
    CamFileBuilder afterGroup0;
    // The 7 stands in the reserved word after group 0's camera, and the 0 after it is group 1's
    // count.
    afterGroup0.word(1).camera(CamRecord()).word(7).word(0).camera(CamRecord());
    // The record's own word is checked before the word that follows it.
    CamFileBuilder both;
    both.word(1).camera(reserved).word(7).word(0).camera(CamRecord());
    const Case cases[] = {
        {"id", badId, kAssumption + "GPL CAM file id not TCAM"},
        {"subtype", badSubtype, kAssumption + "GPL CAM file subtype not zero"},
        {"id first", idFirst, kAssumption + "GPL CAM file id not TCAM"},
        {"one byte more", oneMore, kAssumption + "GPL CAM file length mismatch"},
        {"after group 1", afterGroup1, kAssumption + "GPL CAM file reserved not zero"},
        {"after group 0", afterGroup0, kAssumption + "GPL CAM file reserved not zero"},
        {"record group 0", CamFileBuilder::groups({reserved}, {}), kAssumption + "GPL Camera reserved not zero"},
        {"record group 2", CamFileBuilder::groups({}, {}, reserved), kAssumption + "GPL Camera reserved not zero"},
        {"record before word", both, kAssumption + "GPL Camera reserved not zero"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readError(c.file.bytes()), c.error) << c.name;
}

TEST(GPLCamFileTest, shortPayloadsFailInTheBuffer)
{
    // The text for running out of payload, as opposed to running out of file, whose text names the
    // file.
    const std::string bufferError = XFileRead("CharBuffer").what();
    CamFileBuilder noSingle;
    noSingle.word(0).word(0);
    CamFileBuilder hugeCount;
    // Only two cameras follow the count. A reader that first made room for the whole count could
    // fail on memory instead of giving this error.
    hugeCount.word(0xFFFFFFFF).camera(CamRecord()).word(0).camera(CamRecord());
    CamFileBuilder countOneShort = CamFileBuilder::groups({recordAt(1)}, {});
    // Raises the count's low byte from 1 to 2. Two cameras then take 4 + 2 * 56 = 116 bytes, the
    // whole payload, and nothing is left for group 1's count.
    countOneShort.payload[0] = 2;
    // A huge count with a faulty first camera reports the camera.
    CamRecord reserved;
    reserved.reserved = 1;
    CamFileBuilder hugeThenFault;
    hugeThenFault.word(0x7FFFFFFF).camera(reserved);
    const struct {
        const char* name;
        CamFileBuilder file;
        std::string error;
    } cases[] = {
        {"empty", CamFileBuilder(), bufferError},
        {"no single camera", noSingle, bufferError},
        {"huge count", hugeCount, bufferError},
        {"count one short", countOneShort, bufferError},
        {"huge count, bad camera", hugeThenFault, kAssumption + "GPL Camera reserved not zero"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readError(c.file.bytes()), c.error) << c.name;
}

TEST(GPLCamFileTest, sizePastTheFileRaisesStreamReadError)
{
    // The payload really has 60 bytes, so 61 is the smallest size that reaches past the end, and
    // the other is the largest a 32-bit field can hold.
    for (std::uint32_t size : {61u, 0xFFFFFFFFu}) {
        CamFileBuilder b = CamFileBuilder::groups({}, {});
        b.size = size;
        const TemporaryDirectory dir;
        // Kept in a handle of its own because the expected text needs the file name after the
        // constructor has thrown.
        const Handle<SubFile> stream = openBytes(dir, b.bytes());
        try {
            GPLCamFile cams(stream);
            ADD_FAILURE() << size << ": no error";
        } catch (const XFileRead& e) {
            EXPECT_EQ(std::string(e.what()), XFileRead(stream->fileName()).what()) << size;
        }
    }
}

TEST(GPLCamFileTest, truncatedHeaderRaisesStreamReadError)
{
    // The header breaks off after four bytes. Searching back from position 0 can match only at the
    // start, so the file name later in the text does not matter.
    EXPECT_EQ(readError({0x4D, 0x41, 0x43, 0x54}).rfind(XFileRead("").what(), 0), 0u);
}

} // namespace
