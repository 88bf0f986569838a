#pragma once
#include <sqlite3.h>

#include <memory>

namespace quillmar::framework::database {

struct FinalizeStatement {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
// A prepared statement, finalized when it goes out of scope.
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

}  // namespace quillmar::framework::database
