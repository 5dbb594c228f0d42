// What the runner's files go through: a limit on their size, a full disk,
// names that are no regular file and SIGTERM at any moment. Every file in
// the folder is afterwards either the earlier one, byte for byte, or the new
// one, whole.
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/tests/headless_run.h"
#include "platform/pictures/png_writer.h"

namespace ondaviva::testing {
namespace {

namespace fs = std::filesystem;

const std::string kWalk = "1\n10\n314.16\n30\n<Snap><Right*30><Snap><Esc>N\n";
const std::string kOther = "2\n5\n100\n0\n3\n300\n45\n<Snap><Right*60><Snap><Esc>N\n";

// Every kind of file the runner writes, all into dir.
std::string everyOutput(const fs::path& dir, const fs::path& keys) {
    return "--keys " + quoted(keys.string()) + " --trace " + quoted((dir / "trace").string()) +
           " --snap " + quoted((dir / "snap").string()) + " --svg --pdf --csv " +
           quoted((dir / "samples.csv").string()) + " --gif " + quoted((dir / "walk.gif").string());
}

fs::path keysFile(const std::string& keys) {
    const fs::path file = freshRunDir() / "keys";
    std::ofstream(file, std::ios::binary) << keys;
    return file;
}

// The files of the run's outputs under dir, by name from dir, with their bytes.
std::map<std::string, std::string> outputsIn(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (!e.is_directory()) files[fs::relative(e.path(), dir).string()] = slurp(e.path());
    return files;
}

// The run's words on standard error: its exit code and what it said.
struct Ended {
    int code = -1;
    std::string err;
};

Ended runInto(const fs::path& dir, const fs::path& keys, const std::string& prefix = "") {
    fs::create_directories(dir);
    const fs::path err = keys.parent_path() / "err";
    const std::string cmd = prefix + "exec " + quoted(ONDAVIVA_HEADLESS) + " " + everyOutput(dir, keys) +
                            " >/dev/null 2>" + quoted(err.string());
    const int status = std::system(("bash -c " + quoted(cmd)).c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, slurp(err)};
}

// Whether every file in dir is whole: each parses as what its name says,
// and no temporary file is left. Empty when so, else what is wrong.
std::string brokenFiles(const fs::path& dir) {
    std::string broken;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        if (e.is_directory()) continue;
        const fs::path& p = e.path();
        const std::string name = p.filename().string();
        const std::string text = slurp(p);
        const std::string ext = p.extension().string();
        bool whole = true;
        if (name.front() == '.') {
            whole = false;  // a temporary file left behind
        } else if (ext == ".png") {
            whole = readIndexedPng(p).width > 0;
        } else if (ext == ".gif") {
            int error = 0;
            GifFileType* gif = DGifOpenFileName(p.c_str(), &error);
            whole = gif && DGifSlurp(gif) == GIF_OK && gif->ImageCount > 0;
            if (gif) DGifCloseFile(gif, &error);
        } else if (ext == ".pdf") {
            whole = text.rfind("%PDF-", 0) == 0 && text.size() > 6 && text.substr(text.size() - 6) == "%%EOF\n" &&
                    text.find("%%EOF") == text.size() - 6;
        } else if (ext == ".csv") {
            whole = text.size() > 2 && text.substr(text.size() - 2) == "\r\n";
        } else if (ext == ".txt") {
            whole = std::count(text.begin(), text.end(), '\n') == 53 && text.back() == '\n';
        } else if (name == "trace") {
            whole = !text.empty() && text.back() == '\n';
        }
        if (!whole) broken += p.string() + " ";
    }
    // The SVG figures are read by an XML parser: new content followed by an
    // old file's tail is not a document.
    const std::string check =
        "import sys, glob, xml.etree.ElementTree as ET\n"
        "bad = []\n"
        "for f in glob.glob(sys.argv[1] + '/**/*.svg', recursive=True):\n"
        "    try: ET.parse(f)\n"
        "    except ET.ParseError: bad.append(f)\n"
        "print(' '.join(bad), end='')\n";
    const fs::path script = dir.parent_path() / (dir.filename().string() + "-check.py");
    std::ofstream(script) << check;
    const std::string out = dir.parent_path() / (dir.filename().string() + "-check.out");
    std::system(("python3 " + quoted(script.string()) + " " + quoted(dir.string()) + " >" + quoted(out)).c_str());
    return broken + slurp(out);
}

TEST(OutputSafety, UnderASizeLimitEveryFileIsTheEarlierOneOrTheNewOneWhole) {
    const fs::path dir = freshRunDir() / "out";
    ASSERT_EQ(runInto(dir, keysFile(kWalk)).code, 0);
    const auto before = outputsIn(dir);
    ASSERT_EQ(brokenFiles(dir), "");
    // What the second run writes when nothing stops it.
    const fs::path free = freshRunDir() / "out";
    const fs::path other = keysFile(kOther);
    ASSERT_EQ(runInto(free, other).code, 0);
    const auto fresh = outputsIn(free);
    // Files may grow to 12 KiB only, and a file that would grow beyond
    // fails to write instead of ending the process.
    const Ended limited = runInto(dir, other, "trap '' XFSZ; ulimit -f 12; ");
    EXPECT_EQ(limited.code, 4);
    const auto after = outputsIn(dir);
    EXPECT_EQ(after.size(), before.size()) << "no file more, none less";
    int kept = 0, replaced = 0;
    for (const auto& [name, bytes] : after) {
        ASSERT_TRUE(before.count(name) && fresh.count(name)) << name;
        if (fresh.at(name).size() > 12 * 1024) {
            EXPECT_EQ(bytes, before.at(name)) << name << ": too large, so the earlier one stays";
            EXPECT_NE(limited.err.find(fs::path(name).filename().string()), std::string::npos)
                << name << " is named: " << limited.err;
            ++kept;
        } else {
            EXPECT_EQ(bytes, fresh.at(name)) << name << ": small enough to be written";
            ++replaced;
        }
    }
    EXPECT_GT(kept, 0);
    EXPECT_GT(replaced, 0);
    EXPECT_NE(limited.err.find(std::strerror(EFBIG)), std::string::npos) << limited.err;
}

TEST(OutputSafety, OnAFullDiskEveryEarlierFileStaysByteForByte) {
    const fs::path disk = freshRunDir() / "disk";
    fs::create_directories(disk);
    if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=1m") != 0)
        GTEST_SKIP() << "no tmpfs can be mounted here: " << std::strerror(errno);
    const fs::path dir = disk / "out";
    ASSERT_EQ(runInto(dir, keysFile(kWalk)).code, 0);
    const auto before = outputsIn(dir);
    {
        // The rest of the disk filled up.
        std::ofstream filler(disk / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), block.size())) {
        }
    }
    const Ended full = runInto(dir, keysFile(kOther));
    EXPECT_EQ(full.code, 4);
    EXPECT_EQ(outputsIn(dir), before) << "every earlier file as it was, no temporary file left";
    for (const char* lost : {"trace", "walk.gif", "samples.csv", "001.png", "001.svg", "final.pdf"})
        EXPECT_NE(full.err.find(lost), std::string::npos) << lost << " is named: " << full.err;
    EXPECT_NE(full.err.find(std::strerror(ENOSPC)), std::string::npos) << full.err;
    ::umount2(disk.c_str(), MNT_DETACH);
}

