#include "framework/database/statements.h"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/command.h"
#include "framework/database/statement.h"
#include "framework/json_text.h"
#include "framework/utf8.h"

namespace quillmar::framework::database {
namespace {

// "PRAGMA wal_checkpoint" answers one row of exactly these columns.
bool is_wal_checkpoint(sqlite3_stmt* statement) {
  if (sqlite3_column_count(statement) != 3) return false;
  static constexpr const char* kColumns[] = {"busy", "log", "checkpointed"};
  for (int i = 0; i < 3; ++i) {
    if (std::strcmp(sqlite3_column_name(statement, i), kColumns[i]) != 0) return false;
  }
  return true;
}

// A checkpoint must not sit in the busy handler while the other window reads:
// its caller retries on its own schedule, so it is told at once.
class CheckpointWaitsForNobody {
 public:
  CheckpointWaitsForNobody(sqlite3* db, bool checkpoint) : db_(checkpoint ? db : nullptr) {
    if (db_) sqlite3_busy_timeout(db_, 0);
  }
  ~CheckpointWaitsForNobody() {
    if (db_) sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  }

 private:
  sqlite3* db_;
};

bool only_blanks(const char* from, const char* to) {
  for (; from < to; ++from) {
    if (*from != ' ' && *from != '\t' && *from != '\n' && *from != '\r' && *from != ';') return false;
  }
  return true;
}

std::string count_mismatch(std::size_t placeholders, std::size_t values) {
  return "wrong number of values: " + std::to_string(values) + " given for " + std::to_string(placeholders) +
         " placeholders";
}

void bind_value(Connection& connection, sqlite3_stmt* statement, int index, const Json& value) {
  int rc = SQLITE_OK;
  switch (value.type()) {
    case Json::value_t::null:
      rc = sqlite3_bind_null(statement, index);
      break;
    case Json::value_t::boolean:
      rc = sqlite3_bind_int(statement, index, value.get<bool>() ? 1 : 0);
      break;
    case Json::value_t::number_integer:
      rc = sqlite3_bind_int64(statement, index, value.get<std::int64_t>());
      break;
    case Json::value_t::number_unsigned: {
      const auto number = value.get<std::uint64_t>();
      rc = number <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
               ? sqlite3_bind_int64(statement, index, static_cast<std::int64_t>(number))
               : sqlite3_bind_double(statement, index, static_cast<double>(number));
      break;
    }
    case Json::value_t::number_float:
      rc = sqlite3_bind_double(statement, index, value.get<double>());
      break;
    case Json::value_t::string: {
      const auto& text = value.get_ref<const std::string&>();
      rc = sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
      break;
    }
    default: {
      // Arrays and objects are stored as their JSON text.
      const std::string text = value.dump();
      rc = sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
      break;
    }
  }
  if (rc != SQLITE_OK) connection.fail();
}

Json column_value(sqlite3_stmt* statement, int column) {
  switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER: return sqlite3_column_int64(statement, column);
    case SQLITE_FLOAT: return sqlite3_column_double(statement, column);
    case SQLITE_TEXT: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
      return utf8::lossy(std::string_view(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))));
    }
    case SQLITE_BLOB: {
      const auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(statement, column));
      const int size = sqlite3_column_bytes(statement, column);
      Json out = Json::array();
      for (int i = 0; i < size; ++i) out.push_back(bytes[i]);
      return out;
    }
    default: return nullptr;
  }
}

// Prepares and steps every statement of `sql` in turn, handing each result
// row to `on_row` (told whether it is its statement's first); answers the rows
// the statements changed themselves.
template <class OnRow>
std::int64_t run_statements(Connection& connection, std::string_view sql, const Json& values, OnRow&& on_row) {
  sqlite3* db = connection.handle();
  // SQL text ends at a NUL character, as it does for SQLite itself.
  sql = sql.substr(0, sql.find('\0'));
  const char* next = sql.data();
  const char* const end = sql.data() + sql.size();
  std::size_t bound = 0;
  std::int64_t affected = 0;
  while (next < end) {
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v3(db, next, static_cast<int>(end - next), 0, &raw, &tail) != SQLITE_OK) connection.fail();
    if (!raw && tail == next) break;
    next = tail;
    if (!raw) continue;  // only blanks or a comment
    Statement statement(raw);
    const auto placeholders = static_cast<std::size_t>(sqlite3_bind_parameter_count(raw));
    const bool last = only_blanks(tail, end);
    if (bound + placeholders > values.size() || (last && bound + placeholders != values.size())) {
      throw CommandError(count_mismatch(bound + placeholders, values.size()));
    }
    for (std::size_t i = 1; i <= placeholders; ++i) bind_value(connection, raw, static_cast<int>(i), values[bound++]);

    CheckpointWaitsForNobody no_wait(db, is_wal_checkpoint(raw));
    const auto changes_before = sqlite3_total_changes64(db);
    for (bool first = true;; first = false) {
      const int rc = sqlite3_step(raw);
      if (rc == SQLITE_ROW) {
        on_row(raw, first);
      } else if (rc == SQLITE_DONE) {
        break;
      } else {
        connection.fail();
      }
    }
    // sqlite3_changes64 still holds an earlier statement's count after one that
    // changed nothing, so it is only read when something did change.
    if (sqlite3_total_changes64(db) != changes_before) affected += sqlite3_changes64(db);
  }
  if (bound != values.size()) throw CommandError(count_mismatch(bound, values.size()));
  return affected;
}

}  // namespace

