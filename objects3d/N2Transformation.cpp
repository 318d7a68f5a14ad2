/*
 * Keeps a transformation as its eight raw words and converts them to units at each call, so
 * writing repeats the first seven exactly, with no rounding.
 */
#include "objects3d/N2Transformation.h"

#include "foundation/Units.h"
#include "objects3d/N2RecordWords.h"
#include "objects3d/N2RecordWriter.h"
#include "objects3d/N2TdoFile.h"

N2Transformation::N2Transformation(N2TdoFile* file, CharBuffer& buffer, std::int32_t key, std::uint8_t type)
    : mFile(file), mType(type), mKey(key), mLocation(key)
{
    for (auto& word : mWords)
        word = readWord(buffer);
}

Handle<ThreeDObject> N2Transformation::child() const
{
    return mFile->object(std::int32_t(mWords[7]));
}

double N2Transformation::x() const
{
    // The cast to signed lets a position be negative: 0xFFFFFFFF counts as -1.
    return lengthToKilometres(std::int32_t(mWords[0]));
}

double N2Transformation::y() const
{
    return lengthToKilometres(std::int32_t(mWords[1]));
}

double N2Transformation::z() const
{
    return lengthToKilometres(std::int32_t(mWords[2]));
}

double N2Transformation::angle1() const
{
    // The angles are stored in reverse, so the first one is in word 5 and the third in word 3.
    return angleToDegrees(std::int32_t(mWords[5]));
}

double N2Transformation::angle2() const
{
    return angleToDegrees(std::int32_t(mWords[4]));
}

double N2Transformation::angle3() const
{
    return angleToDegrees(std::int32_t(mWords[3]));
}

double N2Transformation::scale() const
{
    return scaleToFactor(mWords[6]);
}

void N2Transformation::write(const Handle<SubFile>& stream, std::int32_t location)
{
    mLocation = location;
    N2RecordWriter record(mType);
    // The loop stops before word 7, the child key, because the child's location is written in its
    // place.
    for (int i = 0; i < 7; ++i)
        record.word(mWords[i]);
    record.location(child());
    record.write(stream);
}
