#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "engine/platform/FileUtils.h"
#include "support/Fixtures.h"
#include "support/ScopedEnv.h"
#include "support/LogCapture.h"

namespace fs = std::filesystem;
using eng::FileUtils;

namespace {

std::string canonicalDir(const std::string& path) { return fs::weakly_canonical(path).string() + "/"; }

using hmtest::ScopedEnv;

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = fu.getSearchPaths();
        fu.setSearchPaths({dirA.path().string(), dirB.path().string()});
    }
    void TearDown() override {
        fu.setSearchPaths(saved_);
        fu.setWritablePath("");
    }
    FileUtils& fu = FileUtils::getInstance();
    hmtest::TempDir dirA, dirB;
    std::vector<std::string> saved_;
};

TEST_F(FileUtilsTest, RelativeSearchPathResolvesAgainstTheExecutableFolderOrItsParents) {
    // The test binary sits in build/<preset>/bin/; "../../tests" from there (or one level up)
    // is the repository's tests/ folder. A build configured outside the repository has no such
    // neighbour to find.
    const std::string repository = canonicalDir(std::string(HM_FIXTURES_DIR) + "/../..");
    if (canonicalDir(fu.getExecutableFolder()).rfind(repository, 0) != 0) {
        GTEST_SKIP() << "the build folder is outside the repository";
    }
    fu.setSearchPaths({"../../tests", "."});
    ASSERT_EQ(fu.getSearchPaths().size(), 2u);
    EXPECT_EQ(canonicalDir(fu.getSearchPaths()[0]), canonicalDir(std::string(HM_FIXTURES_DIR) + "/.."));
    EXPECT_EQ(fu.getSearchPaths()[1], fu.getExecutableFolder());
    EXPECT_FALSE(fu.fullPathForFilename("support/Fixtures.h").empty());
    if (fs::is_directory(HM_RESOURCES_DIR)) {
        fu.setSearchPaths({"../../Resources"});
        EXPECT_EQ(canonicalDir(fu.getSearchPaths()[0]), canonicalDir(HM_RESOURCES_DIR));
    }
}

TEST_F(FileUtilsTest, FullPathUsesTheFirstSearchPathHoldingTheName) {
    fu.createDirectory(dirA.file("sfx"));
    ASSERT_TRUE(fu.writeStringToFile("A", dirA.file("sfx/a.mp3")));
    ASSERT_TRUE(fu.writeStringToFile("B", dirB.file("only_b.txt")));
    ASSERT_TRUE(fu.writeStringToFile("B", dirB.file("both.txt")));
    ASSERT_TRUE(fu.writeStringToFile("A", dirA.file("both.txt")));

    EXPECT_EQ(fu.fullPathForFilename("sfx/a.mp3"), dirA.file("sfx/a.mp3"));
    EXPECT_EQ(fu.fullPathForFilename("only_b.txt"), dirB.file("only_b.txt"));
    EXPECT_EQ(fu.getStringFromFile("both.txt"), "A");
    fu.addSearchPath(dirB.path().string(), true);  // already present: not added twice
    EXPECT_EQ(fu.getSearchPaths().size(), 2u);
    fu.setSearchPaths({dirB.path().string(), dirA.path().string()});
    EXPECT_EQ(fu.getStringFromFile("both.txt"), "B");
    // An absolute path is used as is.
    EXPECT_EQ(fu.fullPathForFilename(dirA.file("both.txt")), dirA.file("both.txt"));
    EXPECT_TRUE(fu.isFileExist("sfx/a.mp3"));
    EXPECT_TRUE(fu.isDirectoryExist("sfx"));
    EXPECT_FALSE(fu.isFileExist("sfx"));
}

TEST_F(FileUtilsTest, MissingNameGivesEmptyPathAndOneLogLine) {
    hmtest::LogCapture log;
    EXPECT_EQ(fu.fullPathForFilename("nothing/here.png"), "");
    EXPECT_EQ(fu.fullPathForFilename("nothing/here.png"), "");
    EXPECT_EQ(fu.fullPathForFilename(""), "");
    ASSERT_EQ(log.lines().size(), 1u) << log.joined();
    EXPECT_TRUE(log.contains("nothing/here.png"));
    EXPECT_FALSE(fu.isFileExist("nothing/here.png"));
    bool ok = true;
    EXPECT_EQ(fu.getStringFromFile("nothing/here.png", FileUtils::kDefaultMaxFileBytes, &ok), "");
    EXPECT_FALSE(ok);
    // A file created later is found once the look-ups are forgotten.
    ASSERT_TRUE(fu.createDirectory(dirB.file("nothing")));
    ASSERT_TRUE(fu.writeStringToFile("x", dirB.file("nothing/here.png")));
    EXPECT_EQ(fu.fullPathForFilename("nothing/here.png"), dirB.file("nothing/here.png"));
}

