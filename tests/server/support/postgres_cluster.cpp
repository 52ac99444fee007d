/*
 * Sets up one private PostgreSQL cluster for the test process and hands out new databases in it.
 * The constructor finds the programs, makes a temporary folder and calls start(), which runs
 * initdb once and then pg_ctl. Failures on this way are kept as text in unavailable_ instead of
 * being thrown, so callers must look there before asking for a database. The destructor stops the
 * cluster and removes the folder.
 */
#include "server/support/postgres_cluster.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <libpq-fe.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace tl::test {
namespace {

// Serves as both the user id and the group id.
constexpr uid_t kNobody = 65534;

// The folder holding initdb and pg_ctl: on the PATH, else Debian's versioned folders.
std::string findBinaries() {
    std::vector<std::filesystem::path> candidates;
    if (const char* path = std::getenv("PATH")) {
        std::string list = path;
        // For "/a:/b" the parts start at 0 and 3. The last one ends at the size, 5, so start
        // becomes 6 and the loop ends.
        for (size_t start = 0; start <= list.size();) {
            const size_t end = std::min(list.find(':', start), list.size());
            candidates.emplace_back(list.substr(start, end - start));
            start = end + 1;
        }
    }
    // With the error code a missing folder simply gives no entries instead of an exception.
    std::error_code ec;
    for (const auto& version : std::filesystem::directory_iterator("/usr/lib/postgresql", ec))
        candidates.push_back(version.path() / "bin");
    for (const auto& folder : candidates) {
        if (::access((folder / "initdb").c_str(), X_OK) == 0 &&
            ::access((folder / "pg_ctl").c_str(), X_OK) == 0) {
            // PATH entries may be links into the real folder, which also holds postgres.
            return std::filesystem::canonical(folder / "initdb", ec).parent_path().string();
        }
    }
    return {};
}

// Runs a program quietly (as nobody when asked); its exit code.
int runQuietly(std::vector<std::string> arguments, bool asNobody, const std::string& log) {
    const pid_t child = ::fork();
    // The group must be given up before the user, because after setuid the child no longer has the
    // right to change its group.
    if (child == 0) {
        // The log is made by the user who runs the program, so pg_ctl can write to it too.
        if (asNobody && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
            ::_exit(126);
        const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        ::dup2(out, 1);
        ::dup2(out, 2);
        std::vector<char*> argv;
        for (std::string& a : arguments)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // -1 stands for a program ended by a signal. Callers take anything but 0 as failure.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Binding to port 0 lets the system pick a free port, which getsockname then reads back. The
// socket is closed again, so the port is not reserved.
int freePort() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(s);
    return ntohs(address.sin_port);
}

}  // namespace

PostgresCluster& PostgresCluster::shared() {
    // Built on the first call and destroyed at normal exit, which is when the cluster is stopped.
    static PostgresCluster cluster;
    return cluster;
}

PostgresCluster::PostgresCluster() {
    binaries_ = findBinaries();
    if (binaries_.empty()) {
        unavailable_ =
            "PostgreSQL is not installed (no initdb and pg_ctl found; scripts/setup "
            "installs them)";
        return;
    }
    asNobody_ = ::geteuid() == 0;
    // mkdtemp writes the chosen name over the X's, so this has to be a writable array.
    char pattern[] = "/tmp/tramloop-pg-XXXXXX";
    if (!::mkdtemp(pattern)) {
        unavailable_ = "no temporary folder for the cluster";
        return;
    }
    folder_ = pattern;
    if (asNobody_ && ::chown(folder_.c_str(), kNobody, kNobody) != 0) {
        unavailable_ = "cannot hand the cluster folder to nobody";
        return;
    }
    if (!start()) {
        // The log lies in the cluster folder, which the destructor deletes, so its text is copied
        // into the message now.
        std::ifstream log(folder_ + "/log");
        std::stringstream text;
        text << log.rdbuf();
        unavailable_ = "the PostgreSQL cluster did not start:\n" + text.str();
    }
}

bool PostgresCluster::start() {
    const std::string log = folder_ + "/log";
    // The user created here is the one newDatabase() connects as, and "trust" lets it in without a
    // password.
    if (runQuietly({binaries_ + "/initdb", "-D", folder_ + "/data", "-U", "tramloop",
                    "--auth=trust", "-E", "UTF8", "--no-sync", "--locale=C"},
                   asNobody_, log) != 0) {
        return false;
    }
    // A port found free may be taken before the cluster binds it: try a few.
    for (int attempt = 0; attempt < 3 && !running_; ++attempt) {
        port_ = freePort();
        // -k puts the Unix socket into the cluster's own folder, which its user can write to. The
        // sync settings trade durability for speed, as the data is thrown away.
        const std::string settings = "-p " + std::to_string(port_) + " -k " + folder_ +
                                     " -c listen_addresses=127.0.0.1 -c fsync=off"
                                     " -c synchronous_commit=off -c max_connections=200";
        // -w waits up to 30 seconds for the server to be ready, so success means that connections
        // are accepted.
        running_ = runQuietly({binaries_ + "/pg_ctl", "-D", folder_ + "/data", "-o", settings, "-l",
                               log, "-w", "-t", "30", "start"},
                              asNobody_, log) == 0;
    }
    return running_;
}

PostgresCluster::~PostgresCluster() {
    // The server has to be down before its files are removed. "immediate" skips the final
    // checkpoint, which would be wasted on them.
    if (running_) {
        runQuietly(
            {binaries_ + "/pg_ctl", "-D", folder_ + "/data", "-m", "immediate", "-w", "stop"},
            asNobody_, "/dev/null");
    }
    if (!folder_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
}

std::string PostgresCluster::newDatabase() {
    const std::string server = "postgresql://tramloop@127.0.0.1:" + std::to_string(port_) + "/";
    // The counter keeps names apart within the cluster: scores_1, scores_2 and so on.
    const std::string name = "scores_" + std::to_string(++databases_);
    PGconn* admin = PQconnectdb((server + "postgres").c_str());
    PGresult* result = PQexec(admin, ("CREATE DATABASE " + name).c_str());
    PQclear(result);
    PQfinish(admin);
    return server + name;
}

}  // namespace tl::test
