#include "platform/text/catalogue.h"

#include <algorithm>
#include <cstring>

#include "platform/text/language.h"

namespace ondaviva {
namespace {

constexpr std::uint32_t kMagic = 0x950412de;
constexpr std::uint32_t kMagicSwapped = 0xde120495;
constexpr std::size_t kHeaderBytes = 28;  // magic, revision, count, two table offsets, hash

std::uint32_t word(const std::string& bytes, std::size_t at, bool swapped) {
    std::uint32_t w = 0;
    std::memcpy(&w, bytes.data() + at, sizeof w);
    if (swapped) w = (w >> 24) | ((w >> 8) & 0xff00) | ((w << 8) & 0xff0000) | (w << 24);
    return w;
}

// A table of (length, offset) pairs: every text inside the data and NUL-ended.
bool readTable(const std::string& bytes, std::uint32_t count, std::uint32_t table, bool swapped,
               std::vector<std::pair<std::uint32_t, std::uint32_t>>& out) {
    if (table > bytes.size() || (bytes.size() - table) / 8 < count) return false;
    out.resize(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t length = word(bytes, table + 8u * i, swapped);
        const std::uint32_t offset = word(bytes, table + 8u * i + 4, swapped);
        if (offset > bytes.size() || bytes.size() - offset <= length) return false;
        if (bytes[offset + length] != '\0') return false;
        out[i] = {offset, length};
    }
    return true;
}

}  // namespace

Result<Catalogue> Catalogue::parse(std::string bytes) {
    const auto notACatalogue = [] { return Failed{std::string(tr("it is not a message catalogue"))}; };
    const auto damaged = [] { return Failed{std::string(tr("it is a damaged message catalogue"))}; };
    if (bytes.size() < kHeaderBytes) return notACatalogue();
    std::uint32_t magic = 0;
    std::memcpy(&magic, bytes.data(), sizeof magic);
    if (magic != kMagic && magic != kMagicSwapped) return notACatalogue();
    const bool swapped = magic == kMagicSwapped;
    // Major revision 0 or 1 (1 adds system-dependent strings, which msgfmt
    // writes only for C format macros this program does not use).
    if ((word(bytes, 4, swapped) >> 16) > 1) return notACatalogue();
    const std::uint32_t count = word(bytes, 8, swapped);
    std::vector<std::pair<std::uint32_t, std::uint32_t>> keys, values;
    if (!readTable(bytes, count, word(bytes, 12, swapped), swapped, keys) ||
        !readTable(bytes, count, word(bytes, 16, swapped), swapped, values))
        return damaged();

    Catalogue c;
    c.bytes_ = std::move(bytes);
    // The entries written in place (the page reads a catalogue as it starts,
    // where a call that may throw, for each message, costs it a trip out of
    // its code and back).
    c.entries_.resize(count);
    std::size_t entries = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (keys[i].second == 0) {
            c.header_ = {0, 0, values[i].first, values[i].second};
            continue;
        }
        c.entries_[entries++] = {keys[i].first, keys[i].second, values[i].first, values[i].second};
    }
    c.entries_.resize(entries);
    // The originals are sorted, as msgfmt writes them and as every lookup
    // needs to halve its way; a catalogue out of order is refused.
    for (std::size_t i = 1; i < c.entries_.size(); ++i)
        if (c.original(i) <= c.original(i - 1)) return damaged();
    const std::string charset = c.headerField("Content-Type");
    if (!charset.empty() && charset.find("charset=UTF-8") == std::string::npos &&
        charset.find("charset=utf-8") == std::string::npos)
        return Failed{std::string(tr("its texts are not in UTF-8"))};
    return c;
}

// parse saw every text inside the bytes.
std::string_view Catalogue::original(std::size_t i) const noexcept {
    return std::string_view(bytes_.data() + entries_[i].key, entries_[i].keyLength);
}

std::string_view Catalogue::translation(std::size_t i) const noexcept {
    return std::string_view(bytes_.data() + entries_[i].value, entries_[i].valueLength);
}

const Catalogue::Entry* Catalogue::entryOf(std::string_view msgid) const {
    std::size_t low = 0, high = entries_.size();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        const std::string_view key = original(middle);
        if (key == msgid) return &entries_[middle];
        if (key < msgid)
            low = middle + 1;
        else
            high = middle;
    }
    return nullptr;
}

const char* Catalogue::find(std::string_view msgid) const {
    const Entry* entry = entryOf(msgid);
    if (entry == nullptr || entry->valueLength == 0) return nullptr;
    return bytes_.data() + entry->value;
}

std::string_view Catalogue::forms(std::string_view msgid) const {
    const Entry* entry = entryOf(msgid);
    if (entry == nullptr) return {};
    return std::string_view(bytes_).substr(entry->value, entry->valueLength);
}

std::string Catalogue::headerField(std::string_view name) const {
    std::string_view rest = std::string_view(bytes_).substr(header_.value, header_.valueLength);
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        if (line.size() > name.size() && line.substr(0, name.size()) == name &&
            line[name.size()] == ':') {
            std::string_view value = line.substr(name.size() + 1);
            while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
            return std::string(value);
        }
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return {};
}

}  // namespace ondaviva
