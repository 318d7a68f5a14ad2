#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

/// Reads the fields of a commit record or a backup note in order; any
/// mismatch leaves it failed.
class RecordReader {
public:
    explicit RecordReader(const std::string& bytes) : mBytes(bytes) {}

    bool failed() const { return mFailed; }
    bool atEnd() const { return mAt == mBytes.size(); }

    /// The rest of the line, its line feed taken.
    std::string line()
    {
        const std::size_t end = mBytes.find('\n', mAt);
        if (end == std::string::npos) {
            mFailed = true;
            return std::string();
        }
        std::string text = mBytes.substr(mAt, end - mAt);
        mAt = end + 1;
        return text;
    }
    /// A decimal number followed by one space, or by a line feed when last.
    std::uint64_t number(bool last = false) { return field(10, 20, last); }
    /// 16 hexadecimal digits followed by one space.
    std::uint64_t digest() { return field(16, 16, false, true); }
    /// count bytes followed by a line feed.
    std::string bytes(std::uint64_t count)
    {
        if (mFailed || count > mBytes.size() - mAt || mAt + count >= mBytes.size() || mBytes[mAt + count] != '\n') {
            mFailed = true;
            return std::string();
        }
        std::string text = mBytes.substr(mAt, count);
        mAt += count + 1;
        return text;
    }

private:
    std::uint64_t field(int base, std::size_t maxDigits, bool last, bool exact = false)
    {
        std::size_t end = mAt;
        std::uint64_t value = 0;
        while (end < mBytes.size() && end - mAt < maxDigits) {
            const char c = mBytes[end];
            int digit = -1;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (base == 16 && c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            if (digit < 0)
                break;
            if (value > (~std::uint64_t(0) - std::uint64_t(digit)) / std::uint64_t(base)) {
                mFailed = true;
                return 0;
            }
            value = value * std::uint64_t(base) + std::uint64_t(digit);
            ++end;
        }
        const char closing = last ? '\n' : ' ';
        // Numbers in their one spelling: no leading zeros.
        const bool padded = !exact && end - mAt > 1 && mBytes[mAt] == '0';
        if (mFailed || end == mAt || padded || (exact && end - mAt != maxDigits) || end >= mBytes.size()
            || mBytes[end] != closing) {
            mFailed = true;
            return 0;
        }
        mAt = end + 1;
        return value;
    }

    const std::string& mBytes;
    std::size_t mAt = 0;
    bool mFailed = false;
};

