#include "platform/reading/announcement.h"

#include <set>
#include <tuple>
#include <vector>

#include "platform/reading/spoken_numbers.h"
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

namespace {

// The screen's strings of an announcement as speech reads them, each on its own.
std::string spokenAnnouncement(const std::string& text, bool graphics) {
    if (!graphics) return spokenLine(text);
    std::string out;
    std::size_t at = 0;
    while (at <= text.size()) {
        std::size_t end = text.find(". ", at);
        if (end == std::string::npos) end = text.size();
        const std::string piece = spokenLine(std::string_view(text).substr(at, end - at));
        if (!piece.empty()) out += (out.empty() ? "" : ". ") + piece;
        at = end + 2;
    }
    return out;
}

// The readouts that follow the cursor: "t =", "y =", "y1 =", "y2 =".
bool isCursorReadout(const std::string& text) {
    return text.rfind("t =", 0) == 0 || text.rfind("y =", 0) == 0 || text.rfind("y1 =", 0) == 0 ||
           text.rfind("y2 =", 0) == 0;
}

}  // namespace

void ScreenNews::keyGiven(const KeyEvent& key) {
    reader_.keyGiven(key.ch);
    const int code = key.ch == 0 ? key.scan : key.ch;
    // The graph screens take K and M as the arrows' codes.
    if (code == 75)
        move_ = CursorMove::Left;
    else if (code == 77)
        move_ = CursorMove::Right;
}

void ScreenNews::graphShown(const ShownSamples& shown) {
    shown_ = shown;
    index_ = 0;
    move_.reset();
}

std::string ScreenNews::description() const {
    if (!shown_ || !walk_) return {};
    const FigureDescription d = describeFigure(*shown_, walk_->index);
    return d.summary + " " + d.details;
}

std::string ScreenNews::summary() const {
    if (!shown_ || !walk_) return {};
    return describeFigure(*shown_, walk_->index).summary;
}

std::string ScreenNews::atCursor() const {
    if (!shown_ || !walk_) return {};
    return moveResponse(*shown_, walk_->index, walk_->index, CursorMove::Other, choices_.level);
}

// The figure's summary when its screen opens, the response to a move.
std::optional<std::string> ScreenNews::narration(const ScreenReading& reading, const ScreenReading* before) {
    if (!reading.graphics || !shown_ || !walk_) return std::nullopt;
    const int index = walk_->index;
    const int from = index_;
    const std::optional<CursorMove> move = move_;
    index_ = index;
    move_.reset();
    if (!before || !before->graphics) return describeFigure(*shown_, index).summary;
    if (!move && from == index) return std::nullopt;
    const CursorMove how = move.value_or(CursorMove::Other);
    if (!choices_.screenDigits) return moveResponse(*shown_, from, index, how, choices_.level);
    // The screen's own readouts at the cursor, then in words what the move passed.
    // (in the part of the screen where the time at the cursor stands).
    std::optional<int> area;
    for (const ScreenReading::Line& line : reading.lines)
        if (!area && line.text.rfind("t =", 0) == 0) area = line.area;
    std::string values;
    for (const ScreenReading::Line& line : reading.lines)
        if (line.area == area && isCursorReadout(line.text)) values += (values.empty() ? "" : ". ") + line.text;
    if (choices_.level == ResponseLevel::Brief) return values;
    const std::string details = moveDetails(*shown_, from, index, how);
    return values.empty() ? details : details.empty() ? values : values + "; " + details;
}

std::optional<ScreenNews::News> ScreenNews::read(bool graphics) {
    ScreenReading reading = reader_.read(graphics);
    const bool same = !reading.refused && last_ && reading == *last_;
    // The announcer hears every new reading, so that it knows what changed.
    Announcement changed;
    if (!same) changed = announcer_.next(reading);
    const std::optional<std::string> narrated = narration(reading, last_ ? &*last_ : nullptr);
    if (same && !narrated) return std::nullopt;
    News news{reading, changed};
    if (narrated)
        news.announcement = {false, *narrated};
    else if (!choices_.screenDigits)
        news.announcement.text = spokenAnnouncement(changed.text, reading.graphics);
    spokenIfChosen(news.reading);
    last_ = std::move(reading);
    return news;
}

std::optional<ScreenNews::News> ScreenNews::retold() const {
    if (!last_) return std::nullopt;
    News news{*last_, {}};
    news.reading.refused = false;  // a refusal was told when it came
    spokenIfChosen(news.reading);
    return news;
}

void ScreenNews::spokenIfChosen(ScreenReading& reading) const {
    if (!choices_.screenDigits)
        for (ScreenReading::Line& line : reading.lines) line.text = spokenLine(line.text);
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
