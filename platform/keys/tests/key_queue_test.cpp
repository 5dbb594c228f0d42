// The keyboard buffer of the window and the page: held keys never get ahead
// of the program, fresh presses are kept until the buffer is full.
#include "platform/keys/key_queue.h"

#include <gtest/gtest.h>

namespace ondaviva {
namespace {

constexpr int kRightKey = 79;  // any two distinct key identities
constexpr int kLetterA = 4;

TEST(KeyQueue, HeldKeyNeverGetsAheadOfTheProgram) {
    KeyQueue q;
    const KeyEvent right = KeyEvent::extended(77);
    EXPECT_TRUE(q.push(right, kRightKey, false));
    // The program is busy: the repeats arriving meanwhile are dropped.
    EXPECT_FALSE(q.push(right, kRightKey, true));
    EXPECT_FALSE(q.push(right, kRightKey, true));
    // Another key typed meanwhile is kept, in order.
    EXPECT_TRUE(q.push(KeyEvent::character('a'), kLetterA, false));
    EXPECT_TRUE(q.pop().value() == right);
    // The held key's event is taken: its next repeat is accepted again.
    EXPECT_TRUE(q.push(right, kRightKey, true));
    EXPECT_TRUE(q.pop().value() == KeyEvent::character('a'));
    EXPECT_TRUE(q.pop().value() == right);
    EXPECT_FALSE(q.pop().has_value());
}

TEST(KeyQueue, FreshPressesAreNeverDroppedUntilTheBufferIsFull) {
    KeyQueue q;
    for (std::size_t i = 0; i < KeyQueue::kCapacity; ++i)
        ASSERT_TRUE(q.push(KeyEvent::character('x'), kLetterA, false)) << i;
    EXPECT_FALSE(q.push(KeyEvent::character('y'), kLetterA + 1, false));
    EXPECT_EQ(q.size(), KeyQueue::kCapacity);
    q.clear();
    EXPECT_TRUE(q.empty());
}

}  // namespace
}  // namespace ondaviva
