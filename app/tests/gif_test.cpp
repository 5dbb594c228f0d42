// The runner's animated GIF (--gif), read back with the GIF library itself.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/tests/headless_run.h"
#include "platform/devices/palette.h"
#include "platform/devices/theme.h"
#include "platform/pictures/png_writer.h"

namespace ondaviva::testing {
namespace {

const std::string kPass = "1\n10\n314.16\n30\n";

// The pictures a viewer shows, frame by frame, and what each frame says.
struct Animation {
    bool opened = false;
    bool loopsForEver = false;
    int width = 0, height = 0;
    std::vector<Rgb> palette;
    std::vector<std::vector<std::uint8_t>> frames;  // composed, colour numbers
    std::vector<int> delays;                        // hundredths of a second
    std::vector<int> boxPixels;                     // how many pixels each frame stores
};

Animation decode(const std::filesystem::path& path) {
    Animation a;
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    if (!gif) return a;
    if (DGifSlurp(gif) != GIF_OK) {
        DGifCloseFile(gif, &error);
        return a;
    }
    a.opened = true;
    a.width = gif->SWidth;
    a.height = gif->SHeight;
    if (gif->SColorMap)
        for (int i = 0; i < gif->SColorMap->ColorCount; ++i) {
            const GifColorType& c = gif->SColorMap->Colors[i];
            a.palette.push_back({c.Red, c.Green, c.Blue});
        }
    std::vector<std::uint8_t> canvas(static_cast<std::size_t>(a.width) * a.height, 0);
    std::vector<std::uint8_t> beforePrevious = canvas;
    int previousDisposal = DISPOSAL_UNSPECIFIED;
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        for (int e = 0; e < image.ExtensionBlockCount; ++e) {
            const ExtensionBlock& b = image.ExtensionBlocks[e];
            if (b.Function == APPLICATION_EXT_FUNC_CODE && b.ByteCount == 11 &&
                std::string(reinterpret_cast<char*>(b.Bytes), 11) == "NETSCAPE2.0" && e + 1 <
                image.ExtensionBlockCount) {
                const ExtensionBlock& sub = image.ExtensionBlocks[e + 1];
                a.loopsForEver = sub.ByteCount == 3 && sub.Bytes[0] == 1 && sub.Bytes[1] == 0 &&
                                 sub.Bytes[2] == 0;
            }
        }
        GraphicsControlBlock control{};
        control.TransparentColor = NO_TRANSPARENT_COLOR;
        DGifSavedExtensionToGCB(gif, i, &control);
        const GifImageDesc& d = image.ImageDesc;
        // What the frame before asked to leave behind it.
        if (i > 0 && previousDisposal == DISPOSE_BACKGROUND) {
            const GifImageDesc& p = gif->SavedImages[i - 1].ImageDesc;
            for (int y = p.Top; y < p.Top + p.Height; ++y)
                std::fill_n(canvas.begin() + y * a.width + p.Left, p.Width, gif->SBackGroundColor);
        } else if (i > 0 && previousDisposal == DISPOSE_PREVIOUS) {
            canvas = beforePrevious;
        }
        beforePrevious = canvas;
        previousDisposal = control.DisposalMode;
        for (int y = 0; y < d.Height; ++y)
            for (int x = 0; x < d.Width; ++x) {
                const int c = image.RasterBits[y * d.Width + x];
                if (c == control.TransparentColor) continue;
                canvas[static_cast<std::size_t>(d.Top + y) * a.width + d.Left + x] =
                    static_cast<std::uint8_t>(c);
            }
        a.frames.push_back(canvas);
        a.delays.push_back(control.DelayTime);
        a.boxPixels.push_back(d.Width * d.Height);
    }
    DGifCloseFile(gif, &error);
    return a;
}

std::vector<std::uint8_t> snapshot(const HeadlessRun& run, const std::string& name) {
    return readIndexedPng(run.snapDir / name).pixels;
}

TEST(Gif, InThePrintThemeHasItsColoursAndTheSnapshotsFrames) {
    const auto gif = freshRunDir() / "print.gif";
    const HeadlessRun run = runHeadless(kPass + "<Right*5><Snap><Esc>N\n",
                                        "--theme print --gif " + quoted(gif.string()));
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const Animation a = decode(gif);
    ASSERT_TRUE(a.opened);
    const auto& print = themePalette(Theme::Print);
    ASSERT_EQ(a.palette.size(), print.size());
    for (std::size_t i = 0; i < print.size(); ++i)
        EXPECT_TRUE(a.palette[i].r == print[i].r && a.palette[i].g == print[i].g && a.palette[i].b == print[i].b)
            << i;
    ASSERT_FALSE(a.frames.empty());
    EXPECT_EQ(a.frames.back(), snapshot(run, "001.png"));
}

TEST(Gif, AWalkIsOneFramePerWaitStartingAndEndingAsTheSnapshots) {
    const auto gif = freshRunDir() / "walk.gif";
    const HeadlessRun run = runHeadless(kPass + "<Snap><Right*20><Snap><Esc>N\n",
                                        "--gif " + quoted(gif.string()) + " --gif-delay 50");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_EQ(run.stderrText, "");
    const Animation a = decode(gif);
    ASSERT_TRUE(a.opened);
    EXPECT_EQ(a.width, 640);
    EXPECT_EQ(a.height, 480);
    ASSERT_EQ(a.palette.size(), kPalette.size());
    for (std::size_t i = 0; i < kPalette.size(); ++i) {
        EXPECT_EQ(a.palette[i].r, kPalette[i].r) << i;
        EXPECT_EQ(a.palette[i].g, kPalette[i].g) << i;
        EXPECT_EQ(a.palette[i].b, kPalette[i].b) << i;
    }
    EXPECT_TRUE(a.loopsForEver);
    // Samples 0 to 20: one wait on each.
    ASSERT_EQ(a.frames.size(), 21u);
    EXPECT_EQ(a.frames.front(), snapshot(run, "001.png"));
    EXPECT_EQ(a.frames.back(), snapshot(run, "002.png"));
    EXPECT_NE(a.frames[1], a.frames[0]);
    EXPECT_EQ(a.delays, std::vector<int>(21, 5));
    for (std::size_t i = 1; i < a.boxPixels.size(); ++i)
        EXPECT_LT(a.boxPixels[i], 640 * 480 / 2) << "frame " << i << " stores only what changed";
}

TEST(Gif, EqualPicturesAreOneFrameAndOnlyGraphScreensAreShown) {
    // Left at sample 0 beeps and shows the same picture: four waits, one
    // frame. The text screen between the two passes is no frame.
    const auto gif = freshRunDir() / "merged.gif";
    const HeadlessRun run = runHeadless(
        kPass + "<Snap><Left*3><Right><Snap><Esc>S\n" + kPass + "<Right*2><Snap><Esc>N\n",
        "--gif=" + quoted(gif.string()) + " --gif-delay 30");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const Animation a = decode(gif);
    ASSERT_TRUE(a.opened);
    ASSERT_EQ(a.frames.size(), 5u);
    EXPECT_EQ(a.delays, (std::vector<int>{12, 3, 3, 3, 3}));
    EXPECT_EQ(a.frames[0], snapshot(run, "001.png"));
    EXPECT_EQ(a.frames[1], snapshot(run, "002.png"));
    EXPECT_EQ(a.frames[2], a.frames[0]) << "the second pass starts again on sample 0";
    EXPECT_EQ(a.frames[4], snapshot(run, "003.png"));
}

TEST(Gif, AMergedDelayBeyondWhatAFrameHoldsGoesOnInAnotherFrame) {
    // 400 s a wait; a GIF frame holds at most 655.35 s.
    const auto gif = freshRunDir() / "long.gif";
    const HeadlessRun run = runHeadless(kPass + "<Left><Snap><Right><Snap><Esc>N\n",
                                        "--gif " + quoted(gif.string()) + " --gif-delay 400000");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const Animation a = decode(gif);
    ASSERT_EQ(a.frames.size(), 3u);
    EXPECT_EQ(a.delays, (std::vector<int>{40000, 40000, 40000}));
    EXPECT_EQ(a.frames[1], snapshot(run, "001.png"));
    EXPECT_EQ(a.frames[1], a.frames[0]);
    EXPECT_EQ(a.boxPixels[1], 1) << "a frame that changes nothing stores one pixel";
    EXPECT_EQ(a.frames[2], snapshot(run, "002.png"));
}

TEST(Gif, DelaysAreRoundedToHundredthsAndSaySo) {
    struct Case {
        std::string ms;
        int centiseconds;
        std::string note;  // empty: none expected
    };
    const std::vector<Case> cases = {
        {"", 10, ""},  // the default, 100 ms
        {"20", 2, ""},
        {"105", 11, "--gif-delay 105 becomes 110 ms"},
        {"4", 1, "--gif-delay 4 becomes 10 ms"},
        {"655350", 65535, ""},
    };
    for (const auto& c : cases) {
        const auto gif = freshRunDir() / "d.gif";
        const std::string delay = c.ms.empty() ? "" : " --gif-delay " + c.ms;
        const HeadlessRun run =
            runHeadless(kPass + "<Right><Esc>N\n", "--gif " + quoted(gif.string()) + delay);
        ASSERT_EQ(run.exitCode, 0) << c.ms << ": " << run.stderrText;
        const Animation a = decode(gif);
        EXPECT_EQ(a.delays, (std::vector<int>{c.centiseconds, c.centiseconds})) << c.ms;
        if (c.note.empty())
            EXPECT_EQ(run.stderrText, "") << c.ms;
        else
            EXPECT_NE(run.stderrText.find(c.note), std::string::npos) << run.stderrText;
    }
}

// Whether the dynamic loader of a run loaded libgif: glibc's loader writes
// every file it loads (LD_DEBUG=files) to LD_DEBUG_OUTPUT.PID.
bool loadsGifLibrary(const std::string& keys, const std::string& extraArgs) {
    const auto logs = freshRunDir();
    ::setenv("LD_DEBUG", "files", 1);
    ::setenv("LD_DEBUG_OUTPUT", (logs / "ld").c_str(), 1);
    const HeadlessRun run = runHeadless(keys, extraArgs);
    ::unsetenv("LD_DEBUG");
    ::unsetenv("LD_DEBUG_OUTPUT");
    EXPECT_EQ(run.exitCode, 0) << run.stderrText;
    bool loaded = false;
    for (const auto& log : std::filesystem::directory_iterator(logs))
        loaded = loaded || slurp(log.path()).find("file=libgif") != std::string::npos;
    return loaded;
}

TEST(Gif, TheGifLibraryIsLoadedOnlyByARunThatRecordsAGif) {
    const std::string keys = kPass + "<Right><Esc>N\n";
    EXPECT_FALSE(loadsGifLibrary(keys, ""));
    const auto gif = freshRunDir() / "a.gif";
    EXPECT_TRUE(loadsGifLibrary(keys, "--gif " + quoted(gif.string())));
    EXPECT_EQ(decode(gif).frames.size(), 2u);
}

TEST(Gif, BadArgumentsAreRefusedBeforeRunning) {
    struct Case {
        std::string args;  // GIF stands for a file in the run's folder
        std::string messageHas;
    };
    const std::vector<Case> cases = {
        {"--gif GIF --gif-delay 0", "--gif-delay wants a whole number of milliseconds"},
        {"--gif GIF --gif-delay -5", "not -5"},
        {"--gif GIF --gif-delay 7x", "not 7x"},
        {"--gif GIF --gif-delay 655351", "from 1 to 655350"},
        {"--gif-delay 50", "--gif-delay needs --gif"},
        {"--gif FOLDER", "it is a folder"},
        {"--gif MISSING/a.gif", "no such folder"},
        {"--gif", "--gif needs a value"},
    };
    for (const auto& c : cases) {
        const auto dir = freshRunDir();
        std::filesystem::create_directory(dir / "folder");
        std::ofstream(dir / "keys") << kPass << "<Esc>N\n";
        std::string args = c.args;
        auto put = [&](const std::string& word, const std::string& path) {
            if (auto at = args.find(word); at != std::string::npos)
                args.replace(at, word.size(), quoted((dir / path).string()));
        };
        put("GIF", "a.gif");
        put("FOLDER", "folder");
        put("MISSING", "missing");
        const HeadlessRun run = runHeadlessArgs(
            "--keys " + quoted((dir / "keys").string()) + " --trace " +
                quoted((dir / "trace").string()) + " " + args,
            dir);
        EXPECT_EQ(run.exitCode, 2) << c.args;
        EXPECT_NE(run.stderrText.find(c.messageHas), std::string::npos)
            << c.args << ": " << run.stderrText;
        EXPECT_FALSE(run.traceWritten) << c.args << ": nothing was run";
        EXPECT_FALSE(std::filesystem::exists(dir / "a.gif")) << c.args;
    }
}

TEST(Gif, NoGraphScreenOrAnIncompleteFileIsExit4AndLeavesNoFile) {
    struct Case {
        std::string what;
        std::string keys;
        std::string runnerPrefix;  // before the runner on the command line
        std::string extraArgs;
        std::string messageHas;
    };
    const std::vector<Case> cases = {
        {"no display", kPass + "N\n", "", "--no-display", "no graph screen was shown"},
        {"script ends on the text screen", "1\n10\n", "", "", "no graph screen was shown"},
        // Files may grow to 8 KiB only: this GIF is larger.
        {"file too large", kPass + "<Right*5><Esc>N\n", "trap '' XFSZ; ulimit -f 8; ", "",
         "could not be written completely"},
    };
    for (const auto& c : cases) {
        const auto dir = freshRunDir();
        std::ofstream(dir / "keys") << c.keys;
        const auto gif = dir / "out.gif";
        const std::string cmd =
            c.runnerPrefix + "exec " + quoted(ONDAVIVA_HEADLESS) + " --keys " +
            quoted((dir / "keys").string()) + " --gif " + quoted(gif.string()) + " " +
            c.extraArgs + " >/dev/null 2>" + quoted((dir / "err").string());
        const int status = std::system(("bash -c " + quoted(cmd)).c_str());
        ASSERT_TRUE(WIFEXITED(status)) << c.what;
        EXPECT_EQ(WEXITSTATUS(status), 4) << c.what;
        const std::string err = slurp(dir / "err");
        EXPECT_NE(err.find(c.messageHas), std::string::npos) << c.what << ": " << err;
        std::vector<std::string> left;
        for (const auto& e : std::filesystem::directory_iterator(dir))
            if (e.path().filename() != "keys" && e.path().filename() != "err")
                left.push_back(e.path().filename().string());
        EXPECT_TRUE(left.empty()) << c.what << ": left " << (left.empty() ? "" : left[0]);
    }
}

}  // namespace
}  // namespace ondaviva::testing
