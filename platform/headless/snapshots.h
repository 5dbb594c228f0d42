#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace ondaviva {

class Console;
class SoftwareGraphics;

// Writes snapshots of what the display shows: in text mode NAME.txt (the
// text dump) and NAME.png (the text screen, 640x400, no cursor); in graphics
// mode NAME.png (the 640x480 surface). Numbered ones are 001, 002, ...
class Snapshots {
public:
    Snapshots(std::filesystem::path dir, const Console& console, const SoftwareGraphics& graphics)
        : dir_(std::move(dir)), console_(console), graphics_(graphics) {}

    void takeNext();   // 001, 002, ...
    void takeFinal();  // final
    // What could not be written, one message per file.
    const std::vector<std::string>& failures() const { return failures_; }

private:
    void take(const std::string& name);
    void writeText(const std::filesystem::path& path, const std::string& text);

    std::filesystem::path dir_;
    const Console& console_;
    const SoftwareGraphics& graphics_;
    int taken_ = 0;
    std::vector<std::string> failures_;
};

}  // namespace ondaviva
