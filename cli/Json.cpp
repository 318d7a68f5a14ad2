/*
 * Writes JSON documents and stores text that may not be UTF-8 in them. setText asks isUtf8 whether
 * the raw bytes are needed too, because writeJsonObject replaces bad bytes when it dumps.
 */
#include "cli/Json.h"

void writeJsonObject(std::ostream& out, const Json& value)
{
    // Keys keep their order, so "format" comes first. A field of that name in value would replace
    // the number but not the place.
    Json document = {{"format", kJsonFormat}};
    for (const auto& [key, field] : value.items())
        document[key] = field;
    out << document.dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
    out.flush();
}

bool isUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        // The least and most a second byte may be, which rules out overlong
        // forms, surrogates and code points above U+10FFFF.
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        // 0xC0 and 0xC1 could only start overlong forms. They fall through to the refusal below,
        // as do stray continuation bytes and leads above 0xF4.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0)
                low = 0xA0;
            else if (lead == 0xED)
                high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            // For example, F4 90 would start U+110000, so 0x8F is the limit after F4.
            length = 4;
            if (lead == 0xF0)
                low = 0x90;
            else if (lead == 0xF4)
                high = 0x8F;
        } else {
            return false;
        }
        // Text cut off inside a character fails here: E2 82 at the end needs 3 bytes and has 2.
        if (i + length > text.size())
            return false;
        const unsigned char second = static_cast<unsigned char>(text[i + 1]);
        if (second < low || second > high)
            return false;
        for (std::size_t k = 2; k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            if (next < 0x80 || next > 0xBF)
                return false;
        }
        i += length;
    }
    return true;
}

void setText(Json& object, const std::string& key, const std::string& text)
{
    object[key] = text;
    if (isUtf8(text))
        return;
    Json bytes = Json::array();
    // char may be signed: without the cast, byte E9 could come out as -23 instead of 233.
    for (const char c : text)
        bytes.push_back(static_cast<unsigned char>(c));
    object[key + "Bytes"] = bytes;
}
