/*
 * Writes a JSON document piece by piece, keeping only a stack of the brackets still open. open
 * pushes a level and end pops it; next runs before each member or element and takes the comma from
 * the top level and the indent from the depth. The caller must use member and beginArray inside an
 * object, element and beginObject inside an array, and call finish last.
 */
#include "cli/JsonStream.h"

namespace {

// Must equal the indent writeJsonObject passes to dump, or the two outputs differ.
constexpr int kIndent = 2;

std::string dumped(const Json& value)
{
    return value.dump(kIndent, ' ', false, Json::error_handler_t::replace);
}

} // namespace

JsonStream::JsonStream(std::ostream& out) : mOut(out)
{
    open('{');
    // The document's version first, as writeJsonObject writes it.
    member("format", kJsonFormat);
}

void JsonStream::next()
{
    Level& level = mLevels.back();
    if (!level.empty)
        mOut << ',';
    level.empty = false;
    mOut << '\n' << std::string(mLevels.size() * kIndent, ' ');
}

void JsonStream::open(char bracket)
{
    mOut << bracket;
    mLevels.push_back({bracket == '{' ? '}' : ']', true});
}

void JsonStream::write(const Json& value)
{
    // The value's own lines, indented as deep as the member or element.
    const std::string text = dumped(value);
    const std::string indent(mLevels.size() * kIndent, ' ');
    std::size_t from = 0;
    // dump escapes newlines inside strings, so each one found here ends a line of the layout and
    // needs the outer indent after it.
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', from)) {
        mOut.write(text.data() + from, std::streamsize(at + 1 - from));
        mOut << indent;
        from = at + 1;
    }
    mOut.write(text.data() + from, std::streamsize(text.size() - from));
}

void JsonStream::member(const std::string& key, const Json& value)
{
    next();
    mOut << dumped(Json(key)) << ": ";
    write(value);
}

void JsonStream::element(const Json& value)
{
    next();
    write(value);
}

void JsonStream::beginArray(const std::string& key)
{
    next();
    mOut << dumped(Json(key)) << ": ";
    open('[');
}

void JsonStream::beginObject()
{
    next();
    open('{');
}

void JsonStream::end()
{
    // Copied, as pop_back destroys the element. The indent below then has the parent's depth, and
    // an empty level closes on its own line as "[]".
    const Level level = mLevels.back();
    mLevels.pop_back();
    if (!level.empty)
        mOut << '\n' << std::string(mLevels.size() * kIndent, ' ');
    mOut << level.closing;
}

void JsonStream::finish()
{
    // Nothing can be added afterwards, since next needs an open level.
    while (!mLevels.empty())
        end();
    mOut << '\n';
    mOut.flush();
}
