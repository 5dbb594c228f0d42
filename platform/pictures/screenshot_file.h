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
// empty when neither is known.
std::filesystem::path userHome(const char* homeValue, const char* passwordHome);
// The pictures folder from this process's environment and the user's files;
// empty when no home is known (a screenshot is then refused, never put in /).
std::filesystem::path userPicturesFolder();

// Saves image in folder (made if missing) as ondaviva-YYYYMMDD-HHMMSS.png
// for the local time now; a file of that name is never replaced: the next
// free one of ondaviva-YYYYMMDD-HHMMSS-2.png, -3, ... is taken instead.
// Gives where it went, or why it was not saved (an empty folder, no home
// known, saves nothing).
Result<std::filesystem::path> saveScreenshot(const IndexedImage& image,
                                             const std::filesystem::path& folder, std::time_t now);

}  // namespace ondaviva
