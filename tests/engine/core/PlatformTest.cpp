/*
 * Checks how the engine picks its locale and folders, loads text by path and writes its log, using
 * real environment variables and real files. A guard class changes a variable for one scope and
 * then puts the old state back, so the settings of one test do not leak into the next. Expected
 * paths are built from a temporary folder. The log test depends on order: open, write, reset, then
 * read the file.
 */
#include "engine/core/Platform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

// Sets or unsets one environment variable for the life of the object. The environment belongs to
// the whole process, so two guards on the same name must nest, with the inner one destroyed first.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied before the variable changes, since the pointer from getenv may
        // not survive a change to the environment.
        if (const char* old = std::getenv(name)) {
            old_ = old;
            had_ = true;
        }
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (had_) {
            setenv(name_, old_.c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    // Not copied, so the string must outlive the guard; the tests pass literals.
    const char* name_;
    std::string old_;
    // Tells a variable that was set to an empty string from one that was not set; old_ is empty in
    // both cases.
    bool had_ = false;
};

TEST(Platform, LocaleComesFromTheFirstSetVariable) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* expected;
    };
    // A null entry unsets the variable. Codeset and modifier are cut off, so es_ES.UTF-8@euro
    // gives es_ES, and the value C is passed over: with LC_ALL at C and LANG at pt_BR.UTF-8 the
    // answer is pt_BR. With nothing usable left, the result is en_US.
    const Case cases[] = {
        {nullptr, nullptr, "de_DE.UTF-8", "de_DE"},
        {"es_ES.UTF-8@euro", nullptr, "de_DE.UTF-8", "es_ES"},
        {nullptr, "fr_FR", "de_DE.UTF-8", "fr_FR"},
        {"C", nullptr, "pt_BR.UTF-8", "pt_BR"},
        {nullptr, nullptr, "C.UTF-8", "en_US"},
        {nullptr, nullptr, nullptr, "en_US"},
    };
    for (const auto& c : cases) {
        ScopedEnv a("LC_ALL", c.lcAll), b("LC_MESSAGES", c.lcMessages), d("LANG", c.lang);
        EXPECT_EQ(engine::Platform::LocaleFromEnvironment(), c.expected) << c.expected;
    }
    EXPECT_EQ(engine::Platform({.locale = "ja_JP"}).DeviceLocale(), "ja_JP");
}

TEST(Platform, DataFolderFollowsXdgAndTheOverride) {
    test_support::TempDir dir;
    {
        ScopedEnv xdg("XDG_DATA_HOME", dir.Path().c_str());
        EXPECT_EQ(engine::Platform::DefaultPersistentDataDir(), dir.Path() / "corvellan");
    }
    {
        // A relative XDG_DATA_HOME does not count, so the path is built from HOME instead.
        ScopedEnv xdg("XDG_DATA_HOME", "relative/ignored");
        ScopedEnv home("HOME", "/home/player");
        EXPECT_EQ(engine::Platform::DefaultPersistentDataDir(),
                  std::filesystem::path("/home/player/.local/share/corvellan"));
    }
    engine::Platform p({.persistentDataDir = dir.Path() / "save", .contentDir = dir.Path() / "c"});
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "save"));
    EXPECT_EQ(p.ResourcesPath(), dir.Path() / "c" / "resources");
    EXPECT_FALSE(engine::Platform::Version().empty());
}

TEST(Resources, LoadsByPathWithoutExtensionAndRefusesEscapes) {
    test_support::TempDir dir;
    dir.Write("platforms/android/GameConfig.json", R"({"a":1})");
    dir.Write("loca/lang_ids.txt", "en");
    dir.Write("secret", "x");
    engine::Resources res(dir.Path() / "platforms");
    EXPECT_EQ(res.LoadText("android/GameConfig").value(), R"({"a":1})");
    engine::Resources top(dir.Path());
    EXPECT_EQ(top.LoadText("loca/lang_ids").value(), "en");
    EXPECT_FALSE(top.LoadText("loca/missing").has_value());
    // res is rooted at platforms, so this path and the absolute one below point at the file
    // written above, outside that root.
    EXPECT_FALSE(res.LoadText("../secret").has_value());
    EXPECT_FALSE(res.LoadText((dir.Path() / "secret").string()).has_value());
    EXPECT_FALSE(res.LoadText("").has_value());
}

TEST(Log, LinesReachListenersVerbatimAndTheFile) {
    test_support::TempDir dir;
    test_support::LogCapture capture;
    engine::Log::OpenFile(dir.Path());
    engine::Log::Info("[GlobalGameData::Init] cfg loaded ver:{}", 3);
    engine::Log::Error("new Session!!! SessionCounts:7");
    EXPECT_TRUE(capture.Contains("[GlobalGameData::Init] cfg loaded ver:3"));
    ASSERT_EQ(capture.Errors().size(), 1u);
    EXPECT_EQ(capture.Errors()[0], "new Session!!! SessionCounts:7");
    engine::Log::Reset();  // flushes and closes the file
    std::ifstream in(dir.Path() / "logs" / "corvellan.log");
    std::string all((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(all.find("cfg loaded ver:3"), std::string::npos);
}

TEST(Platform, ContentIsFoundBesideTheExecutableOrInstalledUnderShare) {
    test_support::TempDir dir;
    namespace fs = std::filesystem;
    const fs::path build = dir.Path() / "build";
    const fs::path prefix = dir.Path() / "usr";
    fs::create_directories(build / "content" / "resources");
    fs::create_directories(prefix / "bin");
    fs::create_directories(prefix / "share" / "corvellan" / "resources");
    EXPECT_EQ(engine::Platform::ContentDirFor(build), build / "content");
    EXPECT_EQ(engine::Platform::ContentDirFor(prefix / "bin"), prefix / "share" / "corvellan");
    // Neither: the build-tree place, so the missing-content message names it.
    EXPECT_EQ(engine::Platform::ContentDirFor(dir.Path() / "elsewhere"),
              dir.Path() / "elsewhere" / "content");
    // A stray empty "content" folder beside an installed binary does not hide the install.
    fs::create_directories(prefix / "bin" / "content");
    EXPECT_EQ(engine::Platform::ContentDirFor(prefix / "bin"), prefix / "share" / "corvellan");
}

}  // namespace
