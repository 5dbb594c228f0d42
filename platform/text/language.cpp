#include "platform/text/language.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <system_error>

#include "platform/text/cp437.h"
#include "platform/text/plural_rule.h"
#include "platform/text/small_file.h"

#ifndef ONDAVIVA_LOCALE_DIR
#define ONDAVIVA_LOCALE_DIR "/usr/share/locale"
#endif
// The languages of po/LINGUAS after Italian, blank-separated (po/po.cmake).
#ifndef ONDAVIVA_KNOWN_LANGUAGES
#define ONDAVIVA_KNOWN_LANGUAGES "it"
#endif

namespace ondaviva {
namespace {

struct LanguageState {
    // Every catalogue once used, by language: texts handed out stay valid.
    std::map<std::string, std::vector<std::unique_ptr<Catalogue>>, std::less<>> kept;
    const Catalogue* current = nullptr;
    std::string code{kOwnLanguage};
    // The code page each kept catalogue's texts are shown in.
    std::map<const Catalogue*, const CodePage*> pages;
    // The plural rule each kept catalogue's header gives, or why it cannot
    // be read (a count then takes one form for 1, another for every other
    // number), and the file each came from (none for the page's).
    std::map<const Catalogue*, Result<PluralRule>> plurals;
    std::map<const Catalogue*, std::string> files;
    std::vector<LanguageListener*> listeners;
};

LanguageState& state() {
    static LanguageState s;
    return s;
}

// The conversions of a printf-like text, in order: "s", "d", and none for %%.
std::string conversions(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '%') continue;
        if (text[i + 1] != '%') out += text[i + 1];
        ++i;
    }
    return out;
}

constexpr std::size_t kMaxCatalogueBytes = 1 << 20;  // ours are a few kilobytes

bool isLanguage(std::string_view code) {
    const auto known = knownLanguages();
    return std::find(known.begin(), known.end(), code) != known.end();
}

}  // namespace

std::span<const std::string_view> knownLanguages() {
    static const std::vector<std::string_view> known = [] {
        std::vector<std::string_view> out;
        std::string_view list = ONDAVIVA_KNOWN_LANGUAGES;
        while (!list.empty()) {
            const std::size_t blank = std::min(list.find(' '), list.size());
            if (blank > 0) out.push_back(list.substr(0, blank));
            list.remove_prefix(std::min(blank + 1, list.size()));
        }
        return out;
    }();
    return known;
}

std::string knownLanguageList() {
    std::string out;
    for (std::string_view code : knownLanguages()) {
        if (!out.empty()) out += ", ";
        out += code;
    }
    return out;
}

void useLanguage(std::string_view code, Catalogue catalogue, std::string_view file) {
    LanguageState& s = state();
    if (!isLanguage(code)) return useOwnLanguage();
    auto& versions = s.kept[std::string(code)];
    // The same catalogue again (the page hands it over at every choice) is
    // the one kept; a different one is kept beside it.
    if (versions.empty() || versions.back()->bytes() != catalogue.bytes()) {
        versions.push_back(std::make_unique<Catalogue>(std::move(catalogue)));
        const Catalogue& kept = *versions.back();
        // Every original and translation, one a line, for the code page
        // they need: written in place, in room made at once.
        std::size_t size = 0;
        for (std::size_t i = 0; i < kept.size(); ++i) size += kept.original(i).size() + kept.translation(i).size() + 2;
        std::string texts(size, '\n');
        char* to = texts.data();
        for (std::size_t i = 0; i < kept.size(); ++i) {
            const std::string_view original = kept.original(i), translation = kept.translation(i);
            to = std::copy(translation.begin(), translation.end(), std::copy(original.begin(), original.end(), to) + 1) + 1;
        }
        s.pages[&kept] = &CodePage::forText(texts);
        const std::string pluralForms = kept.headerField("Plural-Forms");
        s.plurals.insert_or_assign(&kept, pluralForms.empty() ? Result<PluralRule>(PluralRule::oneAndOther())
                                                              : PluralRule::parse(pluralForms));
        s.files[&kept] = std::string(file);
    }
    s.current = versions.back().get();
    s.code = std::string(code);
    useCodePage(codePageOf(s.current));
}

void useOwnLanguage() {
    state().current = nullptr;
    state().code = std::string(kOwnLanguage);
    useCodePage(CodePage::cp437());
}

const CodePage& codePageOf(const Catalogue* catalogue) {
    const auto found = state().pages.find(catalogue);
    return found != state().pages.end() ? *found->second : CodePage::cp437();
}

LanguageListener::LanguageListener() { state().listeners.push_back(this); }

