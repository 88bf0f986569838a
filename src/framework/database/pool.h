#pragma once
// The connections of one database file. Each caller borrows a connection of
// its own for the length of one request, so requests from both windows and
// from several worker threads run side by side; SQLite's WAL journal lets
// readers go on while one of them writes.
#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>

#include "framework/database/connection.h"

namespace quillmar::framework::database {

class Pool : public std::enable_shared_from_this<Pool> {
 public:
  class Lease {
   public:
    Lease(std::shared_ptr<Pool> pool, std::unique_ptr<Connection> connection)
        : pool_(std::move(pool)), connection_(std::move(connection)) {}
    Lease(Lease&&) = default;
    ~Lease();
    Connection& operator*() const { return *connection_; }
    Connection* operator->() const { return connection_.get(); }

   private:
    std::shared_ptr<Pool> pool_;
    std::unique_ptr<Connection> connection_;
  };

  explicit Pool(std::filesystem::path path) : path_(std::move(path)) {}

  const std::filesystem::path& path() const { return path_; }

  // Lends an idle connection, or opens a new one (Connection::open, whose
  // failures it passes on).
  Lease lease();

  // Closes the idle connections; those lent out are closed when they return.
  void close();

 private:
  void give_back(std::unique_ptr<Connection> connection);

  const std::filesystem::path path_;
  std::mutex mutex_;
  std::vector<std::unique_ptr<Connection>> idle_;
  bool closed_ = false;
};

}  // namespace quillmar::framework::database
