#include "platform/keys/script_keyboard.h"

#include <gtest/gtest.h>

namespace ondaviva {
namespace {

TEST(ScriptKeyboard, TakesSnapsAtTheWaitAndHoldsBreakUntilFlushed) {
    int snaps = 0;
    ScriptKeyboard kb(parseKeyScript("a<Snap><Snap>b<CtrlBreak>c").value(), [&] { ++snaps; });
    EXPECT_FALSE(kb.breakPending());
    EXPECT_EQ(kb.waitKey().ch, 'a');
    EXPECT_EQ(snaps, 0) << "a snapshot waits for the next key wait";
    EXPECT_EQ(kb.waitKey().ch, 'b');
    EXPECT_EQ(snaps, 2);
    EXPECT_TRUE(kb.breakPending()) << "every key before the break is consumed";
    EXPECT_EQ(kb.waitKey().kind, KeyEvent::Kind::Break);
    EXPECT_TRUE(kb.breakPending()) << "the break stays until it is acted on";
    kb.flush();
    EXPECT_FALSE(kb.breakPending());
    EXPECT_EQ(kb.waitKey().ch, 'c');
    EXPECT_THROW(kb.waitKey(), ScriptExhausted);
}

TEST(ScriptKeyboard, BreakBehindASnapIsNoticedAtTheWait) {
    int snaps = 0;
    ScriptKeyboard kb(parseKeyScript("<Snap><CtrlBreak>").value(), [&] { ++snaps; });
    EXPECT_FALSE(kb.breakPending());
    EXPECT_EQ(kb.waitKey().kind, KeyEvent::Kind::Break);
    EXPECT_EQ(snaps, 1);
}

TEST(ScriptKeyboard, TrailingSnapsAreTakenBeforeTheScriptRunsOut) {
    int snaps = 0;
    ScriptKeyboard kb(parseKeyScript("<Snap*2>").value(), [&] { ++snaps; });
    EXPECT_THROW(kb.waitKey(), ScriptExhausted);
    EXPECT_EQ(snaps, 2);
}

}  // namespace
}  // namespace ondaviva