LanguageListener::~LanguageListener() {
    auto& l = state().listeners;
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

void announceLanguageChange() {
    if (!state().listeners.empty()) state().listeners.back()->languageChanged();
}

std::string shownCp437(const char* msgid, const Catalogue* in) {
    const char* text = in != nullptr ? in->find(msgid) : nullptr;
    return toCodePage(text != nullptr ? text : msgid, codePageOf(in));
}

std::string retranslatedCp437(std::string_view shown, const Catalogue* shownIn) {
    const std::string utf8 = fromCodePage(shown, codePageOf(shownIn));
    if (shownIn == nullptr) return trCp437(utf8.c_str());
    for (std::size_t i = 0; i < shownIn->size(); ++i) {
        if (shownIn->translation(i) != utf8) continue;
        const std::string msgid(shownIn->original(i));
        return trCp437(msgid.c_str());
    }
    // Not a translation: the own text, or one no catalogue holds.
    return trCp437(utf8.c_str());
}

std::string_view currentLanguage() { return state().code; }
const Catalogue* currentCatalogue() { return state().current; }

std::vector<const Catalogue*> usedCatalogues() {
    std::vector<const Catalogue*> out;
    for (const auto& [code, versions] : state().kept)
        for (const auto& c : versions) out.push_back(c.get());
    return out;
}

const char* tr(const char* msgid) {
    const Catalogue* c = state().current;
    if (c == nullptr || msgid == nullptr || msgid[0] == '\0') return msgid;
    const char* text = c->find(msgid);
    return text != nullptr ? text : msgid;
}

std::string trCp437(const char* msgid) { return toCp437(tr(msgid)); }

const char* trWithContext(const char* context, const char* msgid) {
    const Catalogue* c = state().current;
    if (c == nullptr || msgid == nullptr || msgid[0] == '\0') return msgid;
    const char* text = c->find(std::string(context) + '\x04' + msgid);
    return text != nullptr ? text : msgid;
}

namespace {

// The whole number count says, if it is one (digits only, and not too many).
std::optional<std::uint64_t> wholeCount(std::string_view count) {
    if (count.empty() || count.size() > 18) return std::nullopt;
    std::uint64_t n = 0;
    for (const char c : count) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return n;
}

}  // namespace

std::string_view trPluralWithContext(const char* context, const char* one, const char* many,
                                     std::string_view count) {
    const Catalogue* c = state().current;
    const std::optional<std::uint64_t> n = wholeCount(count);
    const std::string_view italian = n && *n == 1 ? one : many;
    if (c == nullptr) return italian;
    std::string key = std::string(context) + '\x04' + one;
    key += '\0';
    key += many;
    const std::string_view forms = c->forms(key);
    if (forms.empty()) return italian;
    // A number with a fraction takes the form its catalogue names (a
    // language may keep a form for it alone, as Ukrainian and Polish keep
    // their genitive singular), else the second.
    int form = 1;
    const std::string_view named = trWithContext("plural form", "form for a number with a fraction");
    if (named.size() == 1 && named[0] >= '0' && named[0] <= '5') form = named[0] - '0';
    if (n) {
        const auto rule = state().plurals.find(c);
        form = rule != state().plurals.end() && rule->second ? rule->second->formOf(*n)
                                                             : PluralRule::oneAndOther().formOf(*n);
    }
    // The form asked for, or the last one the catalogue gives.
    std::string_view rest = forms;
    for (; form > 0; --form) {
        const std::size_t end = rest.find('\0');
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return rest.substr(0, rest.find('\0'));
}

std::string_view languageName() { return trWithContext("language name", "Italiano"); }
std::string_view wordForNo() { return trWithContext("word for no", "No"); }

namespace {

// tr(format) filled from args, a list of texts.
template <typename Args>
std::string filled(const char* format, const Args& args) {
    std::string_view text = tr(format);
    if (conversions(text) != conversions(format)) text = format;
    std::string out;
    auto next = args.begin();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        ++i;
        if (text[i] == '%') {
            out += '%';
        } else if (next != args.end()) {
            out += *next++;
        }
    }
    return out;
}

}  // namespace

std::string trf(const char* format, std::initializer_list<std::string_view> args) {
    return filled(format, args);
}

std::string trf(const char* format, std::span<const std::string> args) {
    return filled(format, args);
}

Result<std::string_view> spokenLanguage(std::string_view name) {
    const std::string_view code = name.substr(0, name.find_first_of("_.@"));
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (std::string_view known : knownLanguages())
        if (std::equal(code.begin(), code.end(), known.begin(), known.end(),
                       [&](char a, char b) { return lower(a) == b; }))
            return known;
    return Failed{trf("unknown language %s (one of: %s)", {name, knownLanguageList()})};
}

std::optional<std::string> languageOption(std::span<const std::string> args,
                                          std::span<const std::string_view> valueOptions) {
    std::optional<std::string> asked;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        const std::size_t eq = arg.find('=');
        const std::string_view name = arg.substr(0, eq);
        if (name == "--lang") {
            if (eq != std::string_view::npos) asked = std::string(arg.substr(eq + 1));
            else if (i + 1 < args.size()) asked = args[++i];
        } else if (eq == std::string_view::npos &&
                   std::find(valueOptions.begin(), valueOptions.end(), name) != valueOptions.end()) {
            ++i;  // the option's value, whatever it reads
        }
    }
    return asked;
}

