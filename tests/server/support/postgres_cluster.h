#pragma once
// A throwaway PostgreSQL cluster for the tests of this process: made with initdb in a temporary
// folder, started with pg_ctl on a free loopback port, stopped and removed at exit. As root the
// cluster runs as the unprivileged user "nobody" (PostgreSQL refuses to run as root).

#include <string>

namespace tl::test {

class PostgresCluster {
  public:
    // The cluster of this process, started on first use.
    static PostgresCluster& shared();

    // Why there is no cluster (the binaries are missing or it would not start); empty when
    // it runs.
    const std::string& unavailable() const { return unavailable_; }
    // A connection string to a new, empty database of the cluster.
    std::string newDatabase();

    ~PostgresCluster();
    PostgresCluster(const PostgresCluster&) = delete;
    PostgresCluster& operator=(const PostgresCluster&) = delete;

  private:
    PostgresCluster();
    bool start();

    std::string binaries_;  // folder of initdb, pg_ctl and postgres
    std::string folder_;
    int port_ = 0;
    int databases_ = 0;
    bool asNobody_ = false;
    bool running_ = false;
    std::string unavailable_;
};

}  // namespace tl::test
