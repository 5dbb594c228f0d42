/*
 * Finds the user's pictures folder, turns what the display shows into an image, and saves an image
 * as a PNG named after the local time. The folder search narrows step by step: userPicturesFolder
 * gathers the environment and the password entry, picturesFolderIn settles the home and reads
 * user-dirs.dirs, and picturesFolder picks between the candidates. The inner steps take everything
 * as arguments, so they can be run with made-up values. saveScreenshot is separate: the caller
 * hands it the image and the folder, and a failure comes back as a reason to show.
 */
#include "platform/pictures/screenshot_file.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>
#include <system_error>

#include "platform/devices/console.h"
#include "platform/devices/software_graphics.h"
#include "platform/display/text_screen_image.h"
#include "platform/text/language.h"

namespace ondaviva {
namespace {

// The equals sign belongs to the key, so a longer name that merely begins the same way does not
// match.
constexpr std::string_view kKey = "XDG_PICTURES_DIR=";
constexpr int kMaxSameSecond = 1000;

// The value of XDG_PICTURES_DIR in user-dirs.dirs: "$HOME/..." or an
// absolute path, in double quotes, with backslash escapes.
std::optional<std::filesystem::path> fromUserDirs(const std::string& text,
                                                  const std::filesystem::path& home) {
    // Each line is judged alone: one that does not fit is skipped and leaves an earlier find in
    // place.
    std::optional<std::filesystem::path> found;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        const std::size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line.compare(start, kKey.size(), kKey) != 0) continue;
        std::string_view rest = std::string_view(line).substr(start + kKey.size());
        if (rest.empty() || rest.front() != '"') continue;
        std::string value;
        bool closed = false;
        // Starts at 1, past the opening quote. A backslash takes the next character as it is, so
        // \" does not end the value; text after the closing quote is not looked at.
        for (std::size_t i = 1; i < rest.size(); ++i) {
            if (rest[i] == '\\' && i + 1 < rest.size()) {
                value += rest[++i];
            } else if (rest[i] == '"') {
                closed = true;
                break;
            } else {
                value += rest[i];
            }
        }
        if (!closed) continue;
        constexpr std::string_view kHome = "$HOME";
        // $HOME counts only as a whole first component: "$HOMEx/z" falls through to the next
        // branch and, not starting with a slash, is ignored.
        if (value.compare(0, kHome.size(), kHome) == 0 &&
            (value.size() == kHome.size() || value[kHome.size()] == '/')) {
            const std::string below = value.substr(kHome.size());
            // The leading slashes must go, because joining a path with an absolute one drops the
            // left side: home / "/Bilder" would be "/Bilder". "$HOME" and "$HOME/" leave nothing
            // below and mean the home itself.
            found = below.find_first_not_of('/') == std::string::npos
                        ? home
                        : home / below.substr(below.find_first_not_of('/'));
        } else if (!value.empty() && value.front() == '/') {
            found = std::filesystem::path(value);
        }
    }
    return found;  // the last definition holds, as when the file is sourced
}

// The first picture of a second has no number: sequence 1 gives "...-003456.png", sequence 2 gives
// "...-003456-2.png".
std::string fileName(std::time_t now, int sequence) {
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string name = "ondaviva-";
    name += stamp;
    if (sequence > 1) {
        name += '-';
        name += std::to_string(sequence);
    }
    return name + ".png";
}

}  // namespace

// The result only views its pixels, so it is good no longer than the surface or textPixels is left
// unchanged. While graphics are open, textPixels is not touched.
ShownPixels shownPixels(const Console& console, const SoftwareGraphics& graphics,
                        std::vector<std::uint8_t>& textPixels) {
    if (graphics.isOpen())
        return {Surface::kWidth, Surface::kHeight,
                {graphics.surface().data(), std::size_t(Surface::kWidth) * Surface::kHeight}};
    renderTextScreen(console, false, textPixels);
    return {kTextImageWidth, kTextImageHeight, textPixels};
}

