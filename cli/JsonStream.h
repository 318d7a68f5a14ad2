#pragma once

#include "cli/Json.h"

#include <ostream>
#include <string>
#include <vector>

/// One JSON object written piece by piece as it is formed, byte for byte as
/// writeJsonObject would write it whole (indented by two spaces, bytes that
/// are not UTF-8 as U+FFFD, a newline at the end), so a long list is never
/// held in memory. The object is opened, with its "format" member, when the
/// stream is made; members and
/// array elements are written whole, arrays and objects opened and closed
/// around them.
class JsonStream {
public:
    explicit JsonStream(std::ostream& out);
    JsonStream(const JsonStream&) = delete;
    JsonStream& operator=(const JsonStream&) = delete;

    /// A member of the object open now.
    void member(const std::string& key, const Json& value);
    /// An element of the array open now.
    void element(const Json& value);
    /// Opens an array as a member of the object open now.
    void beginArray(const std::string& key);
    /// Opens an object as an element of the array open now.
    void beginObject();
    /// Closes the array or object opened last.
    void end();
    /// Closes everything still open, ends the line and flushes.
    void finish();

private:
    /// Starts the next member or element: its separator, line and indent.
    void next();
    void open(char bracket);
    /// A whole value at the depth of the level open now.
    void write(const Json& value);

    struct Level {
        char closing;
        bool empty;
    };

    std::ostream& mOut;
    std::vector<Level> mLevels;
};
