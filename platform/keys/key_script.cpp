#include "platform/keys/key_script.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdio>

#include "platform/text/cp437.h"
#include "platform/text/language.h"
#include "platform/text/utf8.h"

namespace ondaviva {
namespace {

struct NamedKey {
    std::string_view name;
    ScriptItem item;
};

ScriptItem keyItem(KeyEvent key) {
    return {ScriptItem::Kind::Key, key};
}
ScriptItem charKey(std::uint8_t c) {
    return keyItem(KeyEvent::character(c));
}
ScriptItem extKey(std::uint8_t scan) {
    return keyItem(KeyEvent::extended(scan));
}

// The named keys and the codes a PC keyboard delivers for them.
const std::array<NamedKey, 26> kNamedKeys{{
    {"Enter", charKey(13)},
    {"Esc", charKey(27)},
    {"Backspace", charKey(8)},
    {"Tab", charKey(9)},
    {"Left", extKey(75)},
    {"Right", extKey(77)},
    {"Up", extKey(72)},
    {"Down", extKey(80)},
    {"Home", extKey(71)},
    {"End", extKey(79)},
    {"Ins", extKey(82)},
    {"Del", extKey(83)},
    {"PgUp", extKey(73)},
    {"PgDn", extKey(81)},
    {"F1", extKey(59)},
    {"F2", extKey(60)},
    {"F3", extKey(61)},
    {"F4", extKey(62)},
    {"F5", extKey(63)},
    {"F6", extKey(64)},
    {"F7", extKey(65)},
    {"F8", extKey(66)},
    {"F9", extKey(67)},
    {"F10", extKey(68)},
    {"CtrlBreak", {ScriptItem::Kind::Break, {}}},
    {"Snap", {ScriptItem::Kind::Snap, {}}},
}};

bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::optional<ScriptItem> lookupName(std::string_view name) {
    for (const auto& k : kNamedKeys)
        if (sameName(k.name, name)) return k.item;
    // Ctrl-A .. Ctrl-Z give the control codes 1 .. 26.
    if (name.size() == 6 && sameName(name.substr(0, 5), "Ctrl-")) {
        const int letter = std::toupper(static_cast<unsigned char>(name[5]));
        if (letter >= 'A' && letter <= 'Z')
            return charKey(static_cast<std::uint8_t>(letter - 'A' + 1));
    }
    return std::nullopt;
}


std::string codePointName(char32_t cp) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(cp));
    return buf;
}

class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    Result<ScriptItems, KeyScriptError> read() {
        // A byte order mark some editors put first types nothing.
        if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
        while (pos_ < text_.size() && !error_) step();
        if (error_) return Failed{std::move(*error_)};
        return std::move(items_);
    }

private:
    void step() {
        const char c = text_[pos_];
        if (c == '\n') {
            if (!add(charKey(13), 1)) return;
            ++pos_;
            ++line_;
            column_ = 1;
        } else if (c == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') {
            ++pos_;  // CR LF is one line end; the LF types the Enter
        } else if (c == '<') {
            tag();
        } else {
            character();
        }
    }

    void character() {
        const auto cp = decodeUtf8(text_, pos_);
        if (!cp) return fail(column_, "invalid UTF-8");
        const auto code = unicodeToCp437(*cp);
        if (!code)
            return fail(column_, "character %s has no code page 437 code", {codePointName(*cp)});
        if (add(charKey(*code), 1)) ++column_;
    }

    // <<, <Name> or <Name*N>; a tag never spans a line end.
    void tag() {
        const int at = column_;
        if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '<') {
            if (!add(charKey('<'), 1)) return;
            pos_ += 2;
            column_ += 2;
            return;
        }
        const std::size_t close = text_.find_first_of(">\n", pos_ + 1);
        if (close == std::string_view::npos || text_[close] != '>')
            return fail(at, "unclosed '<' (write << for a literal <)");
        const std::string_view body = text_.substr(pos_ + 1, close - pos_ - 1);
        const std::size_t star = body.find('*');
        const std::string_view name = body.substr(0, star);
        const auto item = lookupName(name);
        if (!item) return fail(at, "unknown key <%s>", {std::string(name)});
        long count = 1;
        if (star != std::string_view::npos) {
            const std::string_view digits = body.substr(star + 1);
            const auto [end, ec] =
                std::from_chars(digits.data(), digits.data() + digits.size(), count);
            if (ec != std::errc{} || end != digits.data() + digits.size() || count < 1 ||
                count > kMaxKeyRepeat)
                return fail(at, "bad repeat count '%s' in <%s> (1 to %d)",
                                {std::string(digits), std::string(body), std::to_string(kMaxKeyRepeat)});
        }
        if (!add(*item, count)) return;
        // Columns count characters; the tag body is ASCII unless it is wrong.
        column_ += static_cast<int>(close - pos_) + 1;
        pos_ = close + 1;
    }

    // Refuses (at the current column) what would grow the script past its bound.
    bool add(const ScriptItem& item, long count) {
        if (items_.size() + static_cast<std::size_t>(count) > kMaxScriptItems) {
            fail(column_, "script too long (more than %d keys)", {std::to_string(kMaxScriptItems)});
            return false;
        }
        items_.insert(items_.end(), static_cast<std::size_t>(count), item);
        return true;
    }

    // format: a message of the catalogues, filled from args.
    void fail(int column, const char* format, std::vector<std::string> args = {}) {
        if (error_) return;
        std::string message = args.empty() ? std::string(tr(format)) : trf(format, args);
        error_ = KeyScriptError{line_, column, std::move(message), format, std::move(args)};
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    int line_ = 1;
    int column_ = 1;
    ScriptItems items_;
    std::optional<KeyScriptError> error_;  // the first error: the script is refused
};

}  // namespace

Result<ScriptItems, KeyScriptError> parseKeyScript(std::string_view utf8) {
    return Reader(utf8).read();
}

std::string describeKeyScriptError(const KeyScriptError& error, std::string_view scriptName) {
    return std::string(scriptName) + ':' + std::to_string(error.line) + ':' +
           std::to_string(error.column) + ": " + error.message;
}

}  // namespace ondaviva
