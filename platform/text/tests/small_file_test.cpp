#include "platform/text/small_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace ondaviva {
namespace {

namespace fs = std::filesystem;

// A file is read whole within its bound; anything else is refused with the
// path and why, and a FIFO in its place is refused without being opened
// (opening it would wait for a writer forever).
TEST(SmallFile, ReadsARegularFileWithinItsBoundAndSaysWhyNotOtherwise) {
    const fs::path dir = fs::path(::testing::TempDir()) / ("ondaviva-small-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "folder");
    std::ofstream(dir / "three", std::ios::binary) << "abc";
#ifdef __EMSCRIPTEN__
    const bool fifo = false;  // node's file system has no FIFOs: that case is the native build's
#else
    const bool fifo = true;
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
#endif

    const Result<std::string> whole = readSmallFile(dir / "three", 3);
    ASSERT_TRUE(whole) << whole.reason();
    EXPECT_EQ(*whole, "abc");

    const struct {
        fs::path path;
        std::string why;
    } refused[] = {
        {dir / "three", "it holds more than 2 bytes"},
        {dir / "folder", "it is a folder"},
        {dir / "fifo", "it is not a regular file"},
        {dir / "missing", "No such file or directory"},
    };
    for (const auto& c : refused) {
        if (c.path.filename() == "fifo" && !fifo) continue;
        const Result<std::string> read = readSmallFile(c.path, 2);
        ASSERT_FALSE(read) << c.path;
        EXPECT_EQ(read.reason(), c.path.string() + ": " + c.why);
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace ondaviva
