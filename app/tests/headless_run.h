#pragma once

// Runs ondaviva-headless on a key script in a fresh temporary folder and
// collects what it left: exit code, trace lines and snapshot files.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

namespace ondaviva::testing {

inline std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

struct HeadlessRun {
    int exitCode = -1;
    std::vector<std::string> trace;  // one entry per trace line
    bool traceWritten = false;       // the trace file exists
    bool timedOut = false;           // stopped by the time limit of the call
    std::filesystem::path dir;       // the run's folder: keys, trace, snap/, out, err
    std::filesystem::path snapDir;   // NNN.txt, NNN.png, final.txt, final.png
    std::string stdoutText;
    std::string stderrText;

    std::string readSnap(const std::string& name) const { return slurp(snapDir / name); }
    bool hasSnap(const std::string& name) const { return std::filesystem::exists(snapDir / name); }
    // The 25 text rows of a text dump (without the colour part).
    std::vector<std::string> textRows(const std::string& name) const {
        std::vector<std::string> rows;
        std::istringstream in(readSnap(name));
        std::string line;
        while (rows.size() < 25 && std::getline(in, line)) rows.push_back(line);
        return rows;
    }
    bool traceHas(const std::string& line) const { return traceCount(line) > 0; }
    int traceCount(const std::string& line) const {
        int n = 0;
        for (const auto& l : trace) n += (l == line);
        return n;
    }
    std::string lastTrace() const { return trace.empty() ? std::string() : trace.back(); }
};

// The folders of the runs are removed when the test program ends, unless
// ONDAVIVA_KEEP_TEST_FILES is set (to look at them after a failure).
struct RunDirs {
    std::vector<std::filesystem::path> dirs;
    ~RunDirs() {
        if (std::getenv("ONDAVIVA_KEEP_TEST_FILES")) return;
        std::error_code ec;
        for (const auto& d : dirs) std::filesystem::remove_all(d, ec);
    }
};

inline std::filesystem::path freshRunDir() {
    namespace fs = std::filesystem;
    static RunDirs made;
    static int counter = 0;
    fs::path dir = fs::temp_directory_path() / ("ondaviva-test-" + std::to_string(::getpid()) +
                                                "-" + std::to_string(counter++));
    fs::remove_all(dir);
    fs::create_directories(dir);
    made.dirs.push_back(dir);
    return dir;
}

inline std::string quoted(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += (c == '\'') ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Runs the runner with exactly these arguments (already quoted as needed),
// standard input from stdinFile (or /dev/null), in a fresh folder. With
// timeoutSeconds > 0 the runner is stopped after that long (timedOut).
// shellPrefix runs before it in bash (such as "ulimit -f 4; exec ").
// The runner speaks Italian whatever the caller's language, unless language
// names variables to set (such as "LANGUAGE=de LANG=C.UTF-8").
inline HeadlessRun runHeadlessArgs(const std::string& args, const std::filesystem::path& dir,
                                   const std::string& stdinFile = "/dev/null",
                                   int timeoutSeconds = 0, const std::string& shellPrefix = "",
                                   const std::string& language = "") {
    const std::string limit =
        timeoutSeconds > 0 ? "timeout -k 5 " + std::to_string(timeoutSeconds) + " " : "";
    const std::string environment = "env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=C " + language + " ";
    std::string cmd = shellPrefix + limit + environment + quoted(ONDAVIVA_HEADLESS) + " " + args + " <" + quoted(stdinFile) +
                      " >" + quoted((dir / "out").string()) + " 2>" +
                      quoted((dir / "err").string());
    int status = std::system(shellPrefix.empty() ? cmd.c_str() : ("bash -c " + testing::quoted(cmd)).c_str());
    HeadlessRun run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // timeout(1) exits with 124 when it stopped the runner, 137 when it had to kill it.
    run.timedOut = !limit.empty() && (run.exitCode == 124 || run.exitCode == 137);
    run.dir = dir;
    run.snapDir = dir / "snap";
    run.stdoutText = slurp(dir / "out");
    run.stderrText = slurp(dir / "err");
    run.traceWritten = std::filesystem::exists(dir / "trace");
    std::istringstream in(slurp(dir / "trace"));
    for (std::string line; std::getline(in, line);) run.trace.push_back(line);
    return run;
}

// keys: the key script (UTF-8). extraArgs: more runner options.
inline HeadlessRun runHeadless(const std::string& keys, const std::string& extraArgs = "",
                               int timeoutSeconds = 0, const std::string& language = "") {
    const std::filesystem::path dir = freshRunDir();
    std::ofstream(dir / "keys", std::ios::binary) << keys;
    return runHeadlessArgs("--keys " + quoted((dir / "keys").string()) + " --trace " +
                               quoted((dir / "trace").string()) + " --snap " +
                               quoted((dir / "snap").string()) + " " + extraArgs,
                           dir, "/dev/null", timeoutSeconds, "", language);
}

}  // namespace ondaviva::testing
