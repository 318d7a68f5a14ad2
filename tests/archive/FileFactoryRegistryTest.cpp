/*
 * Checks how FileFactoryRegistry picks a factory for a directory and when it keeps it. Scripted
 * prototypes are registered, a lookup is made, and the shared log then shows which prototypes were
 * asked, in what order, and whether one was cloned. A lookup that adds nothing to the log was
 * answered from the cache, so tests clear the log between steps to see one lookup alone. The last
 * tests cover the refusals of operations a factory does not provide, and a directory read that
 * bypasses the cache.
 */
#include "archive/FileFactoryRegistry.h"

#include "archive/N2FileFactory.h"
#include "images/MipFile.h"
#include "images/PcxFile.h"
#include "tracks/CamFile.h"
#include "tracks/TrkFile.h"
#include "foundation/XAssumption.h"
#include "foundation/XFileOpen.h"
#include "platform/PathSeparator.h"
#include "tests/fixtures/ErrorText.h"
#include "tests/fixtures/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <utility>
#include <string>
#include <vector>

namespace {

constexpr const char* kUnknownGame = "A programming assumption was invalid: Couldn't determine game for directory";

/// A factory whose recognition test and clone a test scripts; every call is
/// recorded in the shared log as "<name>:<operation>".
class ScriptedFactory : public FileFactory {
public:
    // Prototypes keep the default directory, while a clone is given the one it was made for, so
    // directory() tells them apart. The log is held by reference and must outlive the factory and
    // its clones.
    ScriptedFactory(std::string name, std::vector<std::string>& log, DirectoryPath directory = DirectoryPath("."))
        : mName(std::move(name)), mLog(log), mDirectory(std::move(directory))
    {
    }

    /// Answers each recognition test; the default says no.
    std::function<bool(const DirectoryPath&)> recognise = [](const DirectoryPath&) { return false; };
    /// Throws from the clone when set.
    std::function<void()> failClone;

