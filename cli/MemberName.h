#pragma once

#include <string>

/// A file of a track as named on the command line: the type its extension
/// gives (letter case ignored) and the name the factory opens it under.
class MemberName {
public:
    enum class Kind { Pcx, Mip, GplMip, Srb, Tdo, Trk, Cam };

    /// Raises CommandUsageError naming the extension when it is none of
    /// pcx, mip, m16, srb, 3do, trk or cam.
    explicit MemberName(const std::string& member);

    Kind kind() const { return mKind; }
    /// The file name without directory part and extension, as the factory takes it.
    const std::string& baseName() const { return mBaseName; }
    /// The name as given.
    const std::string& text() const { return mText; }

private:
    std::string mText;
    std::string mBaseName;
    Kind mKind = Kind::Pcx;
};
