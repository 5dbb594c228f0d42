#include "platform/reading/announcement.h"

#include <set>
#include <tuple>
#include <vector>

#include "platform/text/language.h"

namespace ondaviva {

namespace {

std::string trimmed(const std::string& text) {
    const std::size_t begin = text.find_first_not_of(' ');
    if (begin == std::string::npos) return {};
    return text.substr(begin, text.find_last_not_of(' ') - begin + 1);
}

// The text of a row of the text screen (a blank row has no line).
std::string rowText(const ScreenReading& reading, int row) {
    for (const ScreenReading::Line& line : reading.lines)
        if (line.y == row) return line.text;
    return {};
}

// text without its first count characters (UTF-8, one character a cell).
std::string fromColumn(const std::string& text, int count) {
    std::size_t at = 0;
    for (int skipped = 0; at < text.size() && skipped < count; ++skipped) {
        ++at;
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
    }
    return text.substr(at);
}

// The answer being typed: from where the question left the cursor to the
// cursor, over as many rows as it took.
std::string answerOf(const ScreenReading& reading) {
    std::string answer;
    for (int row = reading.askedRow; row <= reading.cursorRow; ++row) {
        const std::string text = rowText(reading, row);
        answer += row == reading.askedRow ? fromColumn(text, reading.askedColumn - 1) : text;
    }
    return trimmed(answer);
}

// The lines of reading that before did not show (in the same place, with
// the same words), in reading order.
std::vector<std::string> changedLines(const ScreenReading& reading, const ScreenReading* before) {
    using Key = std::tuple<int, int, int, std::string>;
    std::set<Key> had;
    if (before && before->graphics == reading.graphics)
        for (const ScreenReading::Line& l : before->lines) had.emplace(l.area, l.x, l.y, l.text);
    std::vector<std::string> changed;
    for (const ScreenReading::Line& l : reading.lines)
        if (!had.count(Key(l.area, l.x, l.y, l.text))) changed.push_back(l.text);
    return changed;
}

std::string joined(const std::vector<std::string>& parts, const char* between) {
    std::string text;
    for (const std::string& part : parts) {
        if (part.empty()) continue;
        if (!text.empty()) text += between;
        text += part;
    }
    return text;
}

}  // namespace

std::string spokenText(const Announcement& announcement) {
    if (!announcement.refused) return announcement.text;
    // In the language on show, as the question after it.
    const std::string refused =
        announcement.reason.empty() ? tr(kRefusedWords) : trf(kRefusedBecause, {announcement.reason});
    return announcement.text.empty() ? refused : refused + (" " + announcement.text);
}

Announcement Announcer::next(const ScreenReading& reading) {
    const ScreenReading* before = previous_ ? &*previous_ : nullptr;
    Announcement said;
    if (reading.graphics) {
        said.text = joined(changedLines(reading, before), ". ");
    } else {
        const std::string question = trimmed(rowText(reading, reading.askedRow));
        const bool asking = !before || before->graphics || before->askedRow != reading.askedRow ||
                            before->askedColumn != reading.askedColumn;
        if (reading.refused) {
            said = {true, question};
        } else if (asking) {
            // Back from a graph screen, the text screen is told against the
            // one it showed before: what is new on it, not all of it again.
            const ScreenReading* base = before && !before->graphics ? before
                                        : lastText_                 ? &*lastText_
                                                                    : nullptr;
            std::vector<std::string> rows = changedLines(reading, base);
            for (std::string& row : rows) row = trimmed(row);
            said.text = joined(rows, " ");
        } else {
            said.text = answerOf(reading);
            said.typing = !said.text.empty();
            if (said.text.empty()) said.text = question;
        }
        lastText_ = reading;
    }
    previous_ = reading;
    return said;
}

std::optional<ScreenNews::News> ScreenNews::read(bool graphics) {
    ScreenReading reading = reader_.read(graphics);
    if (!reading.refused && last_ && reading == *last_) return std::nullopt;
    News news{reading, announcer_.next(reading)};
    last_ = std::move(reading);
    return news;
}

std::optional<std::string> AnnouncementPacer::offer(std::string text, double nowMs) {
    if (text.empty()) return std::nullopt;
    if (held_ || (lastSaid_ && nowMs < *lastSaid_ + everyMs_)) {
        held_ = std::move(text);
        return std::nullopt;
    }
    lastSaid_ = nowMs;
    return text;
}

std::optional<std::string> AnnouncementPacer::due(double nowMs) {
    if (!held_ || nowMs < *dueAt()) return std::nullopt;
    std::optional<std::string> text = std::move(held_);
    held_.reset();
    lastSaid_ = nowMs;
    return text;
}

std::optional<double> AnnouncementPacer::dueAt() const {
    if (!held_) return std::nullopt;
    return lastSaid_ ? *lastSaid_ + everyMs_ : 0.0;
}

}  // namespace ondaviva
