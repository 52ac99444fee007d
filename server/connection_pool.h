#pragma once
// A pool of database connections shared by the server's threads: a thread leases one for a
// query and hands it back when the lease ends, so each connection is used by one thread at a
// time and the pool grows to the number of threads that query at once.

#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace tl::score {

// What a new connection does about the tables: the store's first one creates what is missing;
// the others, opened while requests run, do not take the schema locks that would need.
enum class Tables { create, exist };

template <class Connection>
class ConnectionPool {
  public:
    using Factory = std::function<std::unique_ptr<Connection>()>;
    explicit ConnectionPool(Factory factory) : factory_(std::move(factory)) {}

    class Lease {
      public:
        Lease(ConnectionPool& pool, std::unique_ptr<Connection> connection)
            : pool_(&pool), connection_(std::move(connection)) {}
        Lease(Lease&& other) noexcept = default;
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        Lease& operator=(Lease&&) = delete;
        ~Lease() {
            if (connection_ && !broken_)
                pool_->giveBack(std::move(connection_));
        }
        Connection& operator*() const { return *connection_; }
        Connection* operator->() const { return connection_.get(); }
        // The connection is dropped instead of being handed back (it lost its server).
        void markBroken() { broken_ = true; }

      private:
        ConnectionPool* pool_;
        std::unique_ptr<Connection> connection_;
        bool broken_ = false;
    };

    // Adds a connection made outside the factory (the store's first one).
    void add(std::unique_ptr<Connection> connection) { giveBack(std::move(connection)); }

    // An idle connection, or a new one from the factory (which may throw).
    Lease lease() {
        {
            std::lock_guard lock(mutex_);
            if (!idle_.empty()) {
                std::unique_ptr<Connection> connection = std::move(idle_.back());
                idle_.pop_back();
                return Lease(*this, std::move(connection));
            }
        }
        return Lease(*this, factory_());
    }

  private:
    void giveBack(std::unique_ptr<Connection> connection) {
        std::lock_guard lock(mutex_);
        idle_.push_back(std::move(connection));
    }

    Factory factory_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<Connection>> idle_;
};

}  // namespace tl::score
