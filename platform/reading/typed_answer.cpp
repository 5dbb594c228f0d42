#include "platform/reading/typed_answer.h"

#include <utility>

namespace ondaviva {

void TypedAnswer::offer(std::string text, double nowMs) {
    held_ = std::move(text);
    // A field that changed with no key told (the program wrote it) is
    // quiet from now on.
    if (!keyKnown_) lastKey_ = nowMs;
}

std::optional<std::string> TypedAnswer::due(double nowMs) {
    if (!held_ || nowMs < *dueAt()) return std::nullopt;
    std::optional<std::string> text = std::move(held_);
    held_.reset();
    return text;
}

std::optional<double> TypedAnswer::dueAt() const {
    if (!held_) return std::nullopt;
    return lastKey_ + kQuietMs;
}

}  // namespace ondaviva
