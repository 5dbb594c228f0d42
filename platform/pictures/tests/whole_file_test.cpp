// Writing a whole file over whatever was there.
#include "platform/pictures/whole_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace ondaviva {
namespace {

namespace fs = std::filesystem;

fs::path freshFolder() {
    static int counter = 0;
    const fs::path dir = fs::temp_directory_path() /
                         ("ondaviva-whole-file-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

std::string contentOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string pattern(std::size_t n, char seed) {
    std::string s(n, ' ');
    for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>(seed + i % 23);
    return s;
}

TEST(WholeFile, TheFileHoldsExactlyTheNewBytesWhateverWasThere) {
    const std::string fresh = pattern(5000, 'a');
    struct Case {
        const char* what;
        std::optional<std::string> before;  // nothing: no file yet
    };
    const std::vector<Case> cases = {
        {"no file", std::nullopt},
        {"a longer file", pattern(20000, 'A')},
        {"a shorter file", pattern(100, 'A')},
        {"the same length", pattern(5000, 'A')},
        {"an empty file", std::string()},
    };
    const fs::path dir = freshFolder();
    for (const auto& c : cases) {
        const fs::path file = dir / "picture";
        fs::remove(file);
        if (c.before) std::ofstream(file, std::ios::binary) << *c.before;
        const WholeFileResult result = writeWholeFile(file, fresh);
        EXPECT_TRUE(result.ok()) << c.what;
        EXPECT_EQ(contentOf(file), fresh) << c.what;
    }
    // Through a symbolic link the file it names is written and the link stays.
    std::ofstream(dir / "target", std::ios::binary) << pattern(9000, 'A');
    fs::create_symlink(dir / "target", dir / "link");
    EXPECT_TRUE(writeWholeFile(dir / "link", fresh).ok());
    EXPECT_TRUE(fs::is_symlink(dir / "link"));
    EXPECT_EQ(contentOf(dir / "target"), fresh);
    // A device has no length to cut: written as it is.
    EXPECT_TRUE(writeWholeFile("/dev/null", fresh).ok());
    fs::remove_all(dir);
}

TEST(WholeFile, AFileThatCannotBeMadeOrWrittenIsReported) {
    const fs::path dir = freshFolder();
    fs::create_directories(dir / "folder");
    const WholeFileResult folder = writeWholeFile(dir / "folder", "abc");
    EXPECT_EQ(folder.status, WholeFileResult::Status::cannotOpen);
    EXPECT_EQ(folder.error, EISDIR);
    EXPECT_EQ(writeWholeFile(dir / "missing" / "file", "abc").status, WholeFileResult::Status::cannotOpen);

    // Over a longer file, in a process whose files may grow to 4096 bytes
    // only: the failure is reported and the file keeps just the bytes
    // written, nothing of what was there before.
    const fs::path file = dir / "picture";
    std::ofstream(file, std::ios::binary) << pattern(20000, 'A');
    const std::string fresh = pattern(10000, 'a');
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const WholeFileResult r = writeWholeFile(file, fresh);
        ::_exit(r.status == WholeFileResult::Status::cannotWrite && r.error == EFBIG ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the failure is reported as a write failure (EFBIG)";
    EXPECT_EQ(contentOf(file), fresh.substr(0, 4096));
    fs::remove_all(dir);
}

}  // namespace
}  // namespace ondaviva
