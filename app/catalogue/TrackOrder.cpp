/*
 * Orders names by up to three comparisons: less without case, greater without case, then plain
 * bytes to break the tie.
 */
#include "app/catalogue/TrackOrder.h"

#include <algorithm>

namespace {

unsigned char lowerAscii(unsigned char c)
{
    // Bytes outside A to Z pass unchanged, whatever the locale.
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

} // namespace

bool TrackOrder::operator()(const std::string& a, const std::string& b) const
{
    const auto lessIgnoringCase = [](char x, char y) {
        return lowerAscii(static_cast<unsigned char>(x)) < lowerAscii(static_cast<unsigned char>(y));
    };
    if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), lessIgnoringCase))
        return true;
    // Tells greater from equal: "monza" and "Monza" pass both tests and go on to the bytes, where
    // 'M' (77) precedes 'm' (109).
    if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), lessIgnoringCase))
        return false;
    // Equal but for case: byte order, so the order never depends on arrival.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
        [](char x, char y) { return static_cast<unsigned char>(x) < static_cast<unsigned char>(y); });
}
