#pragma once

// What to say when the screen changes, for a listener who cannot see it:
// the page's polite announcements and the window's voice say the same
// words, chosen here from the readings of the screen (screen_text.h), and
// no more often than twice a second, the last one always.
#include <optional>
#include <string>

#include "platform/devices/keyboard.h"
#include "platform/devices/shown_samples.h"
#include "platform/devices/walk_watcher.h"
#include "platform/reading/figure_description.h"
#include "platform/reading/screen_text.h"

namespace ondaviva {

// One announcement: the screen's own words, and whether they follow a
// refused answer (the listener hears that first, in the front's words).
struct Announcement {
    bool refused = false;
    std::string text;  // empty: nothing to say
    // Of a refusal: why, in the language on show (empty: not known).
    std::string reason = {};
    bool typing = false;  // the answer as it is being typed
    bool operator==(const Announcement&) const = default;
};

// The word that comes before a refusal's announcement, and the same with
// the refusal's reason.
inline constexpr const char* kRefusedWords = "Risposta rifiutata.";
inline constexpr const char* kRefusedBecause = "Risposta rifiutata: %s.";

// The announcement as said aloud: a refusal's words (and its reason) first.
std::string spokenText(const Announcement& announcement);

// Picks the news of each reading against the ones before it: on the text
// screen the rows that changed when a question is asked (only the new rows
// when the text screen comes back from a graph screen), then the answer as
// it is typed, and a refusal with the question asked again; on a graph
// screen the whole figure when it appears, then the strings that changed
// at each move (the readouts at the cursor).
class Announcer {
public:
    Announcement next(const ScreenReading& reading);

private:
    std::optional<ScreenReading> previous_;
    std::optional<ScreenReading> lastText_;  // the last reading of the text screen
};

// How the screen is read to a listener: numbers as speech reads them (or
// the screen's own strings, exact, for a braille display), and after a
// move of the cross cursor its values alone or also what the move passed.
struct ReadingChoices {
    bool screenDigits = false;
    ResponseLevel level = ResponseLevel::Full;
    bool operator==(const ReadingChoices&) const = default;
};

// The news of the screen at each wait for a key: its reading when it
// differs from the last one told (a refusal is told however often it
// comes), with the announcement of what changed. On a graph screen whose
// sinusoids it was told of, the announcement is the figure's summary when
// the screen opens and the response to each move after it.
class ScreenNews {
public:
    struct News {
        ScreenReading reading;  // the lines as chosen: spoken forms or the screen's own
        Announcement announcement;
    };

    ScreenNews(const Console& console, const NotingGraphics& graphics, ScreenAreaOf areaOf)
        : reader_(console, graphics, areaOf) {}

    void choose(const ReadingChoices& choices) { choices_ = choices; }
    const ReadingChoices& choices() const { return choices_; }

    // The screen now (graphics: the graph screen is on show); nothing when
    // it says what it said at the last wait and no move is to be answered.
    std::optional<News> read(bool graphics);
    // The last reading told, its lines as chosen now, with nothing to
    // announce: for a listener whose choice changed while the screen stayed.
    std::optional<News> retold() const;
    // The key the wait gave the program.
    void keyGiven(const KeyEvent& key);

    // What the graph screen about to open shows.
    void graphShown(const ShownSamples& shown);
    // The cursor walk on show (nullptr: none), as a walk watcher is told.
    void walkShown(const WalkView* view) { walk_ = view; }
    // The figure's summary and details, at the cursor; empty off a graph screen.
    std::string description() const;
    // The figure's summary alone; empty off a graph screen.
    std::string summary() const;
    // The values at the cursor and how the curve goes there; empty off a graph screen.
    std::string atCursor() const;

private:
    std::optional<std::string> narration(const ScreenReading& reading, const ScreenReading* before);
    void spokenIfChosen(ScreenReading& reading) const;

    ScreenReader reader_;
    Announcer announcer_;
    std::optional<ScreenReading> last_;
    ReadingChoices choices_;
    std::optional<ShownSamples> shown_;
    const WalkView* walk_ = nullptr;
    int index_ = 0;  // the cursor's sample at the last reading
    std::optional<CursorMove> move_;  // the move given since the last reading
};

// At most one announcement each interval: one offered sooner is held, and
// a newer one replaces it, so that the last one is always said.
class AnnouncementPacer {
public:
    static constexpr double kEveryMs = 500;  // two announcements a second at most

    explicit AnnouncementPacer(double everyMs = kEveryMs) : everyMs_(everyMs) {}

    // Offers text at time nowMs; returns what to say now (the text, or
    // nothing while it is held).
    std::optional<std::string> offer(std::string text, double nowMs);
    // The held text, once its time has come at nowMs.
    std::optional<std::string> due(double nowMs);
    // When the held text is due (nothing held: nullopt).
    std::optional<double> dueAt() const;

private:
    double everyMs_;
    std::optional<double> lastSaid_;
    std::optional<std::string> held_;
};

}  // namespace ondaviva
