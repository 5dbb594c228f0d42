// The one file writer: a new content replaces the old one whole or not at
// all, never through a link, a device or a FIFO, and a signal leaves no
// temporary file and no broken file behind.
#include "platform/files/output_file.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/files/line_file.h"

namespace ondaviva {
namespace {

namespace fs = std::filesystem;

// Why a file was not written; empty when it was.
std::string reasonOf(const Status& status) {
    return status.ok() ? std::string() : status.reason();
}

// Gives each test an empty folder of its own and takes it away afterwards. The names in that
// folder are part of what the tests check, so nothing else may write there.
class Files : public ::testing::Test {
protected:
    void SetUp() override {
        // Static, because GoogleTest builds a new fixture object for each test. The process number
        // keeps test programs running side by side apart, and the counter keeps the tests of one
        // process apart.
        static int counter = 0;
        dir_ = fs::temp_directory_path() /
               ("ondaviva-files-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // A process that ended before its TearDown may have left a folder under the same process
        // number.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // The source of names is shared by the whole process. It is put back here too, so that a
        // test stopped halfway by a failed ASSERT does not hand its names to the next one.
        useTemporaryNames(nullptr);
        fs::remove_all(dir_);
    }
    // The names in the folder, the hidden temporary ones included.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir_)) out.push_back(e.path().filename().string());
        // A directory iterator gives its entries in no fixed order, and the tests compare whole
        // lists.
        std::sort(out.begin(), out.end());
        return out;
    }
    fs::path dir_;
};

// A file that cannot be opened reads as an empty string, so a match with a text that is not empty
// also shows that the file exists.
std::string contentOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The bytes run through 23 characters and start again: seed 'a' gives a to w, seed 'A' gives A to
// W. Old and new contents made with these two seeds share no byte, so a single byte left over from
// the old one shows.
std::string pattern(std::size_t n, char seed) {
    std::string s(n, ' ');
    for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>(seed + i % 23);
    return s;
}

void put(const fs::path& p, const std::string& text) {
    // The unnamed stream is closed at the end of this statement, so the text is in the file before
    // the next step looks at it.
    std::ofstream(p, std::ios::binary) << text;
}

// Runs body in a child process and gives its exit status.
template <typename Body>
int inChild(Body body) {
    const pid_t child = ::fork();
    if (child == 0) {
        // A body that returns ends the child at once with _exit, so the child never runs the rest
        // of the test or the fixture's TearDown, which would delete the parent's folder.
        body();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // This is the raw status from waitpid: callers take it apart with WIFEXITED, WEXITSTATUS,
    // WIFSIGNALED and WTERMSIG.
    return status;
}

TEST_F(Files, TheFileHoldsExactlyTheNewBytesWhateverWasThere) {
    const std::string fresh = pattern(5000, 'a');
    // The cases are no file, a longer one, a shorter one and an empty one. Writing 5000 bytes over
    // the 20000 in place, without cutting the file, would leave 15000 old bytes at the end.
    const std::vector<std::optional<std::string>> befores = {
        std::nullopt, pattern(20000, 'A'), pattern(100, 'A'), std::string()};
    for (const auto& before : befores) {
        const fs::path file = dir_ / "picture";
        fs::remove(file);
        if (before) put(file, *before);
        const Status result = writeFileSafely(file, fresh);
        EXPECT_TRUE(result.ok()) << result.reason();
        EXPECT_EQ(contentOf(file), fresh);
    }
    EXPECT_EQ(names(), std::vector<std::string>{"picture"}) << "no temporary file is left";
    // An existing file keeps its permissions; a new one has 0666 less the umask.
    fs::permissions(dir_ / "picture", fs::perms(0640));
    ASSERT_TRUE(writeFileSafely(dir_ / "picture", fresh).ok());
    EXPECT_EQ(fs::status(dir_ / "picture").permissions(), fs::perms(0640));
    // The umask can be read only by setting it, so it is set to any value and put back at once.
    // With a mask of 022 the new file below must have 0666 & ~022 = 0644.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    ASSERT_TRUE(writeFileSafely(dir_ / "new", fresh).ok());
    EXPECT_EQ(fs::status(dir_ / "new").permissions(), fs::perms(0666 & ~mask));
    // Through a symbolic link the file it names gets the content; the link stays.
    put(dir_ / "target", pattern(9000, 'A'));
    // The link's text is relative, so it has to be resolved from the link's folder and not from
    // the working directory.
    fs::create_symlink("target", dir_ / "link");
    EXPECT_TRUE(writeFileSafely(dir_ / "link", fresh).ok());
    EXPECT_TRUE(fs::is_symlink(dir_ / "link"));
    EXPECT_EQ(contentOf(dir_ / "target"), fresh);
    // The two streams are written through.
    EXPECT_TRUE(writeFileSafely("/dev/null", fresh).ok());
    // Only checked, since a write would put the bytes into the test's own output.
    EXPECT_TRUE(checkWritable("/dev/stdout").ok());
}

TEST_F(Files, ANameThatIsNotARegularFileIsRefusedAndLeftAsItIs) {
    fs::create_directories(dir_ / "folder");
    ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, (dir_ / "socket").c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    fs::create_symlink(dir_ / "folder", dir_ / "to-folder");
    fs::create_symlink(dir_ / "fifo", dir_ / "to-fifo");
    fs::create_symlink("/dev/zero", dir_ / "to-device");
    fs::create_symlink(dir_ / "nothing", dir_ / "to-nothing");
    // Taken once all the special entries are made, so the comparison at the end shows both an
    // entry added and one lost.
    const std::vector<std::string> before = names();
    struct Case {
        fs::path path;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {dir_ / "folder", "it is a folder"},
        {dir_ / "fifo", "it is a FIFO"},
        {"/dev/zero", "it is a device"},
        {"/dev/full", "it is a device"},
        {dir_ / "socket", "it is a socket"},
        {dir_ / "to-folder", "it is a link to a folder"},
        {dir_ / "to-fifo", "it is a link to a FIFO"},
        {dir_ / "to-device", "it is a link to a device"},
        {dir_ / "to-nothing", "it is a link to nothing"},
        {dir_ / "missing" / "file", "no such folder"},
        {dir_ / "folder" / "", "it is a folder"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(reasonOf(checkWritable(c.path)), c.reason) << c.path;
        // The write must refuse for the same reason as the check, and before opening the target: a
        // plain open of a FIFO for writing waits until a reader comes.
        EXPECT_EQ(reasonOf(writeFileSafely(c.path, "new")), c.reason) << c.path;
    }
    EXPECT_EQ(names(), before) << "nothing made, nothing replaced";
    EXPECT_TRUE(fs::is_fifo(dir_ / "fifo"));
    // With enough rights, a rename onto this name would have put a regular file in the device's
    // place.
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
    ::close(sock);
}

TEST_F(Files, ALinkPlantedAtTheTemporaryNameIsNeverWrittenThrough) {
    put(dir_ / "victim", "precious");
    put(dir_ / "out.csv", "old");
    // The temporary name is a dot, the target's name, the drawn part and ".tmp", so the drawn part
    // "planted" leads to this link.
    fs::create_symlink(dir_ / "victim", dir_ / ".out.csv.planted.tmp");
    // TemporaryNames is a plain function pointer, which only a lambda without captures converts
    // to; a static variable can be used without capturing it. It is set to 0 separately because
    // its initialiser runs only once, even when the test is repeated in one process.
    static int calls = 0;
    calls = 0;
    useTemporaryNames([] { return std::string(calls++ == 0 ? "planted" : "fresh"); });
    ASSERT_TRUE(writeFileSafely(dir_ / "out.csv", "new").ok());
    EXPECT_EQ(contentOf(dir_ / "victim"), "precious");
    EXPECT_TRUE(fs::is_symlink(dir_ / ".out.csv.planted.tmp"));
    EXPECT_EQ(contentOf(dir_ / "out.csv"), "new");
    EXPECT_EQ(calls, 2) << "the taken name was passed over for a fresh one";
    // The names drawn by default differ from file to file.
    useTemporaryNames(nullptr);
    OutputFile a, b;
    ASSERT_TRUE(a.open(dir_ / "out.csv"));
    ASSERT_TRUE(b.open(dir_ / "out.csv"));
    EXPECT_EQ(names().size(), 5u);  // out.csv, victim, the link and two temporary files
}

TEST_F(Files, AFailedWriteKeepsTheEarlierFileByteForByteAndSaysWhy) {
    const std::string old = pattern(3000, 'A');
    put(dir_ / "picture", old);
    // A process whose files may grow to 4096 bytes only (SIGXFSZ ignored, so
    // the write fails instead).
    const int status = inChild([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        // The hard limit is lowered as well, which an ordinary process cannot undo. That is one
        // reason for doing this in a child.
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // A failed expectation in the child would not reach the parent's results, so the verdict
        // travels as the exit code.
        const Status r = writeFileSafely(dir_ / "picture", pattern(10000, 'a'));
        ::_exit(reasonOf(r) == std::strerror(EFBIG) ? 0 : 1);
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the failure says the file grew too large";
    EXPECT_EQ(contentOf(dir_ / "picture"), old);
    EXPECT_EQ(names(), std::vector<std::string>{"picture"});
    // A name taken while it may not be replaced: the old file stays.
    EXPECT_EQ(reasonOf(writeFileSafely(dir_ / "picture", "new", Replace::never)), OutputFile::kExists);
    EXPECT_EQ(contentOf(dir_ / "picture"), old);
    EXPECT_EQ(names(), std::vector<std::string>{"picture"});
}

TEST_F(Files, OnAFullDiskTheEarlierFilesStayWhole) {
    const fs::path disk = dir_ / "disk";
    fs::create_directories(disk);
    if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "no tmpfs can be mounted here: " << std::strerror(errno);
    // With pages of 4096 bytes the disk holds 16. Each old file takes 5, which leaves 6 pages, or
    // 24576 bytes: too few for the 60000 bytes written next.
    const std::string old = pattern(20000, 'A');
    put(disk / "one", old);
    put(disk / "two", old);
    EXPECT_EQ(reasonOf(writeFileSafely(disk / "one", pattern(60000, 'a'))), std::strerror(ENOSPC));
    EXPECT_EQ(contentOf(disk / "one"), old);
    LineFile lines;
    ASSERT_TRUE(lines.open(disk / "two"));
    std::ostream out(&lines);
    // Each line has at least 38 bytes, so the lines come to 190000 or more. The loop does not look
    // at the stream's state; the reason is asked for at commit.
    for (int i = 0; i < 5000; ++i) out << "line " << i << " of a trace that fills the disk\n";
    EXPECT_EQ(reasonOf(lines.commit()), std::strerror(ENOSPC));
    EXPECT_EQ(contentOf(disk / "two"), old);
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(disk)) left.push_back(e.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"one", "two"}));
    ::umount(disk.c_str());
}

TEST_F(Files, ATraceIsWrittenInBlocksAndTakesItsNameWhole) {
    put(dir_ / "trace", "the earlier trace\n");
    LineFile lines;
    ASSERT_TRUE(lines.open(dir_ / "trace"));
    std::ostream out(&lines);
    std::string expected;
    for (int i = 0; i < 20000; ++i) {
        const std::string line = "putpixel " + std::to_string(i) + " 143 14";
        out << line << '\n';
        expected += line + '\n';
    }
    // One line three times as long as the buffer cannot be held in it whole, so it has to reach
    // the file in pieces and still come out unbroken.
    const std::string longLine(3 * LineFile::kBufferBytes, 'x');
    out << longLine << '\n';
    expected += longLine + '\n';
    EXPECT_EQ(contentOf(dir_ / "trace"), "the earlier trace\n") << "named only once complete";
    const Status committed = lines.commit();
    ASSERT_TRUE(committed) << committed.reason();
    EXPECT_EQ(contentOf(dir_ / "trace"), expected);
    EXPECT_EQ(names(), std::vector<std::string>{"trace"});
}

// A signal while files are being written: the ones it interrupts are not
// written (their temporary files removed), the trace keeps its whole lines.
TEST_F(Files, ASignalRemovesTheTemporaryFilesAndKeepsTheTracesWholeLines) {
    for (const int sig : {SIGTERM, SIGINT, SIGHUP}) {
        put(dir_ / "figure.svg", "<svg>old</svg>");
        put(dir_ / "trace", "old trace\n");
        const int status = inChild([&] {
            // Installed in the child only, so the test program's own signal handling stays as it
            // was.
            cleanUpOnSignals({SIGTERM, SIGINT, SIGHUP});
            OutputFile figure;
            if (!figure.open(dir_ / "figure.svg")) ::_exit(3);
            figure.write(std::string_view("<svg>half"));
            LineFile lines;
            if (!lines.open(dir_ / "trace")) ::_exit(3);
            std::ostream out(&lines);
            for (int i = 0; i < 10000; ++i) out << "line " << i << '\n';  // some in the file
            // Without a line end these bytes lie beyond the whole lines the handler keeps, so they
            // must be missing from the trace.
            out << "a line cut short";
            ::raise(sig);
            ::_exit(0);
        });
        // The handler puts the default action back, unblocks the signal and raises it again. A
        // child that outlived the signal would reach _exit(0) and count as exited instead.
        ASSERT_TRUE(WIFSIGNALED(status)) << "ended by the signal, as without the handler";
        EXPECT_EQ(WTERMSIG(status), sig);
        EXPECT_EQ(contentOf(dir_ / "figure.svg"), "<svg>old</svg>");
        std::string expected;
        for (int i = 0; i < 10000; ++i) expected += "line " + std::to_string(i) + '\n';
        EXPECT_EQ(contentOf(dir_ / "trace"), expected);
        // One temporary file is gone because it was unlinked, the other because it was renamed to
        // "trace".
        EXPECT_EQ(names(), (std::vector<std::string>{"figure.svg", "trace"}));
    }
}

}  // namespace
}  // namespace ondaviva