std::string optionRefusal(std::string_view message) { return trf("%s (see --help)", {message}); }

std::vector<std::string_view> languagesFromEnvironment(const LanguageEnvironment& env) {
    auto set = [](const char* v) { return v != nullptr && v[0] != '\0'; };
    const char* locale = set(env.lcAll) ? env.lcAll
                         : set(env.lcMessages) ? env.lcMessages
                         : set(env.lang) ? env.lang
                                         : "C";
    const std::string_view name(locale);
    std::vector<std::string_view> out;
    if (name == "C" || name == "POSIX") return out;
    if (!set(env.language)) {
        if (const auto code = spokenLanguage(name)) out.push_back(*code);
        return out;
    }
    std::string_view list(env.language);
    while (!list.empty()) {
        const std::size_t colon = list.find(':');
        if (const auto code = spokenLanguage(list.substr(0, colon))) out.push_back(*code);
        if (colon == std::string_view::npos) break;
        list.remove_prefix(colon + 1);
    }
    return out;
}

std::vector<std::filesystem::path> catalogueFolders() {
    std::vector<std::filesystem::path> out;
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error && self.has_parent_path()) {
        out.push_back(self.parent_path() / "locale");
        out.push_back(self.parent_path().parent_path() / "share" / "locale");
    }
    out.emplace_back(ONDAVIVA_LOCALE_DIR);
    return out;
}

namespace {

Result<Catalogue> readCatalogue(const std::filesystem::path& path) {
    Result<std::string> bytes = readSmallFile(path, kMaxCatalogueBytes);
    if (!bytes) return Failed{bytes.reason()};
    Result<Catalogue> catalogue = Catalogue::parse(std::move(*bytes));
    if (!catalogue) return Failed{path.string() + ": " + catalogue.reason()};
    return catalogue;
}

}  // namespace

Status loadLanguage(std::string_view code, std::span<const std::filesystem::path> folders) {
    if (!isLanguage(code)) return Failed{missingCatalogue(code)};
    const std::string file = std::string(kTextDomain) + ".mo";
    std::optional<std::filesystem::path> refused;  // the first catalogue found but not usable
    for (const auto& folder : folders) {
        const std::filesystem::path path = folder / std::string(code) / "LC_MESSAGES" / file;
        std::error_code error;
        if (!std::filesystem::exists(path, error)) continue;
        if (Result<Catalogue> catalogue = readCatalogue(path)) {
            useLanguage(code, std::move(*catalogue), path.string());
            return {};
        }
        if (!refused) refused = path;
    }
    // The own language needs no catalogue: without its own (the Italian of
    // the command-line messages) those stay as written.
    useOwnLanguage();
    if (code == kOwnLanguage) return {};
    if (!refused) return Failed{missingCatalogue(code)};
    // Why, told in the language now on show.
    const Result<Catalogue> again = readCatalogue(*refused);
    return Failed{trf("the catalogue of language %s cannot be used (%s): the program speaks Italian",
                      {code, again ? refused->string() : again.reason()})};
}

Status pluralFormsInUse() {
    const LanguageState& s = state();
    if (s.current == nullptr) return {};
    const auto rule = s.plurals.find(s.current);
    if (rule == s.plurals.end() || rule->second) return {};
    // Read again for the reason in the language now on show (the header was
    // read while the one before was).
    const Result<PluralRule> again = PluralRule::parse(s.current->headerField("Plural-Forms"));
    const std::string why = again ? rule->second.reason() : again.reason();
    const auto file = s.files.find(s.current);
    const std::string where = file == s.files.end() || file->second.empty() ? why : file->second + ": " + why;
    return Failed{trf("the plural forms of the catalogue of language %s cannot be read (%s): a count takes "
                      "one form for 1 and another for every other number",
                      {s.code, where})};
}

std::string missingCatalogue(std::string_view code) {
    return trf("no catalogue of language %s was found: the program speaks Italian", {code});
}

LanguageEnvironment processEnvironment() {
    return {std::getenv("LANGUAGE"), std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
            std::getenv("LANG")};
}

void startLanguageFromEnvironment(std::span<const std::filesystem::path> folders) {
    for (std::string_view code : languagesFromEnvironment(processEnvironment()))
        if (loadLanguage(code, folders)) return;
    useOwnLanguage();
}

}  // namespace ondaviva
