/*
 * Starts the game executable as a child process and collects what it prints. A blocking run adds
 * the default arguments, forks, lets the child turn into the game, waits for it and reads its two
 * output files back; a background start returns at once with an object that owns the child and the
 * read end of its error pipe. Environment variables and saved values affect only launches made
 * after they are set. All launches of one GameProcess share its data folder, which is deleted with
 * it, so a background game should end first.
 */
#include "support/game_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "core/SaveLoadData.h"
#include "platform/storage/settings_store.h"

namespace tl::test {
namespace {

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

void GameProcess::setSavedValues(const std::string& deviceId,
                                 const std::vector<std::pair<std::string, std::string>>& values) {
    // The same id goes to the game through its environment and to the key set below; they must
    // agree for the game to read back what is written here.
    setEnvironment("TRAMLOOP_DEVICE_ID", deviceId);
    SettingsStore::openCurrent(dataDir_);
    SaveLoadData::SetDeviceKey(deviceId);
    for (const auto& [name, value] : values)
        SaveLoadData::SaveData(name, value, true);
    // Clears the current store so that later code in the test process does not go on using this
    // game's folder.
    SettingsStore::setCurrent(nullptr);
}

nlohmann::json GameRun::state() const {
    try {
        return nlohmann::json::parse(out);
    } catch (const nlohmann::json::exception&) {
        // Output that is not JSON, such as the empty output of a refused run, becomes a null
        // value. Looking up keys in it gives null again, so a test fails on its comparison and not
        // on an exception.
        return nlohmann::json();
    }
}

GameProcess::GameProcess() {
    // mkdtemp replaces the X characters in place, so this must be a writable array; afterwards it
    // holds the real folder name.
    char pattern[] = "/tmp/tramloop-scenario-XXXXXX";
    if (!::mkdtemp(pattern))
        throw std::runtime_error("no temporary folder");
    dataDir_ = pattern;
}

GameProcess::~GameProcess() {
    // With an error code passed in, remove_all reports a failure there instead of throwing out of
    // the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(dataDir_, ignored);
}

std::filesystem::path GameProcess::writeScript(const std::string& lines) const {
    const std::filesystem::path file = dataDir_ / "input.txt";
    // The temporary stream is closed at the end of this statement, so the script is complete
    // before a game reads it. A second call replaces the first script.
    std::ofstream(file) << lines;
    return file;
}

std::vector<std::string> GameProcess::withDefaults(
    const std::vector<std::string>& arguments) const {
    std::vector<std::string> all = {"--headless", "--data-dir", dataDir_.string(), "--content",
                                    TRAMLOOP_CONTENT_DIR};
    // The caller's arguments follow the defaults, so a test can give an option such as --content a
    // second time with its own value.
    all.insert(all.end(), arguments.begin(), arguments.end());
    return all;
}

GameRun GameProcess::run(const std::vector<std::string>& arguments) const {
    return runRaw(withDefaults(arguments));
}

// In the child: standard output and error to these descriptors, then the game.
void GameProcess::execGame(const std::vector<std::string>& arguments, int out, int err) const {
    ::dup2(out, 1);
    ::dup2(err, 2);
    std::vector<char*> argv;
    std::string program = TRAMLOOP_EXECUTABLE;
    argv.push_back(program.data());
    // execv takes pointers to mutable characters, hence the copies. They must all exist before
    // their addresses are taken and stay alive until the call.
    std::vector<std::string> copies = arguments;
    for (std::string& a : copies)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Applied in the order they were added, so the last value set for a name wins. This happens in
    // the child and leaves the test's own environment alone.
    for (const auto& [name, value] : environment_)
        ::setenv(name.c_str(), value.c_str(), 1);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
}

GameRun GameProcess::runRaw(const std::vector<std::string>& arguments) const {
    // Files let the game print any amount while the parent only waits; an unread pipe could fill
    // up and block both. The names are fixed and truncated for each run, so two runs of one
    // GameProcess must not overlap.
    const std::filesystem::path outFile = dataDir_ / "stdout.txt";
    const std::filesystem::path errFile = dataDir_ / "stderr.txt";
    const pid_t child = ::fork();
    if (child < 0)
        throw std::runtime_error("fork failed");
    if (child == 0) {
        execGame(arguments, ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600),
                 ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600));
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    GameRun result;
    // A game ended by a signal gets 128 plus its number, as in a shell: SIGABRT, 6, gives 134. The
    // code 127 comes from execGame when the executable could not be started.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.out = readAll(outFile);
    result.err = readAll(errFile);
    return result;
}

RunningGame GameProcess::start(const std::vector<std::string>& arguments) const {
    int ends[2];
    if (::pipe(ends) != 0)
        throw std::runtime_error("no pipe");
    const pid_t child = ::fork();
    if (child < 0)
        throw std::runtime_error("fork failed");
    if (child == 0) {
        ::close(ends[0]);
        execGame(withDefaults(arguments), ::open("/dev/null", O_WRONLY), ends[1]);
    }
    ::close(ends[1]);
    // The parent has closed its copy of the write end by now; while it stayed open, reading would
    // never reach the end after the game exits.
    return RunningGame(child, ends[0]);
}

RunningGame::RunningGame(pid_t pid, int errorOutput) : pid_(pid), errorOutput_(errorOutput) {}

// The source is left with -1 in both fields, so its destructor neither kills the game nor closes
// the pipe that now belong to the new object.
RunningGame::RunningGame(RunningGame&& other) noexcept
    : pid_(std::exchange(other.pid_, -1)),
      errorOutput_(std::exchange(other.errorOutput_, -1)),
      buffered_(std::move(other.buffered_)) {}

RunningGame::~RunningGame() {
    // Comes before the close because kill still reads the remaining lines; that reading may
    // already have closed the pipe and set it to -1.
    kill();
    if (errorOutput_ >= 0)
        ::close(errorOutput_);
}

std::optional<std::string> RunningGame::nextLine(int timeoutMs) {
    while (true) {
        // Buffered lines are served before any new read. After a chunk "a\nb\nc" three calls are
        // needed to get past "b": two return "a" and "b", and the third waits for the rest of "c".
        if (const std::size_t end = buffered_.find('\n'); end != std::string::npos) {
            std::string line = buffered_.substr(0, end);
            buffered_.erase(0, end + 1);
            return line;
        }
        if (errorOutput_ < 0)
            return std::nullopt;
        pollfd waiting{errorOutput_, POLLIN, 0};
        // A timeout leaves the unfinished text in the buffer, so a later call can still complete
        // the line.
        if (::poll(&waiting, 1, timeoutMs) <= 0)
            return std::nullopt;
        char chunk[4096];
        const ssize_t got = ::read(errorOutput_, chunk, sizeof chunk);
        if (got <= 0) {  // the game closed its end: a last unfinished line is not a line
            ::close(errorOutput_);
            errorOutput_ = -1;
            return std::nullopt;
        }
        buffered_.append(chunk, static_cast<std::size_t>(got));
    }
}

std::vector<std::string> RunningGame::kill() {
    std::vector<std::string> rest;
    if (pid_ <= 0)
        return rest;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    // Once waited for, the number may be given to another process, so it must not be signalled
    // again. It also makes a second call return an empty list.
    pid_ = -1;
    // The game is dead, so this drains what is left in the pipe until its end; the timeout bounds
    // the wait if another process still holds the write end.
    while (auto line = nextLine(1000))
        rest.push_back(std::move(*line));
    return rest;
}

}  // namespace tl::test