Json select_rows(Connection& connection, std::string_view sql, const Json& values) {
  Json rows = Json::array();
  // Column names are read once per statement, not once per row.
  std::vector<std::string> names;
  run_statements(connection, sql, values, [&](sqlite3_stmt* statement, bool first) {
    if (first) {
      names.clear();
      for (int i = 0; i < sqlite3_column_count(statement); ++i) names.emplace_back(sqlite3_column_name(statement, i));
    }
    Json row = Json::object();
    auto& fields = row.get_ref<Json::object_t&>();
    // A later column of the same name wins, as it would in a script object.
    for (std::size_t i = 0; i < names.size(); ++i) {
      fields.insert_or_assign(names[i], column_value(statement, static_cast<int>(i)));
    }
    rows.push_back(std::move(row));
  });
  return rows;
}

namespace {

constexpr std::size_t kReservedAnswer = 128u << 20;

void append_column(std::string& out, sqlite3_stmt* statement, int column) {
  switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
      append_json_integer(out, sqlite3_column_int64(statement, column));
      break;
    case SQLITE_FLOAT: {
      const double value = sqlite3_column_double(statement, column);
      if (!std::isfinite(value)) {
        out += "null";
        break;
      }
      char buffer[32];
      const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
      out.append(buffer, end);
      break;
    }
    case SQLITE_TEXT: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
      const std::string_view stored(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
      if (utf8::is_valid(stored)) {
        append_json_string(out, stored);
      } else {
        append_json_string(out, utf8::lossy(stored));
      }
      break;
    }
    case SQLITE_BLOB:
      out += column_value(statement, column).dump();
      break;
    default:
      out += "null";
  }
}

}  // namespace

std::string select_rows_text(Connection& connection, std::string_view sql, const Json& values) {
  // Growing a string of tens of megabytes copies it again and again; the
  // untouched part of a large reservation costs no memory.
  std::string out;
  out.reserve(kReservedAnswer);
  out += '[';
  // Each column's key, written once per statement.
  std::vector<std::string> keys;
  bool first_row = true;
  run_statements(connection, sql, values, [&](sqlite3_stmt* statement, bool first) {
    if (first) {
      keys.clear();
      for (int i = 0; i < sqlite3_column_count(statement); ++i) {
        std::string key;
        append_json_string(key, utf8::lossy(sqlite3_column_name(statement, i)));
        keys.push_back(key + ":");
      }
    }
    if (!first_row) out += ',';
    first_row = false;
    out += '{';
    for (std::size_t i = 0; i < keys.size(); ++i) {
      if (i) out += ',';
      out += keys[i];
      append_column(out, statement, static_cast<int>(i));
    }
    out += '}';
  });
  out += ']';
  if (out.capacity() > 2 * out.size() + kReservedAnswer / 8) out.shrink_to_fit();
  return out;
}

namespace {

// One cell of a column answer, kept until the whole answer is known: a text
// as its number in the shared text table, a blob as its JSON text's number.
struct Cell {
  enum class Kind : unsigned char { Null, Integer, Real, Text, Blob };
  Kind kind = Kind::Null;
  union {
    std::int64_t integer;
    double real;
    std::uint32_t index;
  };
};

struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

// The texts of an answer, each kept once, in the order first seen.
class TextTable {
 public:
  std::uint32_t code(std::string_view text) {
    const auto found = numbers_.find(text);
    if (found != numbers_.end()) return found->second;
    const auto number = static_cast<std::uint32_t>(texts_.size());
    const auto [added, _] = numbers_.emplace(std::string(text), number);
    texts_.push_back(added->first);
    bytes_ += text.size() + 3;
    return number;
  }
  std::string_view text(std::uint32_t number) const { return texts_[number]; }
  std::size_t size() const { return texts_.size(); }
  std::size_t bytes() const { return bytes_; }

