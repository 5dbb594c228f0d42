#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/result.h"

namespace ondaviva {

// A message catalogue in the binary form msgfmt writes (a .mo file): the
// original texts, sorted, each with its translation, all in UTF-8. The bytes
// are kept whole and every text is read in place, so a translation stays
// valid for as long as its catalogue lives.
class Catalogue {
public:
    // The catalogue, or why the bytes are not a well-formed one: not a
    // catalogue at all (too short, a bad magic number, a later revision), a
    // damaged one (originals out of order or one twice, a table or a text
    // outside the data, a text without its ending NUL), or a charset other
    // than UTF-8 in its header.
    static Result<Catalogue> parse(std::string bytes);

    // The translation of msgid, or nullptr when the catalogue has none (or
    // an empty one). A text with a context is looked up as context, "\x04",
    // msgid, as msgfmt stores it.
    const char* find(std::string_view msgid) const;
    // The whole translation of msgid, every plural form of it one after
    // another with a NUL between them; empty when the catalogue has none.
    std::string_view forms(std::string_view msgid) const;

    // The messages in the order of their original texts; the header (the
    // empty original) is not among them.
    std::size_t size() const { return entries_.size(); }
    std::string_view original(std::size_t i) const noexcept;
    std::string_view translation(std::size_t i) const noexcept;

    std::string_view bytes() const { return bytes_; }

    // A field of the header ("Language", "Plural-Forms", ...), empty when absent.
    std::string headerField(std::string_view name) const;

private:
    struct Entry {
        std::uint32_t key, keyLength, value, valueLength;
    };
    // The entry whose original is msgid, or nullptr.
    const Entry* entryOf(std::string_view msgid) const;

    std::string bytes_;
    std::vector<Entry> entries_;
    Entry header_{};  // the translation of the empty original
};

}  // namespace ondaviva