TEST(OutputSafety, ANameThatIsNoRegularFileIsRefusedBeforeTheRunAndLeftAsItIs) {
    const fs::path dir = freshRunDir();
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    fs::create_symlink(dir / "fifo", dir / "to-fifo");
    fs::create_symlink("/dev/full", dir / "to-device");
    fs::create_directories(dir / "folder");
    const fs::path keys = keysFile(kWalk);
    struct Target {
        std::string path;
        std::string why;
    };
    const std::vector<Target> targets = {{"/dev/full", "(it is a device)"},
                                         {(dir / "fifo").string(), "(it is a FIFO)"},
                                         {(dir / "to-fifo").string(), "(it is a link to a FIFO)"},
                                         {(dir / "to-device").string(), "(it is a link to a device)"},
                                         {(dir / "folder").string(), "(it is a folder)"}};
    for (const char* option : {"--trace", "--gif", "--csv"}) {
        for (const Target& t : targets) {
            SCOPED_TRACE(std::string(option) + " " + t.path);
            const fs::path run = freshRunDir();
            const auto ended = runHeadlessArgs("--keys " + quoted(keys.string()) + " --snap " +
                                                   quoted((run / "snap").string()) + " " + option + " " +
                                                   quoted(t.path),
                                               run);
            EXPECT_EQ(ended.exitCode, 2);
            EXPECT_NE(ended.stderrText.find(t.why), std::string::npos) << ended.stderrText;
            EXPECT_FALSE(fs::exists(run / "snap")) << "nothing was run";
        }
    }
    EXPECT_TRUE(fs::is_fifo(dir / "fifo"));
    EXPECT_TRUE(fs::is_character_file("/dev/full"));

    // A snapshot's name taken by a FIFO: that snapshot is lost (exit 4), the
    // FIFO stays; a link to a regular file gets the CSV in the file it names.
    const fs::path run = freshRunDir();
    fs::create_directories(run / "snap");
    ASSERT_EQ(::mkfifo((run / "snap" / "001.png").c_str(), 0600), 0);
    std::ofstream(run / "earlier.csv") << "old";
    fs::create_symlink(run / "earlier.csv", run / "link.csv");
    const auto ended = runHeadlessArgs("--keys " + quoted(keys.string()) + " --snap " +
                                           quoted((run / "snap").string()) + " --csv " +
                                           quoted((run / "link.csv").string()),
                                       run);
    EXPECT_EQ(ended.exitCode, 4);
    EXPECT_NE(ended.stderrText.find("001.png: it is a FIFO"), std::string::npos) << ended.stderrText;
    EXPECT_TRUE(fs::is_fifo(run / "snap" / "001.png"));
    EXPECT_TRUE(fs::is_symlink(run / "link.csv"));
    EXPECT_EQ(slurp(run / "earlier.csv").rfind("indice,", 0), 0u);
    // /dev/stdout is written through: the CSV on standard output.
    const auto out = runHeadlessArgs("--keys " + quoted(keys.string()) + " --csv /dev/stdout", freshRunDir());
    EXPECT_EQ(out.exitCode, 0);
    EXPECT_EQ(out.stdoutText.rfind("indice,t [s],y1", 0), 0u) << out.stdoutText.substr(0, 80);
}

