#include "framework/database/statements.h"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/answer_buffer.h"
#include "framework/command.h"
#include "framework/database/page_request.h"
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
    if (connection.prepare(next, static_cast<int>(end - next), &raw, &tail) != SQLITE_OK) connection.fail();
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
        if (auto* page = connection.page_request()) page->count_row(raw);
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

// Room a large answer keeps ahead of its text; a smaller one grows as any string.
constexpr std::size_t kAnswerRoom = 64u << 10;

// Doubles a large `out` before it runs out of room, through the reservation
// that asks for huge pages, so each answer or column holds at most about twice
// its own size however many are built at once.
void make_room(std::string& out) {
  if (out.size() >= kAnswerRoom && out.capacity() - out.size() < kAnswerRoom) reserve_answer(out, 2 * out.capacity());
}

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
  std::string out;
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
    make_room(out);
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
  return out;
}

namespace {

void append_number(std::string& out, std::int64_t value) {
  char buffer[24];
  out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

// The distinct texts of one column, numbered in the order first seen. They
// sit one after another in one buffer and are found through a table of their
// numbers, so a text costs no allocation of its own: a whole load codes some
// hundred thousand texts on many threads at once, which would otherwise
// queue for the heap's few arenas.
class TextTable {
 public:
  std::uint32_t code(std::string_view text) {
    if (slots_.size() < 2 * (ends_.size() + 1)) grow();
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = hash(text) & mask;; at = (at + 1) & mask) {
      const std::uint32_t number = slots_[at];
      if (number == kEmpty) {
        bytes_.append(text);
        ends_.push_back(bytes_.size());
        slots_[at] = static_cast<std::uint32_t>(ends_.size() - 1);
        return slots_[at];
      }
      if (this->text(number) == text) return number;
    }
  }
  std::string_view text(std::uint32_t number) const {
    const std::size_t start = number == 0 ? 0 : ends_[number - 1];
    return std::string_view(bytes_).substr(start, ends_[number] - start);
  }
  std::size_t size() const { return ends_.size(); }
  // Bytes the texts take in the answer, about.
  std::size_t bytes() const { return bytes_.size() + 3 * ends_.size(); }

 private:
  static constexpr std::uint32_t kEmpty = std::numeric_limits<std::uint32_t>::max();
  static std::size_t hash(std::string_view text) { return std::hash<std::string_view>{}(text); }

  // Doubles the table, which stays at most half full.
  void grow() {
    std::vector<std::uint32_t> slots(std::max<std::size_t>(64, 2 * slots_.size()), kEmpty);
    const std::size_t mask = slots.size() - 1;
    for (std::uint32_t number = 0; number < ends_.size(); ++number) {
      std::size_t at = hash(text(number)) & mask;
      while (slots[at] != kEmpty) at = (at + 1) & mask;
      slots[at] = number;
    }
    slots_.swap(slots);
  }

  std::string bytes_;
  std::vector<std::size_t> ends_;     // where each text ends in bytes_
  std::vector<std::uint32_t> slots_;  // numbers by hash, kEmpty where free
};

// One column of a column answer as its rows come: texts and nulls as numbers
// in a table of the column's own while its texts repeat; any other column, or
// one whose texts are mostly distinct (coding them would only add the
// numbers), as its values written out as the row answer writes them.
class ColumnCells {
 public:
  void add(sqlite3_stmt* statement, int column) {
    const int type = sqlite3_column_type(statement, column);
    if (!written_ && (type == SQLITE_TEXT || type == SQLITE_NULL)) {
      codes_.push_back(type == SQLITE_NULL ? kNull : code_text(statement, column));
      if (type == SQLITE_TEXT && ++texts_seen_ >= next_judgement_) {
        next_judgement_ *= 2;
        if (mostly_distinct()) write_out();
      }
      return;
    }
    if (!written_) write_out();
    make_room(cells_);
    if (!cells_.empty()) cells_ += ',';
    append_column(cells_, statement, column);
  }

