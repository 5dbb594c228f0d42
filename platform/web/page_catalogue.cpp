#include "platform/web/page_catalogue.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace ondaviva {
namespace {

// The byte that ends each text of the two parts.
constexpr char kEnd = '\x01';

// Gives the texts of one part one at a time, each without its end.
class PartReader {
public:
    explicit PartReader(std::string_view part) : rest_(part) {}

    // The next text; none when the part ends without the end of one.
    std::optional<std::string_view> text() {
        const auto end = rest_.find(kEnd);
        if (end == std::string_view::npos) return std::nullopt;
        const std::string_view text = rest_.substr(0, end);
        rest_.remove_prefix(end + 1);
        return text;
    }
    bool atEnd() const { return rest_.empty(); }

private:
    std::string_view rest_;
};

// Writes w at to, little-endian, and gives the byte after it.
char* putWord(char* to, std::uint32_t w) noexcept {
    for (int i = 0; i < 4; ++i) *to++ = static_cast<char>((w >> (8 * i)) & 0xFF);
    return to;
}

}  // namespace

Result<std::string> joinedCatalogue(std::string_view messages, std::string_view texts) {
    PartReader originals(messages), translations(texts);
    std::vector<std::pair<std::string_view, std::string_view>> kept;
    while (!originals.atEnd()) {
        const auto original = originals.text();
        if (!original) return Failed{"an original is cut short"};
        const auto translation = translations.text();
        if (!translation) return Failed{"the translations are fewer than the originals"};
        if (!translation->empty()) kept.emplace_back(*original, *translation);
    }
    if (kept.empty()) return Failed{"there are no translations"};
    if (!translations.atEnd()) return Failed{"the translations do not match the originals"};

    // The header, the two tables of (length, offset), then every original
    // and every translation, each ended by a NUL: written in place, in room
    // made at once (the language is put together as the page starts, and a
    // call that may throw, for each word, costs the page a trip out of its
    // code and back).
    const auto n = static_cast<std::uint32_t>(kept.size());
    const std::uint32_t originalTable = 28, translationTable = originalTable + 8 * n;
    const std::uint32_t textsAt = translationTable + 8 * n;
    std::size_t size = textsAt;
    for (const auto& entry : kept) size += entry.first.size() + entry.second.size() + 2;
    std::string out(size, '\0');
    char* to = out.data();
    to = putWord(to, 0x950412de);  // magic, little-endian
    to = putWord(to, 0);           // revision
    to = putWord(to, n);
    to = putWord(to, originalTable);
    to = putWord(to, translationTable);
    to = putWord(to, 0);  // no hash table
    to = putWord(to, textsAt);
    std::uint32_t at = textsAt;
    for (int side = 0; side < 2; ++side)
        for (const auto& entry : kept) {
            const std::string_view text = side == 0 ? entry.first : entry.second;
            to = putWord(to, static_cast<std::uint32_t>(text.size()));
            to = putWord(to, at);
            at += static_cast<std::uint32_t>(text.size()) + 1;
        }
    for (int side = 0; side < 2; ++side)
        for (const auto& entry : kept) {
            const std::string_view text = side == 0 ? entry.first : entry.second;
            to = std::copy(text.begin(), text.end(), to) + 1;  // the NUL is there already
        }
    return out;
}

}  // namespace ondaviva
