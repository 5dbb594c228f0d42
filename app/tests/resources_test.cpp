// Missing or broken resources of the graphics services: without a display
// the program reports it on the text screen and ends with exit 1; without a
// usable stroked font every text of the graph screen is drawn in the 8x8
// bitmap font, silently, and the run goes on as usual.
#include <gtest/gtest.h>

#include <png.h>
#include <sys/stat.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "app/tests/headless_run.h"
#include "platform/devices/stroke_font.h"

namespace ondaviva {
namespace {

namespace fs = std::filesystem;
using testing::HeadlessRun;
using testing::runHeadless;

std::string lastLine(const HeadlessRun& run) { return run.trace.empty() ? std::string() : run.trace.back(); }

// The answers of a pass and the title its graph screen writes over the time panel.
struct Pass {
    std::string answers;
    std::string title;
    int titleLength;
};
const Pass kOnePass{"1\n10\n314.16\n30\n", "y = ƒ(t)", 8};
const Pass kTwoPass{"2\n10\n314.16\n30\n5\n314.16\n-60\n", "y1(gialla) , y2(blue)", 21};
// Walk the cursor, beep, snapshot the graph screen, leave, end.
const std::string kOnScreen = "<Right*20><Up><Left*3><Snap><Right>";
const std::string kEnd = "<Esc>N\n";

struct TextWidth {
    std::string line;
    int characters = 0;
    int width = 0;
};

// The textwidth calls of a trace: `textwidth "TEXT" WIDTH`, TEXT a JSON string.
std::vector<TextWidth> textWidths(const HeadlessRun& run) {
    static const std::regex form(R"re(^textwidth "((?:[^"\\]|\\.)*)" (-?[0-9]+)$)re");
    std::vector<TextWidth> out;
    for (const auto& l : run.trace) {
        std::smatch m;
        if (!std::regex_match(l, m, form)) continue;
        int chars = 0;
        const std::string text = m[1];
        for (std::size_t i = 0; i < text.size(); ++i) {
            const auto c = static_cast<unsigned char>(text[i]);
            if (c == '\\') i += text[i + 1] == 'u' ? 5 : 1;  // one escaped character
            if ((c & 0xC0) != 0x80) ++chars;                   // UTF-8: count lead bytes
        }
        out.push_back({l, chars, std::stoi(m[2])});
    }
    return out;
}

// A snapshot PNG as RGB pixels.
struct Picture {
    int width = 0, height = 0;
    std::vector<png_byte> rgb;
    std::array<int, 3> at(int x, int y) const {
        const auto i = (static_cast<std::size_t>(y) * width + x) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

std::optional<Picture> readPng(const fs::path& file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) return std::nullopt;
    image.format = PNG_FORMAT_RGB;
    Picture p{static_cast<int>(image.width), static_cast<int>(image.height), {}};
    p.rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, p.rgb.data(), 0, nullptr)) return std::nullopt;
    return p;
}

// Where the trace placed a text.
struct Placed {
    int x = 0, y = 0;
};
std::optional<Placed> placedTitle(const HeadlessRun& run, const std::string& title) {
    static const std::regex form(R"re(^outtextxy (-?[0-9]+) (-?[0-9]+) "(.*)"$)re");
    for (const auto& l : run.trace) {
        std::smatch m;
        if (std::regex_match(l, m, form) && m[3] == title)
            return Placed{std::stoi(m[1]), std::stoi(m[2])};
    }
    return std::nullopt;
}

// Everything a run without the stroked font must show: a normal end, no
// message, and every text measured and drawn in the 8x8 font.
void expectBitmapFontRun(const HeadlessRun& run, const Pass& pass, const std::string& what) {
    SCOPED_TRACE(what);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(lastLine(run), "exit 0");
    EXPECT_EQ(run.stdoutText, "");
    EXPECT_EQ(run.stderrText, "");
    const auto widths = textWidths(run);
    EXPECT_FALSE(widths.empty()) << "no textwidth call in the trace";
    for (const auto& w : widths) EXPECT_EQ(w.width, 8 * w.characters) << w.line;

    // The time panel's title stands at its place, 8 rows high: its glyph rows
    // hold ink, the rows just below it none.
    const auto title = placedTitle(run, pass.title);
    ASSERT_TRUE(title) << "the title was not drawn: " << pass.title;
    const auto png = readPng(run.snapDir / "001.png");
    ASSERT_TRUE(png) << "no snapshot of the graph screen";
    ASSERT_EQ(png->width, 640);
    const int length = 8 * pass.titleLength;
    const auto paper = png->at(title->x - 2, title->y - 2);
    int ink = 0, below = 0;
    for (int x = title->x; x < title->x + length; ++x) {
        for (int y = title->y; y < title->y + 8; ++y) ink += png->at(x, y) != paper;
        for (int y = title->y + 8; y < title->y + 11; ++y) below += png->at(x, y) != paper;
    }
    EXPECT_GT(ink, 20) << "the title's 8x8 glyphs are missing";
    EXPECT_EQ(below, 0) << "the title reaches below its 8 rows: not the 8x8 font";
}

class FontFolder : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("ondaviva-fonts-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    void write(const std::string& name, const std::string& bytes) {
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
    }
    void copyPackaged(const std::string& name) {
        fs::copy_file(fs::path(ONDAVIVA_HERSHEY_DIR) / name, dir_ / name);
    }
    // A font file that blocks its reader must not hang the run: a time limit.
    HeadlessRun run(const Pass& pass) {
        HeadlessRun r = runHeadless(pass.answers + kOnScreen + kEnd, "--font-dir '" + dir_.string() + "'", 20);
        EXPECT_FALSE(r.timedOut) << "the run hung on its font folder";
        return r;
    }

    fs::path dir_;
};

TEST(Resources, PackagedFontIsNotTheBitmapFont) {
    // Guards the checks below: with the stroked font the widths differ.
    const HeadlessRun run = runHeadless(kOnePass.answers + kOnScreen + kEnd);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const auto widths = textWidths(run);
    ASSERT_FALSE(widths.empty());
    int other = 0;
    for (const auto& w : widths) other += w.width != 8 * w.characters;
    EXPECT_GT(other, 0) << "every width is 8 per character even with the stroked font";
}

TEST(Resources, MissingFontFolderFallsBackToBitmapFont) {
    for (const Pass& pass : {kOnePass, kTwoPass})
        expectBitmapFontRun(
            runHeadless(pass.answers + kOnScreen + kEnd, "--font-dir /nonexistent/ondaviva-fonts"), pass,
            pass.title);
}

TEST_F(FontFolder, EmptyFolder) { expectBitmapFontRun(run(kOnePass), kOnePass, "empty folder"); }

TEST_F(FontFolder, OneSetMissing) {
    copyPackaged(StrokeFont::kLatinFile);
    expectBitmapFontRun(run(kOnePass), kOnePass, "Greek set missing");
}

// Broken sets, each written as both font files.
TEST_F(FontFolder, CorruptSets) {
    const std::string binary("\x00\xFF\x7F\x80\x01 garbage \xC3\x28\n\x00\x00", 20);
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty files", ""},
        {"binary garbage", binary},
        {"plain text", "this is not a font\n"},
        // A record that announces more coordinate pairs than it holds.
        {"count beyond the record", "    1 99R\n"},
        {"count beyond the file", "   32  9LRPQRQR"},
        {"count not a number", "   32 x1LR\n"},
        {"coordinates out of range", "   32  3LR\x01\x7F\x02~\n"},
        {"only line ends", "\n\n\r\n\n"},
    };
    for (const auto& c : cases) {
        write(StrokeFont::kLatinFile, c.bytes);
        write(StrokeFont::kGreekFile, c.bytes);
        expectBitmapFontRun(run(kOnePass), kOnePass, c.what);
    }
}

TEST_F(FontFolder, FontFileIsAFolder) {
    fs::create_directories(dir_ / StrokeFont::kLatinFile);
    copyPackaged(StrokeFont::kGreekFile);
    expectBitmapFontRun(run(kTwoPass), kTwoPass, "a folder in place of the Latin set");
}

TEST_F(FontFolder, FontFileIsAPipe) {
    // Nothing ever writes into it: opening it for reading would wait forever.
    ASSERT_EQ(::mkfifo((dir_ / StrokeFont::kLatinFile).c_str(), 0600), 0);
    copyPackaged(StrokeFont::kGreekFile);
    expectBitmapFontRun(run(kOnePass), kOnePass, "a pipe in place of the Latin set");
}

// Without a display the first graph screen writes the graphics error at the
// cursor, below the answers, which stay on the screen, and the run ends with 1.
TEST(Resources, NoDisplayReportsTheGraphicsErrorAndExitsWithOne) {
    const std::string message = "Graphics error: graphics not initialized (use initgraph)";
    const struct {
        std::string answers;
        int messageRow;  // screen row: the one after the last answer
        std::string lastQuestion;
    } cases[] = {
        {kOnePass.answers, 18, " Argomento iniziale della sinusoide1 in [°] : 30"},
        {kTwoPass.answers, 22, " Argomento iniziale della sinusoide2 in [°] : -60"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answers);
        const HeadlessRun run = runHeadless(c.answers + kOnScreen + kEnd, "--no-display");
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(lastLine(run), "exit 1");
        const auto rows = run.textRows("final.txt");
        ASSERT_EQ(rows.size(), 25u);
        EXPECT_EQ(rows[c.messageRow - 1].rfind(message, 0), 0u) << rows[c.messageRow - 1];
        EXPECT_EQ(rows[c.messageRow - 2].rfind(c.lastQuestion, 0), 0u) << rows[c.messageRow - 2];
        EXPECT_FALSE(run.traceHas("closegraph")) << "nothing was opened";
    }
}

// The runner's own files: what it cannot read or write is an error it names,
// never a run that silently lost its input or its trace.
TEST(Resources, RunnerReportsFilesItCannotUse) {
    const fs::path dir = testing::freshRunDir();
    std::ofstream(dir / "keys", std::ios::binary) << kOnePass.answers << kEnd;
    fs::create_directories(dir / "folder");
    const struct {
        std::string args;
        std::string named;  // what the message on standard error names
    } cases[] = {
        {"--keys " + testing::quoted((dir / "folder").string()), "key script"},
        {"--keys " + testing::quoted((dir / "keys").string()) + " --trace /dev/full", "trace"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const HeadlessRun run = testing::runHeadlessArgs(c.args, dir);
        EXPECT_NE(run.exitCode, 0);
        EXPECT_NE(run.exitCode, 3) << "the run went on without its input";
        EXPECT_NE(run.stderrText.find(c.named), std::string::npos) << run.stderrText;
    }
}

}  // namespace
}  // namespace ondaviva