  // Decides the column's form once every row is in.
  void finish() {
    if (!written_ && (texts_seen_ == 0 || mostly_distinct())) write_out();
  }
  bool coded() const { return !written_; }
  const TextTable& texts() const { return texts_; }
  // Bytes the cells take in the answer, about.
  std::size_t size() const { return written_ ? cells_.size() : codes_.size() * 8; }

  // Appends the cells, coded texts numbered from `first_text`, and lets go of them.
  void write(std::string& out, std::size_t first_text) {
    if (written_) {
      out += cells_;
    } else {
      for (std::size_t row = 0; row < codes_.size(); ++row) {
        if (row) out += ',';
        if (codes_[row] == kNull) out += "null";
        else append_number(out, static_cast<std::int64_t>(first_text + codes_[row]));
      }
    }
    *this = ColumnCells();
  }

 private:
  static constexpr std::uint32_t kNull = std::numeric_limits<std::uint32_t>::max();
  // How many texts a column takes in before its form is first judged.
  static constexpr std::size_t kFirstJudgement = 1u << 16;

  std::uint32_t code_text(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    const std::string_view stored(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
    return utf8::is_valid(stored) ? texts_.code(stored) : texts_.code(utf8::lossy(stored));
  }
  bool mostly_distinct() const { return texts_.size() * 2 > texts_seen_; }

  // Turns the cells taken in so far into written values.
  void write_out() {
    for (const std::uint32_t code : codes_) {
      make_room(cells_);
      if (!cells_.empty()) cells_ += ',';
      if (code == kNull) cells_ += "null";
      else append_json_string(cells_, texts_.text(code));
    }
    std::vector<std::uint32_t>().swap(codes_);
    texts_ = TextTable();
    written_ = true;
  }

  bool written_ = false;
  std::vector<std::uint32_t> codes_;
  TextTable texts_;
  std::size_t texts_seen_ = 0;
  std::size_t next_judgement_ = kFirstJudgement;
  std::string cells_;
};

// The rows of one statement, column by column.
struct Block {
  std::vector<std::string> names;
  std::vector<ColumnCells> columns;
  std::size_t rows = 0;
};

}  // namespace

std::string select_columns_text(Connection& connection, std::string_view sql, const Json& values) {
  std::vector<Block> blocks;
  run_statements(connection, sql, values, [&](sqlite3_stmt* statement, bool first) {
    if (first) {
      Block& block = blocks.emplace_back();
      const int count = sqlite3_column_count(statement);
      for (int i = 0; i < count; ++i) block.names.push_back(utf8::lossy(sqlite3_column_name(statement, i)));
      block.columns.resize(static_cast<std::size_t>(count));
    }
    Block& block = blocks.back();
    for (std::size_t i = 0; i < block.columns.size(); ++i) block.columns[i].add(statement, static_cast<int>(i));
    ++block.rows;
  });

  // The answer is written once into a buffer of about its size, with room
  // for the wrapping the runtime puts around it.
  std::size_t size = 256;
  for (auto& block : blocks) {
    for (auto& column : block.columns) {
      column.finish();
      size += column.texts().bytes() + column.size() + 16;
    }
  }
  std::string out;
  reserve_answer(out, size);
  // Every coded column's table, one after the other: a column's numbers
  // start where its table does.
  std::vector<std::vector<std::size_t>> first_texts;
  std::size_t texts = 0;
  out += "{\"texts\":[";
  for (const auto& block : blocks) {
    auto& firsts = first_texts.emplace_back();
    for (const auto& column : block.columns) {
      firsts.push_back(texts);
      const TextTable& table = column.texts();
      for (std::uint32_t i = 0; i < table.size(); ++i) {
        if (texts++) out += ',';
        append_json_string(out, table.text(i));
      }
    }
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
    out += "],\"coded\":[";
    for (std::size_t i = 0; i < block.columns.size(); ++i) {
      if (i) out += ',';
      out += block.columns[i].coded() ? "true" : "false";
    }
    out += "],\"cells\":[";
    for (std::size_t i = 0; i < block.columns.size(); ++i) {
      if (i) out += ',';
      out += '[';
      block.columns[i].write(out, first_texts[b][i]);
      out += ']';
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
