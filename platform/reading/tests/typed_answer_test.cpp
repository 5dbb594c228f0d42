// The answer being typed is said whole, once the keys pause for 700 ms.
#include "platform/reading/typed_answer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/reading/spoken_screen.h"

namespace ondaviva {
namespace {

TEST(TypedAnswer, IsSaidWholeOnceNoKeyHasComeFor700Ms) {
    TypedAnswer answer;  // the clock is the test's: milliseconds given
    EXPECT_EQ(answer.dueAt(), std::nullopt);
    // "10" typed 100 ms apart: nothing while the keys come, the whole
    // field 700 ms after the last one.
    answer.keyCame(1000);
    answer.offer("1", 1010);
    EXPECT_EQ(answer.due(1500), std::nullopt);
    answer.keyCame(1100);
    answer.offer("10", 1110);
    EXPECT_EQ(answer.dueAt(), 1800);
    EXPECT_EQ(answer.due(1799), std::nullopt);
    EXPECT_EQ(answer.due(1800), "10");
    EXPECT_EQ(answer.due(5000), std::nullopt) << "said once";
    // A key that changes nothing (Backspace on an empty field) still holds it.
    answer.keyCame(6000);
    answer.offer("3", 6005);
    answer.keyCame(6500);
    EXPECT_EQ(answer.due(6800), std::nullopt);
    EXPECT_EQ(answer.due(7200), "3");
    // Other news before the pause: the field is not said.
    answer.keyCame(8000);
    answer.offer("31", 8001);
    answer.clear();
    EXPECT_EQ(answer.due(9000), std::nullopt);
}

#ifndef __EMSCRIPTEN__
// The window's voice: a quick "10" is heard as "10", never as "1".
TEST(TypedAnswer, TheVoiceSaysTheFieldOnceTheKeysPause) {
    std::mutex mutex;
    std::vector<std::string> heard;
    auto now = [&] {
        std::lock_guard<std::mutex> lock(mutex);
        return heard;
    };
    {
        PacedVoice voice([&](const std::string& t) {
            std::lock_guard<std::mutex> lock(mutex);
            heard.push_back(t);
        }, 100);
        voice.keyCame();
        voice.offerTyped("1");
        voice.keyCame();
        voice.offerTyped("10");
        for (int i = 0; i < 300 && now().empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_EQ(now(), std::vector<std::string>{"10"});
        // Enter, and the next question before the pause: the question only.
        voice.keyCame();
        voice.offerTyped("5");
        voice.offer("Pulsazione [rad/s] della sinusoide1 :");
        for (int i = 0; i < 300 && now().size() < 2; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // Held when the voice ends: said then.
        voice.keyCame();
        voice.offerTyped("31");
    }
    EXPECT_EQ(now(), (std::vector<std::string>{"10", "Pulsazione [rad/s] della sinusoide1 :", "31"}));
}
#endif

}  // namespace
}  // namespace ondaviva