TEST(OutputSafety, SigtermAtAnyMomentLeavesEveryFileWholeAndNoTemporaryFile) {
    const fs::path dir = freshRunDir() / "out";
    ASSERT_EQ(runInto(dir, keysFile(kWalk)).code, 0);
    const fs::path keys = keysFile("2\n5\n100\n0\n3\n300\n45\n<Snap><Right*100><Snap><Left*100><Snap><Esc>N\n");
    std::mt19937 random(20261226);
    std::uniform_int_distribution<int> moment(0, 90000);  // microseconds
    int killed = 0;
    for (int round = 0; round < 40; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const std::string trace = (dir / "trace").string(), snap = (dir / "snap").string(),
                              csv = (dir / "samples.csv").string(), gif = (dir / "walk.gif").string();
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 1);
            ::dup2(null, 2);
            ::execl(ONDAVIVA_HEADLESS, ONDAVIVA_HEADLESS, "--keys", keys.c_str(), "--trace", trace.c_str(),
                    "--snap", snap.c_str(), "--svg", "--pdf", "--csv", csv.c_str(), "--gif", gif.c_str(),
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        ::kill(child, SIGTERM);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        if (WIFSIGNALED(status)) {
            EXPECT_EQ(WTERMSIG(status), SIGTERM);
            ++killed;
        } else {
            EXPECT_EQ(WEXITSTATUS(status), 0);
        }
        const std::string broken = brokenFiles(dir);
        ASSERT_EQ(broken, "") << "round " << round;
    }
    EXPECT_GT(killed, 5) << "the runs were stopped part way, most of them";
}

}  // namespace
}  // namespace ondaviva::testing
