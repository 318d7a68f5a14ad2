/*
 * Gives a fuzz process one private directory and moves bytes in and out of its files. The first
 * call of instance() empties and creates the directory, and later calls return the same object.
 * Names given to write() and makeDirectory() are resolved under it, while read() takes a full
 * path.
 */
#include "fuzz/FuzzScratch.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

fs::path scratchBase()
{
    // With an error code, a missing /dev/shm answers false instead of throwing, and the system's
    // temporary directory is used.
    std::error_code error;
    const fs::path shm("/dev/shm");
    if (fs::is_directory(shm, error))
        return shm;
    return fs::temp_directory_path();
}

} // namespace

FuzzScratch& FuzzScratch::instance()
{
    static FuzzScratch scratch;
    return scratch;
}

FuzzScratch::FuzzScratch()
{
    // Named after the process, so parallel fuzzing jobs never share files.
    const fs::path path = scratchBase() / ("corvane-fuzz-" + std::to_string(getpid()));
    // Process ids come round again, so files left under the same name are cleared first. A failed
    // removal is ignored, but create_directories throws when it cannot make the directory.
    std::error_code error;
    fs::remove_all(path, error);
    fs::create_directories(path);
    mDirectory = path.string();
}

FuzzScratch::~FuzzScratch()
{
    // An exception leaving a destructor would end the process, so a failed removal is ignored.
    std::error_code error;
    fs::remove_all(mDirectory, error);
}

std::string FuzzScratch::pathOf(const std::string& name) const
{
    return mDirectory + "/" + name;
}

std::string FuzzScratch::write(const std::string& name, const std::uint8_t* data, std::size_t size) const
{
    const std::string path = pathOf(name);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    // Closing flushes the buffer, so the check below catches a failed flush as well as a failed
    // open or write.
    out.close();
    if (!out)
        throw std::runtime_error("cannot write scratch file " + path);
    return path;
}

std::string FuzzScratch::write(const std::string& name, const std::vector<unsigned char>& bytes) const
{
    return write(name, bytes.data(), bytes.size());
}

std::string FuzzScratch::makeDirectory(const std::string& name) const
{
    const std::string path = pathOf(name);
    fs::create_directories(path);
    return path;
}

std::vector<unsigned char> FuzzScratch::read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read scratch file " + path);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
