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

TEST(PicturesFolder, TheHomeIsHomeElseThePasswordDatabasesNeverTheRoot) {
    struct Case {
        const char* home;
        const char* passwordHome;
        fs::path expected;
    };
    const std::vector<Case> cases = {
        {"/home/ada", "/home/other", "/home/ada"},
        {nullptr, "/home/ada", "/home/ada"},
        {"", "/home/ada", "/home/ada"},
        {"relative", "/home/ada", "/home/ada"},
        {nullptr, "/", ""},  // a system account: no home for pictures
        {nullptr, "//", ""},
        {nullptr, nullptr, ""},
        {nullptr, "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(userHome(c.home, c.passwordHome), c.expected)
            << (c.home ? c.home : "(unset)") << " " << (c.passwordHome ? c.passwordHome : "(none)");
    // No home known: refused with a reason, nothing written anywhere.
    const Result<fs::path> saved = saveScreenshot(IndexedImage{1, 1, {0}}, fs::path(), 0);
    ASSERT_FALSE(saved.ok());
    EXPECT_NE(saved.reason().find("HOME"), std::string::npos) << saved.reason();
}

class SaveScreenshot : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("ondaviva-shots-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(SaveScreenshot, NamesByLocalTimeAndNeverReplacesAFile) {
    const char* zone = std::getenv("TZ");
    const std::string before = zone ? zone : "";
    setenv("TZ", "UTC", 1);
    tzset();
    IndexedImage image{4, 2, {0, 1, 2, 3, 12, 13, 14, 15}};
    const std::time_t at = 1798158896;  // 2026-12-25 00:34:56 UTC
    const fs::path folder = dir_ / "made" / "on demand";
    std::vector<std::string> names;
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
    if (zone)
        setenv("TZ", before.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST_F(SaveScreenshot, AFolderThatCannotBeMadeIsAnErrorAndWritesNothing) {
    fs::create_directories(dir_);
    std::ofstream(dir_ / "file") << "x";
    const Result<fs::path> saved = saveScreenshot(IndexedImage{1, 1, {0}}, dir_ / "file" / "pics", 0);
    ASSERT_FALSE(saved.ok());
    EXPECT_NE(saved.reason().find((dir_ / "file" / "pics").string()), std::string::npos)
        << saved.reason();
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(SaveScreenshot, OnAFullDiskNothingIsLeftAndTheReasonIsGiven) {
    const fs::path disk = dir_ / "disk";
    fs::create_directories(disk);
    if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=16k") != 0)
        GTEST_SKIP() << "no tmpfs can be mounted here: " << std::strerror(errno);
    {
        std::ofstream filler(disk / "filler", std::ios::binary);
        const std::string block(1024, 'x');
        while (filler.write(block.data(), block.size())) {
        }
    }
    // A picture that does not compress to nothing: every pixel its own colour.
    IndexedImage image{640, 480, std::vector<std::uint8_t>(640 * 480)};
    for (std::size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = static_cast<std::uint8_t>((i * 7919) % 16);
    const Result<fs::path> saved = saveScreenshot(image, disk, 0);
    ASSERT_FALSE(saved.ok());
    EXPECT_NE(saved.reason().find(std::strerror(ENOSPC)), std::string::npos) << saved.reason();
    EXPECT_EQ(std::distance(fs::directory_iterator(disk), fs::directory_iterator()), 1) << "only the filler";
    ::umount2(disk.c_str(), MNT_DETACH);
}

}  // namespace
}  // namespace ondaviva
