/*
 * Reads eight words, offers the first seven as position, angles and scale, and uses the last as
 * the key of the child. The raw words are never changed, so the conversions do not affect what is
 * written.
 */
#include "objects3d/N2Transformation2.h"

#include "foundation/Units.h"
#include "objects3d/N2RecordWords.h"
#include "objects3d/N2RecordWriter.h"
#include "objects3d/N2TdoFile.h"

N2Transformation2::N2Transformation2(N2TdoFile* file, CharBuffer& buffer, std::int32_t key) : mFile(file), mKey(key), mLocation(key)
{
    for (auto& word : mWords)
        word = readWord(buffer);
}

Handle<ThreeDObject> N2Transformation2::child() const
{
    return mFile->object(std::int32_t(mWords[7]));
}

double N2Transformation2::x() const
{
    return lengthToKilometres(std::int32_t(mWords[0]));
}

double N2Transformation2::y() const
{
    return lengthToKilometres(std::int32_t(mWords[1]));
}

double N2Transformation2::z() const
{
    return lengthToKilometres(std::int32_t(mWords[2]));
}

double N2Transformation2::angle1() const
{
    // Angles are signed, with 2^31 for 180 degrees, so 0x40000000 is 90 and 0xC0000000 is -90.
    return angleToDegrees(std::int32_t(mWords[5]));
}

double N2Transformation2::angle2() const
{
    return angleToDegrees(std::int32_t(mWords[4]));
}

double N2Transformation2::angle3() const
{
    return angleToDegrees(std::int32_t(mWords[3]));
}

double N2Transformation2::scale() const
{
    // The scale is 16.16 fixed point and is passed on unsigned: 0x00018000 is 1.5.
    return scaleToFactor(mWords[6]);
}

void N2Transformation2::write(const Handle<SubFile>& stream, std::int32_t location)
{
    mLocation = location;
    N2RecordWriter record(19);
    for (int i = 0; i < 7; ++i)
        record.word(mWords[i]);
    // The child goes last, matching its place in word 7.
    record.location(child());
    record.write(stream);
}