 private:
  std::unordered_map<std::string, std::uint32_t, TextHash, std::equal_to<>> numbers_;
  std::vector<std::string_view> texts_;  // views of numbers_'s keys, which never move
  std::size_t bytes_ = 0;
};

// The rows of one statement, column by column.
struct Block {
  std::vector<std::string> names;
  std::vector<std::vector<Cell>> columns;
  std::size_t rows = 0;
};

Cell cell_of(sqlite3_stmt* statement, int column, TextTable& texts, std::vector<std::string>& blobs) {
  Cell cell;
  switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
      cell.kind = Cell::Kind::Integer;
      cell.integer = sqlite3_column_int64(statement, column);
      break;
    case SQLITE_FLOAT: {
      const double value = sqlite3_column_double(statement, column);
      if (!std::isfinite(value)) break;  // null, as in the row answer
      cell.kind = Cell::Kind::Real;
      cell.real = value;
      break;
    }
    case SQLITE_TEXT: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
      const std::string_view stored(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
      cell.kind = Cell::Kind::Text;
      cell.index = utf8::is_valid(stored) ? texts.code(stored) : texts.code(utf8::lossy(stored));
      break;
    }
    case SQLITE_BLOB:
      cell.kind = Cell::Kind::Blob;
      cell.index = static_cast<std::uint32_t>(blobs.size());
      blobs.push_back(column_value(statement, column).dump());
      break;
    default:
      break;
  }
  return cell;
}

void append_cell(std::string& out, const Cell& cell, bool coded, const TextTable& texts,
                 const std::vector<std::string>& blobs) {
  switch (cell.kind) {
    case Cell::Kind::Null: out += "null"; break;
    case Cell::Kind::Integer: append_json_integer(out, cell.integer); break;
    case Cell::Kind::Real: {
      char buffer[32];
      out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, cell.real).ptr);
      break;
    }
    case Cell::Kind::Text:
      if (coded) {
        append_json_integer(out, cell.index);
      } else {
        append_json_string(out, texts.text(cell.index));
      }
      break;
    case Cell::Kind::Blob: out += blobs[cell.index]; break;
  }
}

// A column is coded when it holds only texts and nulls.
bool only_texts(const std::vector<Cell>& column) {
  return std::all_of(column.begin(), column.end(),
                     [](const Cell& cell) { return cell.kind == Cell::Kind::Text || cell.kind == Cell::Kind::Null; });
}

}  // namespace

std::string select_columns_text(Connection& connection, std::string_view sql, const Json& values) {
  TextTable texts;
  std::vector<std::string> blobs;
  std::vector<Block> blocks;
  run_statements(connection, sql, values, [&](sqlite3_stmt* statement, bool first) {
    if (first) {
      Block& block = blocks.emplace_back();
      const int count = sqlite3_column_count(statement);
      for (int i = 0; i < count; ++i) block.names.push_back(utf8::lossy(sqlite3_column_name(statement, i)));
      block.columns.resize(static_cast<std::size_t>(count));
    }
    Block& block = blocks.back();
    for (std::size_t i = 0; i < block.columns.size(); ++i) {
      block.columns[i].push_back(cell_of(statement, static_cast<int>(i), texts, blobs));
    }
    ++block.rows;
  });

  std::size_t cells = 0;
  for (const auto& block : blocks) cells += block.rows * block.columns.size();
  std::string out;
  out.reserve(texts.bytes() + cells * 8 + 64);
  out += "{\"texts\":[";
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i) out += ',';
    append_json_string(out, texts.text(static_cast<std::uint32_t>(i)));
  }
  out += "],\"blocks\":[";
  for (std::size_t b = 0; b < blocks.size(); ++b) {
    Block& block = blocks[b];
    if (b) out += ',';
    out += "{\"rows\":";
    append_json_integer(out, static_cast<std::int64_t>(block.rows));
    out += ",\"columns\":[";
    for (std::size_t i = 0; i < block.names.size(); ++i) {
      if (i) out += ',';
      append_json_string(out, block.names[i]);
    }
    std::vector<bool> coded;
    out += "],\"coded\":[";
    for (std::size_t i = 0; i < block.columns.size(); ++i) {
      coded.push_back(only_texts(block.columns[i]));
      if (i) out += ',';
      out += coded.back() ? "true" : "false";
    }
    out += "],\"cells\":[";
    for (std::size_t i = 0; i < block.columns.size(); ++i) {
      if (i) out += ',';
      out += '[';
      const auto& column = block.columns[i];
      for (std::size_t row = 0; row < column.size(); ++row) {
        if (row) out += ',';
        append_cell(out, column[row], coded[i], texts, blobs);
      }
      out += ']';
      std::vector<Cell>().swap(block.columns[i]);  // released as soon as it is written
    }
    out += "]}";
  }
  out += "]}";
  return out;
}

Json execute_statements(Connection& connection, std::string_view sql, const Json& values) {
  const auto affected = run_statements(connection, sql, values, [](sqlite3_stmt* statement, bool) {
    if (is_wal_checkpoint(statement) && sqlite3_column_int(statement, 0) == 1) {
      throw CommandError(sqlite3_errstr(SQLITE_BUSY));
    }
  });
  return Json{{"rowsAffected", affected}, {"lastInsertId", sqlite3_last_insert_rowid(connection.handle())}};
}

}  // namespace quillmar::framework::database
