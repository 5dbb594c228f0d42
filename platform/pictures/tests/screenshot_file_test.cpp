// Where the window's screenshots go and how they are named.
#include "platform/pictures/screenshot_file.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace ondaviva {
namespace {

namespace fs = std::filesystem;

// Covers the order of the three sources and the forms of a line that count. In the second case
// file and environment disagree, and the file's /srv/pics wins over /elsewhere. The five ignored
// lines each fail a different check: a comment sign, no quotes, a relative path, a longer variable
// name and a missing closing quote.
TEST(PicturesFolder, FollowsUserDirsThenTheEnvironmentThenHome) {
    const fs::path home = "/home/ada";
    struct Case {
        std::string userDirs;
        const char* environment;
        fs::path expected;
    };
    const std::vector<Case> cases = {
        {"XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", nullptr, "/home/ada/Bilder"},
        {"# a comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n  XDG_PICTURES_DIR=\"/srv/pics\"\n",
         "/elsewhere", "/srv/pics"},
        {"XDG_PICTURES_DIR=\"$HOME/\"\n", nullptr, "/home/ada"},  // disabled: the home folder
        {"XDG_PICTURES_DIR=\"$HOME/Le \\\"foto\\\"\"\n", nullptr, "/home/ada/Le \"foto\""},
        {"XDG_PICTURES_DIR=\"$HOME/a\"\nXDG_PICTURES_DIR=\"$HOME/b\"\n", nullptr, "/home/ada/b"},
        // Not a definition xdg-user-dirs writes: ignored.
        {"#XDG_PICTURES_DIR=\"$HOME/x\"\nXDG_PICTURES_DIR=$HOME/y\nXDG_PICTURES_DIR=\"rel\"\n"
         "XDG_PICTURES_DIR=\"$HOMEx/z\"\nXDG_PICTURES_DIR=\"$HOME/open\n",
         nullptr, "/home/ada"},
        {"", "/from/environment", "/from/environment"},
        {"", "relative/path", "/home/ada"},
        {"", nullptr, "/home/ada"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(picturesFolder(c.userDirs, c.environment, home), c.expected) << c.userDirs;
}

// The expected path doubles as the outcome: an empty one means userHome must fail, and only then
// is reasonHas looked at.
TEST(PicturesFolder, TheHomeIsHomeElseThePasswordDatabasesNeverTheRoot) {
    struct Case {
        const char* home;
        const char* passwordHome;
        fs::path expected;  // empty: none, the reason has why
        const char* reasonHas;
    };
    // A HOME that is empty or relative is passed over while the password entry has a usable home,
    // and decides the reason only when it has none. "//" is there because the root is recognised
    // by having nothing but slashes, not by being one character long.
    const std::vector<Case> cases = {
        {"/home/ada", "/home/other", "/home/ada", ""},
        {nullptr, "/home/ada", "/home/ada", ""},
        {"", "/home/ada", "/home/ada", ""},
        {"relative", "/home/ada", "/home/ada", ""},
        {nullptr, "/", "", "HOME is not set"},  // a system account: no home for pictures
        {nullptr, "//", "", "HOME is not set"},
        {nullptr, nullptr, "", "HOME is not set"},
        {"", "", "", "HOME is not set"},
        {"~/ada", nullptr, "", "HOME is not an absolute path: ~/ada"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.home ? c.home : "(unset)") + " " + (c.passwordHome ? c.passwordHome : "(none)"));
        const Result<fs::path> home = userHome(c.home, c.passwordHome);
        ASSERT_EQ(home.ok(), !c.expected.empty());
        if (home) {
            EXPECT_EQ(*home, c.expected);
        } else {
            EXPECT_NE(home.reason().find(c.reasonHas), std::string::npos) << home.reason();
        }
    }
}

// The whole search, user-dirs.dirs read from the configuration folder: the
// folder, or why none is known (and then nothing is saved anywhere).
TEST(PicturesFolder, IsFoundFromTheEnvironmentAndTheUsersFilesOrRefusedWithTheReason) {
    // The process number keeps test runs going on at the same time apart; the removal clears what
    // an earlier process of the same number may have left.
    const fs::path dir = fs::temp_directory_path() / ("ondaviva-pictures-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const fs::path home = dir / "home", config = dir / "config";
    fs::create_directories(home / ".config");
    fs::create_directories(config);
    // Each temporary stream is closed at the end of its statement, so the text is on file before
    // the search reads it. The two files name different folders, so the result tells which was
    // read: Bilder from the configuration folder, Immagini from ~/.config.
    std::ofstream(config / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    std::ofstream(home / ".config" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Immagini\"\n";
    // These strings must outlive the cases, which hold only pointers into them.
    const std::string h = home.string(), c = config.string();
    const std::string none = (dir / "none").string();  // a configuration folder without the file
    struct Case {
        PicturesEnvironment environment;  // home, password home, XDG_PICTURES_DIR, XDG_CONFIG_HOME
        fs::path expected;                // empty: refused
        const char* reasonHas;
    };
    // In the case with the password home "/" and config set, a user-dirs.dirs exists but is not
    // used: without a home the search goes straight to the environment's /srv/pics.
    const std::vector<Case> cases = {
        {{h.c_str(), nullptr, "/srv/pics", c.c_str()}, home / "Bilder", ""},
        {{h.c_str(), nullptr, nullptr, nullptr}, home / "Immagini", ""},  // ~/.config
        {{h.c_str(), nullptr, nullptr, "relative"}, home / "Immagini", ""},
        {{h.c_str(), nullptr, "/srv/pics", none.c_str()}, "/srv/pics", ""},
        {{h.c_str(), nullptr, nullptr, none.c_str()}, home, ""},
        {{nullptr, h.c_str(), nullptr, c.c_str()}, home / "Bilder", ""},  // the password database's home
        {{nullptr, "/", "/srv/pics", c.c_str()}, "/srv/pics", ""},
        {{nullptr, nullptr, "/srv/pics", nullptr}, "/srv/pics", ""},
        {{nullptr, nullptr, nullptr, c.c_str()}, "", "no home folder is known (HOME is not set)"},
        {{nullptr, "/", "relative/pics", nullptr}, "", "HOME is not set"},
        {{"relative", nullptr, nullptr, nullptr}, "", "HOME is not an absolute path: relative"},
    };
    for (const auto& k : cases) {
        const PicturesEnvironment& e = k.environment;
        // A std::string must not be made from a null pointer, so an unset value gets a text of its
        // own.
        auto shown = [](const char* v) { return std::string(v ? v : "(unset)"); };
        SCOPED_TRACE(shown(e.home) + " " + shown(e.passwordHome) + " " + shown(e.picturesDir) + " " +
                     shown(e.configHome));
        const Result<fs::path> folder = picturesFolderIn(e);
        ASSERT_EQ(folder.ok(), !k.expected.empty()) << (folder ? folder->string() : folder.reason());
        if (folder) {
            EXPECT_EQ(*folder, k.expected);
        } else {
            EXPECT_NE(folder.reason().find(k.reasonHas), std::string::npos) << folder.reason();
        }
    }
    fs::remove_all(dir);
}

// Works from inside an empty folder, so that a picture saved relative to the current folder would
// show up there.
TEST(PicturesFolder, ASaveIntoNoAbsoluteFolderIsRefusedAndWritesNothing) {
    const fs::path before = fs::current_path();
    const fs::path dir = fs::temp_directory_path() / ("ondaviva-cwd-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::current_path(dir);
    // An empty folder is the subtle case: joined with the file name it gives the bare name, which
    // means the current folder.
    for (const fs::path& folder : {fs::path(), fs::path("pictures")}) {
        const Result<fs::path> saved = saveScreenshot(IndexedImage{1, 1, {0}}, folder, 0);
        EXPECT_FALSE(saved.ok()) << folder;
    }
    EXPECT_TRUE(fs::is_empty(dir));
    // The old folder comes back before the removal, so the process does not go on in a folder that
    // is gone.
    fs::current_path(before);
    fs::remove_all(dir);
}

class SaveScreenshot : public ::testing::Test {
protected:
    // Clears the folder without making it, so each test starts from nothing and makes what it
    // needs.
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("ondaviva-shots-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(SaveScreenshot, NamesByLocalTimeAndNeverReplacesAFile) {
    // The value is copied because setenv may change the storage getenv points into; afterwards
    // zone only tells whether TZ was set.
    const char* zone = std::getenv("TZ");
    const std::string before = zone ? zone : "";
    setenv("TZ", "UTC", 1);
    // localtime_r need not look at TZ by itself, so tzset makes the new zone count.
    tzset();
    IndexedImage image{4, 2, {0, 1, 2, 3, 12, 13, 14, 15}};
    const std::time_t at = 1798158896;  // 2026-12-25 00:34:56 UTC
    // Neither level exists yet, so the first save has to make both.
    const fs::path folder = dir_ / "made" / "on demand";
    std::vector<std::string> names;
    // The time is the same in each round, so the names run out one by one: the second save finds
    // the plain name taken and gets -2, the third finds both taken and gets -3.
    for (int i = 0; i < 3; ++i) {
        const Result<fs::path> saved = saveScreenshot(image, folder, at);
        ASSERT_TRUE(saved.ok()) << saved.reason();
        names.push_back(saved->filename().string());
        EXPECT_EQ(saved->parent_path(), folder);
        EXPECT_EQ(readIndexedPng(*saved).pixels, image.pixels);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"ondaviva-20261225-003456.png",
                                               "ondaviva-20261225-003456-2.png",
                                               "ondaviva-20261225-003456-3.png"}));
    // An unset TZ and an empty one are different settings, so the variable is removed if it was
    // not there before.
    if (zone)
        setenv("TZ", before.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST_F(SaveScreenshot, AFolderThatCannotBeMadeIsAnErrorAndWritesNothing) {
    fs::create_directories(dir_);
    // A plain file stands where a parent folder is needed, so making "pics" below it fails
    // whatever rights the user has.
    std::ofstream(dir_ / "file") << "x";
    const Result<fs::path> saved = saveScreenshot(IndexedImage{1, 1, {0}}, dir_ / "file" / "pics", 0);
    ASSERT_FALSE(saved.ok());
    EXPECT_NE(saved.reason().find((dir_ / "file" / "pics").string()), std::string::npos)
        << saved.reason();
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

// Needs the right to mount a file system, and is skipped where that is refused. The small tmpfs
// gives a disk that is really full without touching the real one.
TEST_F(SaveScreenshot, OnAFullDiskNothingIsLeftAndTheReasonIsGiven) {
    const fs::path disk = dir_ / "disk";
    fs::create_directories(disk);
    if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=16k") != 0)
        GTEST_SKIP() << "no tmpfs can be mounted here: " << std::strerror(errno);
    {
        // Writes until the disk takes no more; the block around it closes the stream before the
        // screenshot is tried.
        std::ofstream filler(disk / "filler", std::ios::binary);
        const std::string block(1024, 'x');
        while (filler.write(block.data(), block.size())) {
        }
    }
    // A picture that does not compress to nothing: every pixel its own colour.
    IndexedImage image{640, 480, std::vector<std::uint8_t>(640 * 480)};
    // 7919 is 15 more than a multiple of 16, so the colours count down: 0, 15, 14 and so on to 1,
    // then again from 0.
    for (std::size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = static_cast<std::uint8_t>((i * 7919) % 16);
    const Result<fs::path> saved = saveScreenshot(image, disk, 0);
    ASSERT_FALSE(saved.ok());
    EXPECT_NE(saved.reason().find(std::strerror(ENOSPC)), std::string::npos) << saved.reason();
    // Neither a part of the picture nor a temporary file may stay behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(disk), fs::directory_iterator()), 1) << "only the filler";
    ::umount2(disk.c_str(), MNT_DETACH);
}

}  // namespace
}  // namespace ondaviva