TEST_F(FileUtilsTest, BinaryDataRoundTripsAndTheSizeBoundRefusesLargerFiles) {
    eng::Bytes data;
    for (int i = 0; i < 1000; ++i) data.push_back(static_cast<std::uint8_t>(i * 7));
    const std::string path = dirA.file("blob.bin");
    ASSERT_TRUE(fu.writeDataToFile(data, path));
    EXPECT_FALSE(fs::exists(path + ".tmp"));
    bool ok = false;
    EXPECT_EQ(fu.getDataFromFile(path, 1000, &ok), data);
    EXPECT_TRUE(ok);

    hmtest::LogCapture log;
    EXPECT_TRUE(fu.getDataFromFile(path, 999, &ok).empty());
    EXPECT_FALSE(ok);
    EXPECT_TRUE(log.contains("limit"));

    ASSERT_TRUE(fu.writeStringToFile("", dirA.file("empty.txt")));
    EXPECT_EQ(fu.getStringFromFile(dirA.file("empty.txt"), 10, &ok), "");
    EXPECT_TRUE(ok);
    // A write into a folder that does not exist fails and leaves nothing behind.
    EXPECT_FALSE(fu.writeStringToFile("x", dirA.file("no/such/folder/f.txt")));
}

TEST_F(FileUtilsTest, FoldersAreCreatedRecursivelyListedAndRemoved) {
    const std::string deep = dirA.file("fbAvatar12/a/b");
    EXPECT_TRUE(fu.createDirectory(deep));
    EXPECT_TRUE(fu.isDirectoryExist(deep));
    EXPECT_TRUE(fu.createDirectory(deep));  // already there
    ASSERT_TRUE(fu.writeStringToFile("1", dirA.file("fbAvatar12/1.png")));
    ASSERT_TRUE(fu.writeStringToFile("2", dirA.file("fbAvatar12/0.png")));

    const std::vector<std::string> expected = {dirA.file("fbAvatar12/0.png"), dirA.file("fbAvatar12/1.png"),
                                               dirA.file("fbAvatar12/a") + "/"};
    EXPECT_EQ(fu.listFiles(dirA.file("fbAvatar12")), expected);
    EXPECT_TRUE(fu.listFiles(dirA.file("missing")).empty());

    EXPECT_TRUE(fu.renameFile(dirA.file("fbAvatar12/1.png"), dirA.file("fbAvatar12/0.png")));
    EXPECT_EQ(fu.getStringFromFile(dirA.file("fbAvatar12/0.png")), "1");
    EXPECT_TRUE(fu.removeFile(dirA.file("fbAvatar12/0.png")));
    EXPECT_FALSE(fu.isFileExist(dirA.file("fbAvatar12/0.png")));

    EXPECT_TRUE(fu.removeDirectory(dirA.file("fbAvatar12")));
    EXPECT_FALSE(fu.isDirectoryExist(dirA.file("fbAvatar12")));
    EXPECT_TRUE(fu.removeDirectory(dirA.file("fbAvatar12")));  // already gone
}

TEST_F(FileUtilsTest, WritablePathFollowsOverrideThenEnvironmentAndIsCreated) {
    hmtest::TempDir root;
    const std::string r = root.path().string();
    struct Case {
        std::optional<std::string> explicitDir, xdg, home;
        std::string expected;
    };
    const Case cases[] = {
        {r + "/explicit", r + "/xdg", r, r + "/explicit/"},
        {std::nullopt, r + "/xdg", r, r + "/xdg/hollowmere/"},
        {std::nullopt, std::string("relative/xdg"), r, r + "/.local/share/hollowmere/"},  // relative XDG is invalid
        {std::nullopt, std::nullopt, r, r + "/.local/share/hollowmere/"},
    };
    auto cstr = [](const std::optional<std::string>& v) { return v ? v->c_str() : nullptr; };
    for (const Case& c : cases) {
        ScopedEnv e1("HM_WRITABLE_DIR", cstr(c.explicitDir)), e2("XDG_DATA_HOME", cstr(c.xdg)),
            e3("HOME", cstr(c.home));
        EXPECT_EQ(fu.getWritablePath(), c.expected);
        EXPECT_TRUE(fs::is_directory(c.expected)) << c.expected;
    }
    fu.setWritablePath(r + "/override");
    EXPECT_EQ(fu.getWritablePath(), r + "/override/");
    EXPECT_TRUE(fs::is_directory(r + "/override"));
}

}  // namespace
