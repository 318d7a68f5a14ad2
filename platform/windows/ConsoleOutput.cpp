#include "platform/ConsoleOutput.h"

#include "platform/windows/WideText.h"

#include <windows.h>

#include <iostream>
#include <streambuf>
#include <string>

namespace {

/// The length of text's longest prefix that ends no UTF-8 sequence halfway:
/// the rest waits for the bytes that complete it.
std::size_t completePrefix(const std::string& text)
{
    std::size_t start = text.size();
    // A sequence is at most four bytes: look back for its lead.
    for (std::size_t back = 1; back <= 4 && back <= text.size(); ++back) {
        const unsigned char byte = static_cast<unsigned char>(text[text.size() - back]);
        if ((byte & 0xC0) == 0x80)
            continue;
        const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        start = length > back ? text.size() - back : text.size();
        break;
    }
    return start;
}

/// A stream's bytes, written to a console as wide text.
class ConsoleBuffer : public std::streambuf {
public:
    explicit ConsoleBuffer(HANDLE console) : mConsole(console) {}

protected:
    int_type overflow(int_type c) override
    {
        if (traits_type::eq_int_type(c, traits_type::eof()))
            return sync() == 0 ? traits_type::not_eof(c) : traits_type::eof();
        mPending += traits_type::to_char_type(c);
        if (mPending.size() >= kChunk && !writeComplete())
            return traits_type::eof();
        return c;
    }

    std::streamsize xsputn(const char* bytes, std::streamsize count) override
    {
        mPending.append(bytes, std::size_t(count));
        if (mPending.size() >= kChunk && !writeComplete())
            return 0;
        return count;
    }

    int sync() override { return writeComplete() ? 0 : -1; }

private:
    static constexpr std::size_t kChunk = 4096;

    bool writeComplete()
    {
        const std::size_t complete = completePrefix(mPending);
        const std::wstring wide = wideText(mPending.substr(0, complete));
        mPending.erase(0, complete);
        std::size_t done = 0;
        while (done < wide.size()) {
            DWORD written = 0;
            if (!WriteConsoleW(mConsole, wide.data() + done, DWORD(wide.size() - done), &written, nullptr) || written == 0)
                return false;
            done += written;
        }
        return true;
    }

    HANDLE mConsole;
    std::string mPending;
};

/// Puts stream's text through a console buffer when handle is a console.
void convert(std::ostream& stream, DWORD handle)
{
    const HANDLE console = GetStdHandle(handle);
    DWORD mode = 0;
    if (console == INVALID_HANDLE_VALUE || console == nullptr || !GetConsoleMode(console, &mode))
        return;
    stream.flush();
    // Never freed: the streams may still write while the program ends.
    stream.rdbuf(new ConsoleBuffer(console));
}

} // namespace

void convertConsoleOutput()
{
    convert(std::cout, STD_OUTPUT_HANDLE);
    convert(std::cerr, STD_ERROR_HANDLE);
}
