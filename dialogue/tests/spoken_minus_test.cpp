// The text of a two-sinusoid screen as a screen reader's synthesizer hears
// it: espeak-ng reads every negative number of the spoken forms with its
// minus, in each language, where the screen's own strings lose it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "dialogue/main_loop.h"
#include "graph/screen_areas.h"
#include "platform/devices/console.h"
#include "platform/devices/platform.h"
#include "platform/devices/software_graphics.h"
#include "platform/devices/speaker.h"
#include "platform/keys/key_script.h"
#include "platform/devices/tests/silent_speaker.h"
#include "platform/keys/script_keyboard.h"
#include "platform/reading/announcement.h"
#include "platform/reading/screen_text.h"
#include "platform/text/language.h"

namespace ondaviva {
namespace {

// Reads the screen at every wait, as the page's text layer does; keeps the
// last reading of a graph screen.
class Reading final : public Keyboard {
public:
    explicit Reading(Keyboard& inner) : inner_(inner) {}
    void watch(const Console& console, const NotingGraphics& graphics, const ReadingChoices& choices) {
        graphics_ = &graphics;
        news_.emplace(console, graphics, [](int x, int y) { return static_cast<int>(screenAreaOf(x, y)); });
        news_->choose(choices);
    }
    KeyEvent waitKey() override {
        if (auto news = news_->read(graphics_->open()); news && news->reading.graphics) graph = news->reading;
        const KeyEvent key = inner_.waitKey();
        news_->keyGiven(key);
        return key;
    }
    bool breakPending() override { return inner_.breakPending(); }
    void flush() override { inner_.flush(); }
    std::optional<ScreenReading> graph;

private:
    Keyboard& inner_;
    const NotingGraphics* graphics_ = nullptr;
    std::optional<ScreenNews> news_;
};

// The strings of the two-sinusoid screen, three samples on (y2 negative).
std::vector<std::string> screenLines(const ReadingChoices& choices) {
    ScriptKeyboard keys(parseKeyScript("2\n10\n314.16\n30\n5\n314.16\n-60\n<Right*3><Esc>N\n").value(), [] {});
    Reading reading(keys);
    Console console(reading);
    SoftwareGraphics graphics(console, SoftwareGraphics::Options{});
    NotingGraphics noting(graphics);
    reading.watch(console, noting, choices);
    ondaviva::testing::SilentSpeaker silence;
    Platform platform{console, noting, silence};
    EXPECT_EQ(runProgram(platform), 0);
    std::vector<std::string> lines;
    if (reading.graph)
        for (const auto& line : reading.graph->lines) lines.push_back(line.text);
    return lines;
}

// espeak-ng's phonemes for text in language.
std::string phonemes(const std::string& text, const std::string& language) {
    const std::filesystem::path file =
        std::filesystem::path(::testing::TempDir()) / ("ondaviva-espeak-" + std::to_string(::getpid()) + ".txt");
    {
        std::FILE* out = std::fopen(file.c_str(), "w");
        std::fputs(text.c_str(), out);
        std::fclose(out);
    }
    const std::string command = "espeak-ng -q -x -v " + language + " -f '" + file.string() + "' 2>/dev/null";
    std::string heard;
    if (std::FILE* in = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, in)) > 0;) heard.append(buffer, got);
        pclose(in);
    }
    return heard;
}

std::size_t count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

// The negative numbers of a screen string: a minus before a digit.
std::size_t negatives(const std::string& line) {
    std::size_t n = 0;
    for (std::size_t i = 0; i + 1 < line.size(); ++i)
        if (line[i] == '-' && line[i + 1] >= '0' && line[i + 1] <= '9' && (i == 0 || line[i - 1] != 'E')) ++n;
    return n;
}

TEST(SpokenMinus, EspeakReadsEveryMinusOfTheTwoSinusoidScreenInEachLanguage) {
#ifdef __EMSCRIPTEN__
    // Under node the synthesizer's phonemes do not come back reliably
    // (German's came back without its minus words); the native build runs
    // the same check on what the synthesizer hears.
    GTEST_SKIP() << "espeak-ng is heard by the native build";
#endif
    if (std::system("espeak-ng --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "espeak-ng is not installed";
    const std::vector<std::string> own = screenLines({true, ResponseLevel::Full});
    std::size_t minus = 0;
    for (const std::string& line : own) minus += negatives(line);
    // y2, alpha2 in its readout and its formula, the second vector's parts.
    ASSERT_GE(minus, 4u);
    struct Voice {
        const char* language;
        const char* minusPhonemes;
    };
    for (const Voice& v : {Voice{"it", "m'eno"}, Voice{"en", "m'aIn@s"}, Voice{"es", "m'enos"},
                           Voice{"fr", "mw'E~"}, Voice{"de", "m'i:nUs"}, Voice{"sq", "min'us"},
                           Voice{"ro", "m'inus"}, Voice{"pt", "m'enUs"}, Voice{"uk", "m'inus"},
                           Voice{"pl", "m'inus"}}) {
        SCOPED_TRACE(v.language);
        if (v.language != std::string("it")) {
            ASSERT_TRUE(loadLanguage(v.language, std::vector<std::filesystem::path>{ONDAVIVA_LOCALE_BUILD_DIR}));
        }
        const std::vector<std::string> spoken = screenLines({false, ResponseLevel::Full});
        const std::vector<std::string> screen = screenLines({true, ResponseLevel::Full});
        ASSERT_EQ(spoken.size(), screen.size());
        std::size_t heardMinus = 0, ownMinus = 0;
        for (std::size_t i = 0; i < spoken.size(); ++i) {
            const std::size_t here = count(phonemes(spoken[i], v.language), v.minusPhonemes);
            EXPECT_GE(here, negatives(screen[i])) << spoken[i];
            heardMinus += here;
            ownMinus += count(phonemes(screen[i], v.language), v.minusPhonemes);
        }
        EXPECT_GE(heardMinus, minus);
        // The screen's own strings, as they stand, lose them.
        EXPECT_LT(ownMinus, minus);
        useOwnLanguage();
    }
}

}  // namespace
}  // namespace ondaviva
