#pragma once

// The window's screenshots: the picture on show, saved as
// ondaviva-YYYYMMDD-HHMMSS.png in the user's pictures folder.
#include <ctime>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/pictures/png_writer.h"

namespace ondaviva {

class Console;
class SoftwareGraphics;

// What the display shows, as the runner's snapshot has it: the 640x480
// graphics surface, or the 640x400 text screen without the cursor.
IndexedImage shownPicture(const Console& console, const SoftwareGraphics& graphics);

// The same without a copy: the surface's own pixels, or the text screen drawn
// into textPixels (kept by the caller, so its memory serves the next picture).
struct ShownPixels {
    int width = 0;
    int height = 0;
    std::span<const std::uint8_t> pixels;
};
ShownPixels shownPixels(const Console& console, const SoftwareGraphics& graphics,
                        std::vector<std::uint8_t>& textPixels);

// The pictures folder as xdg-user-dirs defines it: XDG_PICTURES_DIR in
// user-dirs.dirs (userDirs is that file's text, empty when there is none),
// else the environment's XDG_PICTURES_DIR, else the home folder.
std::filesystem::path picturesFolder(const std::string& userDirs, const char* environmentValue,
                                     const std::filesystem::path& home);
// The user's home: HOME when it names a folder (an absolute path), else the
// home of the password database's entry (passwordHome) unless it is "/";
// when neither is known, why not (HOME unset, or not an absolute path).
Result<std::filesystem::path> userHome(const char* homeValue, const char* passwordHome);

// Where the pictures folder is looked for: the environment's HOME,
// XDG_PICTURES_DIR and XDG_CONFIG_HOME (nullptr when unset) and the home of
// the user's entry in the password database.
struct PicturesEnvironment {
    const char* home = nullptr;
    const char* passwordHome = nullptr;
    const char* picturesDir = nullptr;
    const char* configHome = nullptr;
};
// The pictures folder: from user-dirs.dirs in the configuration folder
// (XDG_CONFIG_HOME, else ~/.config), else XDG_PICTURES_DIR, else the home;
// XDG_PICTURES_DIR alone when no home is known. Without either, why no
// folder is known: a screenshot is then refused, never put in / or in the
// folder the program was started in.
Result<std::filesystem::path> picturesFolderIn(const PicturesEnvironment& environment);
// The same for this process's environment and user.
Result<std::filesystem::path> userPicturesFolder();

// Saves image in folder (made if missing) as ondaviva-YYYYMMDD-HHMMSS.png
// for the local time now; a file of that name is never replaced: the next
// free one of ondaviva-YYYYMMDD-HHMMSS-2.png, -3, ... is taken instead.
// Gives where it went, or why it was not saved (a folder that is not an
// absolute path saves nothing).
Result<std::filesystem::path> saveScreenshot(const IndexedImage& image,
                                             const std::filesystem::path& folder, std::time_t now);

}  // namespace ondaviva