IndexedImage shownPicture(const Console& console, const SoftwareGraphics& graphics) {
    std::vector<std::uint8_t> textPixels;
    const ShownPixels shown = shownPixels(console, graphics, textPixels);
    IndexedImage image{shown.width, shown.height, {}};
    // The copy is needed: for a text screen, shown points into textPixels, which ends with this
    // function.
    image.pixels.assign(shown.pixels.begin(), shown.pixels.end());
    return image;
}

std::filesystem::path picturesFolder(const std::string& userDirs, const char* environmentValue,
                                     const std::filesystem::path& home) {
    if (auto fromFile = fromUserDirs(userDirs, home)) return *fromFile;
    if (environmentValue && environmentValue[0] == '/') return environmentValue;
    return home;
}

Result<std::filesystem::path> userHome(const char* homeValue, const char* passwordHome) {
    // An absolute HOME is taken as it stands, even "/"; only the password entry is checked for
    // being the root.
    if (homeValue && homeValue[0] == '/') return std::filesystem::path(homeValue);
    // A system account's home of "/" is no place for the user's pictures.
    if (passwordHome && passwordHome[0] == '/' && std::string_view(passwordHome).find_first_not_of('/') !=
                                                      std::string_view::npos)
        return std::filesystem::path(passwordHome);
    if (homeValue && homeValue[0] != '\0')
        return Failed{trf("no home folder is known (HOME is not an absolute path: %s)", {homeValue})};
    return Failed{std::string(tr("no home folder is known (HOME is not set)"))};
}

Result<std::filesystem::path> picturesFolderIn(const PicturesEnvironment& environment) {
    const char* pictures = environment.picturesDir;
    const bool picturesNamed = pictures && pictures[0] == '/';
    const Result<std::filesystem::path> home = userHome(environment.home, environment.passwordHome);
    if (!home) {
        // With no home, user-dirs.dirs is not read even when configHome is absolute, since a
        // "$HOME/..." value could not be resolved.
        if (picturesNamed) return std::filesystem::path(pictures);
        return Failed{home.reason()};
    }
    const char* config = environment.configHome;
    const std::filesystem::path configDir =
        config && config[0] == '/' ? std::filesystem::path(config) : *home / ".config";
    // A file that cannot be opened leaves the text empty, which picturesFolder treats as no
    // definition.
    std::ifstream in(configDir / "user-dirs.dirs");
    std::stringstream text;
    text << in.rdbuf();
    return picturesFolder(text.str(), pictures, *home);
}

Result<std::filesystem::path> userPicturesFolder() {
    const passwd* entry = ::getpwuid(::getuid());
    return picturesFolderIn({std::getenv("HOME"), entry ? entry->pw_dir : nullptr,
                             std::getenv("XDG_PICTURES_DIR"), std::getenv("XDG_CONFIG_HOME")});
}

Result<std::filesystem::path> saveScreenshot(const IndexedImage& image,
                                             const std::filesystem::path& folder, std::time_t now) {
    // A relative folder would put the picture wherever the program was started.
    if (!folder.is_absolute()) return Failed{trf("%s: not an absolute path", {folder.string()})};
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // The folder itself is checked, not what create_directories returned, which is false also for
    // a folder that was already there.
    if (!std::filesystem::is_directory(folder))
        return Failed{folder.string() + ": " + (ec ? ec.message() : std::string(tr("not a folder")))};
    for (int sequence = 1; sequence <= kMaxSameSecond; ++sequence) {
        const std::filesystem::path path = folder / fileName(now, sequence);
        // symlink_status does not follow links, so a link whose target is gone still counts as a
        // taken name.
        if (std::filesystem::exists(std::filesystem::symlink_status(path))) continue;
        // The picture takes its name only when whole, and never the place
        // of a file that took that name meanwhile.
        const Status written = writeIndexedPng(path, image, Replace::never);
        if (written) return path;
        // The one failure worth another try: the name was taken between the check above and the
        // write. It is recognised by its text, so this must stay the same as the reason the writer
        // gives.
        if (written.reason() == path.string() + ": " + std::string(OutputFile::kExists)) continue;
        return Failed{written.reason()};
    }
    return Failed{trf("%s: too many screenshots in one second", {folder.string()})};
}

}  // namespace ondaviva
