#ifndef _WIN32

#include "platform/FileOperations.h"
#include "tests/fixtures/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

/// Bytes that differ from block to block, so a block written out of place shows.
std::vector<unsigned char> patterned(std::size_t size, unsigned seed)
{
    std::vector<unsigned char> bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<unsigned char>(i * 131 + i / 4096 + seed);
    return bytes;
}

/// Writes bytes into a new file at path in blocks of the sizes given, in
/// turn, flushes it and closes it.
void writeNewFile(const std::string& path, const std::vector<unsigned char>& bytes, const std::vector<std::size_t>& blocks)
{
    FileOperations& operations = FileOperations::current();
    const FileOperations::File file = operations.create(path, std::string());
    std::size_t at = 0;
    for (std::size_t i = 0; at < bytes.size(); ++i) {
        const std::size_t count = std::min(blocks[i % blocks.size()], bytes.size() - at);
        operations.write(file, bytes.data() + at, count);
        at += count;
    }
    operations.flush(file);
    operations.close(file);
}

std::vector<unsigned char> contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

TEST(NewFileWritebackTest, blocksOfEverySizeAcrossTheWritebackStepsReadBackWhole)
{
    // Blocks below, at and above the MiB in which writeback starts, and ones
    // that end just before or just after a MiB.
    TemporaryDirectory directory;
    const std::vector<unsigned char> bytes = patterned((std::size_t(5) << 20) + 12345, 3);
    const std::string path = directory.pathOf("new.bin");
    writeNewFile(path, bytes, {1, (std::size_t(1) << 20) - 1, 2, 300000, std::size_t(3) << 20, 4096});
    EXPECT_EQ(contents(path), bytes);
}

TEST(NewFileWritebackTest, aChildMadeWhileWritebackRunsWritesAndClosesItsOwnFiles)
{
    // The parent's writes have started the writeback; the child made by fork
    // (as the kill tests make theirs) writes, flushes and closes its own new
    // files beside it. A child that hangs is stopped by its alarm.
    TemporaryDirectory directory;
    const std::vector<unsigned char> parentBytes = patterned(std::size_t(4) << 20, 5);
    const std::vector<unsigned char> childBytes = patterned(std::size_t(3) << 20, 9);
    FileOperations& operations = FileOperations::current();
    const FileOperations::File open = operations.create(directory.pathOf("parent.bin"), std::string());
    operations.write(open, parentBytes.data(), parentBytes.size());

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::alarm(20);
        try {
            writeNewFile(directory.pathOf("child.bin"), childBytes, {std::size_t(1) << 20, 700000});
        } catch (...) {
            _exit(2);
        }
        _exit(contents(directory.pathOf("child.bin")) == childBytes ? 0 : 3);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    operations.flush(open);
    operations.close(open);
    EXPECT_TRUE(WIFEXITED(status)) << "signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0);
    EXPECT_EQ(contents(directory.pathOf("parent.bin")), parentBytes);
}

#endif
