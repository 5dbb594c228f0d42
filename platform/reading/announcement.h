#pragma once

// What to say when the screen changes, for a listener who cannot see it:
// the page's polite announcements and the window's voice say the same
// words, chosen here from the readings of the screen (screen_text.h), and
// no more often than twice a second, the last one always.
#include <optional>
#include <string>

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

// The news of the screen at each wait for a key: its reading when it
// differs from the last one told (a refusal is told however often it
// comes), with the announcement of what changed.
class ScreenNews {
public:
    struct News {
        ScreenReading reading;
        Announcement announcement;
    };

    ScreenNews(const Console& console, const NotingGraphics& graphics, ScreenAreaOf areaOf)
        : reader_(console, graphics, areaOf) {}

    // The screen now (graphics: the graph screen is on show); nothing when
    // it says what it said at the last wait.
    std::optional<News> read(bool graphics);
    // The key the wait gave the program (its character code, 0 for an
    // extended key).
    void keyGiven(int code) { reader_.keyGiven(code); }

private:
    ScreenReader reader_;
    Announcer announcer_;
    std::optional<ScreenReading> last_;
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
