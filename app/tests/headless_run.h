#pragma once

// Runs ondaviva-headless on a key script in a fresh temporary folder and
// collects what it left: exit code, trace lines and snapshot files.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

namespace ondaviva::testing {

struct HeadlessRun {
    int exitCode = -1;
    std::vector<std::string> trace;  // one entry per trace line
    std::filesystem::path snapDir;   // NNN.txt, NNN.png, final.txt, final.png
    std::string stdoutText;
    std::string stderrText;

    std::string readSnap(const std::string& name) const {
        std::ifstream in(snapDir / name, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // The 25 text rows of a text dump (without the colour part).
    std::vector<std::string> textRows(const std::string& name) const {
        std::vector<std::string> rows;
        std::istringstream in(readSnap(name));
        std::string line;
        while (rows.size() < 25 && std::getline(in, line)) rows.push_back(line);
        return rows;
    }
    bool traceHas(const std::string& line) const {
        for (const auto& l : trace)
            if (l == line) return true;
        return false;
    }
};

inline std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// keys: the key script (UTF-8). extraArgs: more runner options.
inline HeadlessRun runHeadless(const std::string& keys, const std::string& extraArgs = "") {
    namespace fs = std::filesystem;
    static int counter = 0;
    fs::path dir = fs::temp_directory_path() /
                   ("ondaviva-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(dir);
    fs::create_directories(dir / "snap");
    {
        std::ofstream(dir / "keys", std::ios::binary) << keys;
    }
    std::string cmd = std::string("'") + ONDAVIVA_HEADLESS + "' --keys '" + (dir / "keys").string() +
                      "' --trace '" + (dir / "trace").string() + "' --snap '" +
                      (dir / "snap").string() + "' " + extraArgs + " </dev/null >'" +
                      (dir / "out").string() + "' 2>'" + (dir / "err").string() + "'";
    int status = std::system(cmd.c_str());
    HeadlessRun run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.snapDir = dir / "snap";
    run.stdoutText = slurp(dir / "out");
    run.stderrText = slurp(dir / "err");
    std::istringstream in(slurp(dir / "trace"));
    for (std::string line; std::getline(in, line);) run.trace.push_back(line);
    return run;
}

}  // namespace ondaviva::testing
