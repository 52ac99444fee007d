#include "support/game_process.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tl::test {
namespace {

std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

nlohmann::json GameRun::state() const {
    try {
        return nlohmann::json::parse(out);
    } catch (const nlohmann::json::exception&) {
        return nlohmann::json();
    }
}

GameProcess::GameProcess() {
    char pattern[] = "/tmp/tramloop-scenario-XXXXXX";
    if (!::mkdtemp(pattern))
        throw std::runtime_error("no temporary folder");
    dataDir_ = pattern;
}

GameProcess::~GameProcess() {
    std::error_code ignored;
    std::filesystem::remove_all(dataDir_, ignored);
}

std::filesystem::path GameProcess::writeScript(const std::string& lines) const {
    const std::filesystem::path file = dataDir_ / "input.txt";
    std::ofstream(file) << lines;
    return file;
}

GameRun GameProcess::run(const std::vector<std::string>& arguments) const {
    std::vector<std::string> all = {"--headless", "--data-dir", dataDir_.string(), "--content",
                                    TRAMLOOP_CONTENT_DIR};
    all.insert(all.end(), arguments.begin(), arguments.end());
    return runRaw(all);
}

GameRun GameProcess::runRaw(const std::vector<std::string>& arguments) const {
    const std::filesystem::path outFile = dataDir_ / "stdout.txt";
    const std::filesystem::path errFile = dataDir_ / "stderr.txt";
    const pid_t child = ::fork();
    if (child < 0)
        throw std::runtime_error("fork failed");
    if (child == 0) {
        const int out = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(out, 1);
        ::dup2(err, 2);
        std::vector<char*> argv;
        std::string program = TRAMLOOP_EXECUTABLE;
        argv.push_back(program.data());
        std::vector<std::string> copies = arguments;
        for (std::string& a : copies)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        for (const auto& [name, value] : environment_)
            ::setenv(name.c_str(), value.c_str(), 1);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    GameRun result;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.out = readAll(outFile);
    result.err = readAll(errFile);
    return result;
}

}  // namespace tl::test
