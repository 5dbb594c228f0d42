#pragma once

// The answer being typed, said whole: each key typed changes the field, and
// what is said is the field once no key has come for kQuietMs (by the
// program's clock, given as nowMs), not every character on its way.
#include <optional>
#include <string>

namespace ondaviva {

class TypedAnswer {
public:
    static constexpr double kQuietMs = 700;

    // A key came at nowMs (any key: one that changes nothing still means
    // the typing goes on).
    void keyCame(double nowMs) {
        lastKey_ = nowMs;
        keyKnown_ = true;
    }
    // The field's state at nowMs: held, replacing the one held before.
    void offer(std::string text, double nowMs);
    // The held field, once no key has come for kQuietMs at nowMs.
    std::optional<std::string> due(double nowMs);
    // When the held field is due (nothing held: nullopt).
    std::optional<double> dueAt() const;
    // Other news came: the field held is not said.
    void clear() { held_.reset(); }

private:
    std::optional<std::string> held_;
    double lastKey_ = 0;
    bool keyKnown_ = false;
};

}  // namespace ondaviva