    Handle<FileFactory> cloneForDirectory(const DirectoryPath& directory) override
    {
        // Logged before the failure, so a clone that throws still shows in the log.
        mLog.push_back(mName + ":clone");
        if (failClone)
            failClone();
        // The clone writes to the same log under its own name and starts with the default script:
        // it recognises nothing and does not inherit failClone.
        return Handle<FileFactory>(new ScriptedFactory(mName + "-clone", mLog, directory));
    }
    Handle<DatFile> datFile() override { return Handle<DatFile>(); }
    DirectoryPath directory() override { return mDirectory; }
    bool canHandleDirectory(const DirectoryPath& directory) override
    {
        // Logged before the script runs, so a test that throws is recorded too.
        mLog.push_back(mName + ":test");
        return recognise(directory);
    }
    /// The test and the clone in one call, as "<name>:recognise", when
    /// inOneCall is set; the default pair of calls otherwise.
    bool inOneCall = false;
    Handle<FileFactory> recogniseDirectory(const DirectoryPath& directory) override
    {
        // The inherited version calls the test and then the clone, so those prototypes log ":test"
        // and, on a yes, ":clone".
        if (!inOneCall)
            return FileFactory::recogniseDirectory(directory);
        mLog.push_back(mName + ":recognise");
        // An empty handle is the answer no, and the registry goes on to the next prototype.
        if (!recognise(directory))
            return Handle<FileFactory>();
        return Handle<FileFactory>(new ScriptedFactory(mName + "-clone", mLog, directory));
    }

private:
    std::string mName;
    std::vector<std::string>& mLog;
    DirectoryPath mDirectory;
};

class FileFactoryRegistryTest : public testing::Test {
protected:
    // Declared before the registry, so the log outlives the cached clones that refer to it. The
    // prototypes are locals of the tests and are registered by plain pointer, so the registry must
    // not delete them.
    std::vector<std::string> mLog;
    TemporaryDirectory mDirectory;
    FileFactoryRegistry mRegistry;
};

// The second attempt shows that a failed lookup leaves nothing behind that would change the next
// answer.
TEST_F(FileFactoryRegistryTest, withoutPrototypesEveryLookupFails)
{
    const DirectoryPath oval(mDirectory.makeDirectory("oval"));
    for (int attempt = 0; attempt < 2; ++attempt)
        EXPECT_EQ(errorText([&] { mRegistry.factoryForDirectory(oval); }), kUnknownGame);
}

TEST_F(FileFactoryRegistryTest, secondLookupReturnsTheCachedFactoryWithoutATest)
{
    ScriptedFactory prototype("n2", mLog);
    prototype.recognise = [](const DirectoryPath&) { return true; };
    mRegistry.registerPrototype(&prototype);
    const DirectoryPath oval(mDirectory.makeDirectory("oval"));

    const Handle<FileFactory> first = mRegistry.factoryForDirectory(oval);
    // A new path object built from the same full path must find the entry, so the key is the
    // path's text and not the object.
    const Handle<FileFactory> second = mRegistry.factoryForDirectory(DirectoryPath(oval.fullPath()));
    EXPECT_TRUE(first == second);
    EXPECT_EQ(first->directory().fullPath(), oval.fullPath());
    EXPECT_EQ(mLog, (std::vector<std::string>{"n2:test", "n2:clone"}));
}

// Two directories are cached so that dropping just one would be noticed. The log holds exactly one
// test and one clone for each later lookup, which also shows that hasFactoryFor asks no prototype.
TEST_F(FileFactoryRegistryTest, forgetAllDropsEveryCachedFactorySoEachDirectoryIsRecognisedAfresh)
{
    ScriptedFactory prototype("n2", mLog);
    prototype.recognise = [](const DirectoryPath&) { return true; };
    mRegistry.registerPrototype(&prototype);
    const DirectoryPath oval(mDirectory.makeDirectory("oval"));
    const DirectoryPath dover(mDirectory.makeDirectory("dover"));
    const Handle<FileFactory> before = mRegistry.factoryForDirectory(oval);
    mRegistry.factoryForDirectory(dover);
    mLog.clear();

    mRegistry.forgetAll();
    EXPECT_FALSE(mRegistry.hasFactoryFor(oval));
    EXPECT_FALSE(mRegistry.hasFactoryFor(dover));
    const Handle<FileFactory> after = mRegistry.factoryForDirectory(oval);
    EXPECT_FALSE(after == before);
    mRegistry.factoryForDirectory(dover);
    EXPECT_EQ(mLog, (std::vector<std::string>{"n2:test", "n2:clone", "n2:test", "n2:clone"}));
}

// The third prototype accepts everything, so its absence from the first log proves that the search
// stops at the first yes. For "road" the second declines and the third is reached.
TEST_F(FileFactoryRegistryTest, prototypesAreAskedInRegistrationOrderUntilOneRecognises)
{
    ScriptedFactory first("first", mLog), second("second", mLog), third("third", mLog);
    second.recognise = [](const DirectoryPath& d) { return d.name() == "oval"; };
    third.recognise = [](const DirectoryPath&) { return true; };
    for (ScriptedFactory* p : {&first, &second, &third})
        mRegistry.registerPrototype(p);

    mRegistry.factoryForDirectory(DirectoryPath(mDirectory.makeDirectory("oval")));
    EXPECT_EQ(mLog, (std::vector<std::string>{"first:test", "second:test", "second:clone"}));
    mLog.clear();
    mRegistry.factoryForDirectory(DirectoryPath(mDirectory.makeDirectory("road")));
    EXPECT_EQ(mLog, (std::vector<std::string>{"first:test", "second:test", "third:test", "third:clone"}));
}

// Mixes both ways of recognising: the first two answer in one call, the third by the separate test
// and clone. The first declines with an empty handle, and the search goes on past it.
TEST_F(FileFactoryRegistryTest, aPrototypeThatRecognisesInOneCallIsAskedOnlyThat)
{
    ScriptedFactory first("first", mLog), second("second", mLog), third("third", mLog);
    first.inOneCall = true;
    second.inOneCall = true;
    second.recognise = [](const DirectoryPath& d) { return d.name() == "oval"; };
    third.recognise = [](const DirectoryPath&) { return true; };
    for (ScriptedFactory* p : {&first, &second, &third})
        mRegistry.registerPrototype(p);

    const DirectoryPath oval(mDirectory.makeDirectory("oval"));
    const Handle<FileFactory> factory = mRegistry.factoryForDirectory(oval);
    EXPECT_EQ(factory->directory().fullPath(), oval.fullPath());
    EXPECT_EQ(mLog, (std::vector<std::string>{"first:recognise", "second:recognise"}));
    mLog.clear();
    // Answered from the cache, so it adds nothing to the log that is checked below, which holds
    // the calls for "road" alone.
    EXPECT_TRUE(mRegistry.factoryForDirectory(oval) == factory);
    mRegistry.factoryForDirectory(DirectoryPath(mDirectory.makeDirectory("road")));
    EXPECT_EQ(mLog, (std::vector<std::string>{"first:recognise", "second:recognise", "third:test", "third:clone"}));
}

// An error in a test is passed on to the caller and not taken as a no: the second prototype would
// accept the directory but is not asked.
TEST_F(FileFactoryRegistryTest, aThrowingTestEndsTheLookupAndCachesNothing)
{
    ScriptedFactory first("first", mLog), second("second", mLog);
    bool archiveMissing = true;
    // The flag is captured by reference, so clearing it later changes the answer of the prototype
    // already registered.
    first.recognise = [&](const DirectoryPath&) {
        if (archiveMissing)
            throw XFileOpen("oval.dat");
        return true;
    };
    second.recognise = [](const DirectoryPath&) { return true; };
    mRegistry.registerPrototype(&first);
    mRegistry.registerPrototype(&second);
    const DirectoryPath oval(mDirectory.makeDirectory("oval"));

    EXPECT_EQ(errorText([&] { mRegistry.factoryForDirectory(oval); }), "Couldn't open file oval.dat");
    EXPECT_EQ(mLog, (std::vector<std::string>{"first:test"}));
    archiveMissing = false;
    mLog.clear();
    mRegistry.factoryForDirectory(oval);
    EXPECT_EQ(mLog, (std::vector<std::string>{"first:test", "first:clone"}));
}

TEST_F(FileFactoryRegistryTest, aFailedCloneCachesNothing)
{
    ScriptedFactory prototype("n2", mLog);
    prototype.recognise = [](const DirectoryPath&) { return true; };
    prototype.failClone = [] { throw XFileOpen("locked.dat"); };
    mRegistry.registerPrototype(&prototype);
    const DirectoryPath oval(mDirectory.makeDirectory("oval"));

    EXPECT_EQ(errorText([&] { mRegistry.factoryForDirectory(oval); }), "Couldn't open file locked.dat");
    // An empty function switches the failure off. The next lookup has to run the test again as
    // well as the clone, because the earlier yes was not kept.
    prototype.failClone = nullptr;
    mLog.clear();
    EXPECT_FALSE(mRegistry.factoryForDirectory(oval).isEmpty());
    EXPECT_EQ(mLog, (std::vector<std::string>{"n2:test", "n2:clone"}));
}

// A no is not remembered: the directory may be recognised later, so each lookup asks the
// prototypes again.
TEST_F(FileFactoryRegistryTest, unrecognisedDirectoryIsTestedAgainNextTime)
{
    ScriptedFactory prototype("n2", mLog);
    mRegistry.registerPrototype(&prototype);
    const DirectoryPath oval(mDirectory.makeDirectory("oval"));
    EXPECT_EQ(errorText([&] { mRegistry.factoryForDirectory(oval); }), kUnknownGame);
    EXPECT_EQ(errorText([&] { mRegistry.factoryForDirectory(oval); }), kUnknownGame);
    EXPECT_EQ(mLog, (std::vector<std::string>{"n2:test", "n2:test"}));
}

TEST_F(FileFactoryRegistryTest, pathsDifferingInLetterCaseAreTwoEntries)
{
    ScriptedFactory prototype("n2", mLog);
    prototype.recognise = [](const DirectoryPath&) { return true; };
    mRegistry.registerPrototype(&prototype);
    // On a system that matches names exactly these are two directories, on
    // Windows one; either way the keys differ in case.
    mDirectory.makeDirectory("Oval");
    // On Windows this names the directory made just above, so the call has to accept one that
    // exists.
    mDirectory.makeDirectory("oval");
    const DirectoryPath upper(mDirectory.pathOf("Oval"));
    const DirectoryPath lower(mDirectory.pathOf("oval"));
    ASSERT_NE(upper.fullPath(), lower.fullPath());
    EXPECT_FALSE(mRegistry.factoryForDirectory(upper) == mRegistry.factoryForDirectory(lower));
    // A test and a clone for each of the two spellings make four entries.
    EXPECT_EQ(mLog.size(), 4u);
}

TEST_F(FileFactoryRegistryTest, relativePathAndItsAbsoluteFormShareTheEntry)
{
    ScriptedFactory prototype("n2", mLog);
    prototype.recognise = [](const DirectoryPath&) { return true; };
    mRegistry.registerPrototype(&prototype);
    mDirectory.makeDirectory("oval");

    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(mDirectory.path());
    // Built while the temporary directory is current and looked up after that has been undone, so
    // the relative path must be made absolute when the object is constructed.
    const DirectoryPath relative("oval");
    // Put back before the lookups: the working directory belongs to the whole process, and later
    // tests would otherwise run in a directory that is about to be removed.
    std::filesystem::current_path(previous);

    const DirectoryPath absolute(mDirectory.pathOf("oval"));
    EXPECT_TRUE(mRegistry.factoryForDirectory(relative) == mRegistry.factoryForDirectory(absolute));
    EXPECT_EQ(mLog, (std::vector<std::string>{"n2:test", "n2:clone"}));
}

// ScriptedFactory overrides none of these open calls, so each one reaches the version in
// FileFactory. The two ways of opening a MIP file share one refusal.
TEST(FileFactoryTest, operationsAFactoryDoesNotProvideRaiseTheirRefusals)
{
    std::vector<std::string> log;
    ScriptedFactory factory("bare", log);
    FileFactory& f = factory;
    const struct {
        std::function<void()> call;
        const char* refusal;
    } cases[] = {
        {[&] { f.openCam("x"); }, "CAM files not supported"},
        {[&] { f.openMip("x", "mip"); }, "MIP files not supported"},
        {[&] { f.openPbf("x"); }, "PBF files not supported"},
        {[&] { f.openPcx("sunny"); }, "PCX files not supported"},
        {[&] { f.openTrk("x"); }, "TRK files not supported"},
        {[&] { f.openMipAlt("x", "mip"); }, "MIP files not supported"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(errorText(c.call), std::string(XAssumption::kPrefix) + c.refusal);
}

TEST(FileFactoryTest, n2FactoryRefusesPbfFiles)
{
    // Not bound to any directory, so the refusal must come before the factory needs an archive.
    N2FileFactory prototype;
    EXPECT_EQ(errorText([&] { prototype.openPbf("x"); }),
              "A programming assumption was invalid: PBF files not supported");
}

// readDirectory asks the prototypes even when the directory is cached, and leaves the cached
// factory in place. After forgetDirectory a further read still creates no entry, and a directory
// nobody recognises raises the same error as an ordinary lookup.
TEST_F(FileFactoryRegistryTest, aDirectoryReadForAScanIsNeitherTakenFromTheCacheNorKeptThere)
{
    ScriptedFactory first("first", mLog);
    ScriptedFactory second("second", mLog);
    second.recognise = [](const DirectoryPath& d) { return d.name() == "oval"; };
    mRegistry.registerPrototype(&first);
    mRegistry.registerPrototype(&second);
    const DirectoryPath oval(mDirectory.makeDirectory("oval"));

    const Handle<FileFactory> cached = mRegistry.factoryForDirectory(oval);
    mLog.clear();
    // Passed by pointer, so the list has to live through the calls that use it; the argument can
    // also be left out, as in a later call.
    const std::vector<std::string> names = {"oval.dat"};
    const Handle<FileFactory> listed = mRegistry.readDirectory(oval, &names);
    EXPECT_FALSE(listed == cached);
    EXPECT_EQ(listed->directory().fullPath(), oval.fullPath());
    EXPECT_EQ(mLog, (std::vector<std::string>{"first:test", "second:test", "second:clone"}));
    EXPECT_TRUE(mRegistry.factoryForDirectory(oval) == cached);

    const DirectoryPath road(mDirectory.makeDirectory("road"));
    mRegistry.forgetDirectory(oval);
    mRegistry.readDirectory(oval);
    EXPECT_FALSE(mRegistry.hasFactoryFor(oval));
    EXPECT_EQ(errorText([&] { mRegistry.readDirectory(road, &names); }), kUnknownGame);
    EXPECT_FALSE(mRegistry.hasFactoryFor(road));
}

} // namespace
