#include "platform/web/page_catalogue.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace ondaviva {
namespace {

// Reads the numbers and texts of one part, refusing to read past its end.
class PartReader {
public:
    explicit PartReader(std::string_view part) : rest_(part) {}

    std::optional<std::uint32_t> number() {
        std::uint64_t n = 0;
        for (int shift = 0; shift < 35; shift += 7) {
            if (rest_.empty()) return std::nullopt;
            const auto byte = static_cast<unsigned char>(rest_.front());
            rest_.remove_prefix(1);
            n |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
            if ((byte & 0x80) == 0) {
                if (n > UINT32_MAX) return std::nullopt;
                return static_cast<std::uint32_t>(n);
            }
        }
        return std::nullopt;
    }
    std::optional<std::string_view> text(std::uint32_t length) {
        if (length > rest_.size()) return std::nullopt;
        const std::string_view text = rest_.substr(0, length);
        rest_.remove_prefix(length);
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
    const auto count = originals.number();
    if (!count) return Failed{"the originals have no count"};
    std::vector<std::pair<std::string_view, std::string_view>> kept;
    for (std::uint32_t i = 0; i < *count; ++i) {
        const auto length = originals.number();
        const auto original = length ? originals.text(*length) : std::nullopt;
        const auto given = translations.number();
        if (!original || !given) return Failed{"the originals or the translations are cut short"};
        if (*given == 0) continue;
        const auto translation = translations.text(*given - 1);
        if (!translation) return Failed{"a translation is cut short"};
        kept.emplace_back(*original, *translation);
    }
    if (!originals.atEnd() || !translations.atEnd()) return Failed{"the translations do not match the originals"};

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
