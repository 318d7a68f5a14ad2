/*
 * Writes a JSON summary to a stream as readable text. An object whose kind is "dat" becomes a
 * table of archive members followed by palette lines; any other object becomes a line for each
 * field, with nested values spread over indented lines. Both routes end in the same flush. The
 * archive route reads its fields without checking for them, so the caller must supply them with
 * the expected types.
 */
#include "cli/SummaryText.h"

#include <algorithm>
#include <cstdint>
#include <iomanip>
#include <string>

namespace {

/// value on one line; nested lists and objects are bracketed.
std::string inlineText(const Json& value, bool nested)
{
    // A string is returned as it stands; dump would put quotes around it and escape its
    // characters.
    if (value.is_string())
        return value.get<std::string>();
    if (value.is_array()) {
        std::string text;
        for (const Json& element : value) {
            if (!text.empty())
                text += ' ';
            text += inlineText(element, true);
        }
        // Brackets appear only below the top level: [1, [2, 3]] gives "1 [2 3]".
        return nested ? "[" + text + "]" : text;
    }
    if (value.is_object()) {
        std::string text;
        for (const auto& [key, element] : value.items()) {
            if (!text.empty())
                text += ", ";
            text += key;
            text += ' ';
            text += inlineText(element, true);
        }
        // {"a": 1, "b": [2]} gives "a 1, b [2]", in braces when it is itself nested.
        return nested ? "{" + text + "}" : text;
    }
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Decides whether a field needs lines of its own. An object does even when empty; a list does only
// if it holds a list or an object, so [1, 2, 3] and [] stay on the key's line.
bool isStructured(const Json& value)
{
    if (value.is_object())
        return true;
    if (!value.is_array())
        return false;
    for (const Json& element : value)
        if (element.is_array() || element.is_object())
            return true;
    return false;
}

void writeFields(std::ostream& out, const Json& summary)
{
    for (const auto& [key, value] : summary.items()) {
        if (!isStructured(value)) {
            out << key << ": " << inlineText(value, false) << '\n';
            continue;
        }
        out << key << ":\n";
        if (value.is_array()) {
            std::size_t index = 0;
            for (const Json& element : value)
                out << "  " << index++ << ": " << inlineText(element, false) << '\n';
        } else {
            for (const auto& [name, element] : value.items())
                out << "  " << name << ": " << inlineText(element, false) << '\n';
        }
    }
}

void writeArchive(std::ostream& out, const Json& summary)
{
    out << summary["archive"].get<std::string>() << ": " << summary["members"].size() << " members\n";
    // Starts at the length of the heading "name", so the columns line up even when the member
    // names are shorter.
    std::size_t nameWidth = 4;
    for (const Json& member : summary["members"])
        nameWidth = std::max(nameWidth, member["name"].get<std::string>().size());
    // setw lasts for one output only, while left and right persist, so the alignment is switched
    // within each row.
    out << std::left << std::setw(int(nameWidth)) << "name" << std::right << std::setw(12) << "size" << std::setw(12) << "offset" << '\n';
    for (const Json& member : summary["members"])
        out << std::left << std::setw(int(nameWidth)) << member["name"].get<std::string>() << std::right << std::setw(12)
            << member["size"].get<std::uint32_t>() << std::setw(12) << member["offset"].get<std::uint32_t>() << '\n';
    out << std::left;
    if (summary.contains("paletteError")) {
        out << "sunny palette: " << summary["paletteError"].get<std::string>() << '\n';
        return;
    }
    for (const Json& game : summary["palette"])
        out << "sunny palette " << (game["conforms"].get<bool>() ? "conforms to " : "does not conform to ")
            << game["name"].get<std::string>() << '\n';
}

} // namespace

void SummaryText::write(std::ostream& out, const Json& summary)
{
    // A summary without a kind falls back to the empty string and is written field by field.
    if (summary.value("kind", "") == "dat")
        writeArchive(out, summary);
    else
        writeFields(out, summary);
    out.flush();
}
