#pragma once
// Running the page's SQL: one statement or several, with a JSON array of values
// bound to the "?" placeholders in order (never spliced into the text).
#include <string>
#include <string_view>

#include "framework/database/connection.h"
#include "framework/json.h"

namespace quillmar::framework::database {

// `values` is a JSON array.
// Answers every result row of `sql` as an object keyed by column name:
// integers, reals, text and null as they are, blobs as arrays of byte values.
// Fails with CommandError carrying SQLite's text, or when the values do not
// match the placeholders in number, or past a bound of the page's request
// running on the connection (page_request.h); statements before a failing
// one stay applied.
Json select_rows(Connection& connection, std::string_view sql, const Json& values);

// The same rows written straight to JSON text, in column order; a column name
// that repeats in a row appears twice and the page keeps the later value.
std::string select_rows_text(Connection& connection, std::string_view sql, const Json& values);

// The same rows in columns, a fraction of the size for the page to parse:
// {"texts": [every distinct text once], "blocks": [one per statement that
// answered rows: {"rows": N, "columns": [names], "coded": [per column],
// "cells": [one array of N values per column]}]}. A coded column holds only
// texts and nulls, each text as its position in "texts"; the other columns
// hold their values as the row answer writes them. Fails as select_rows does.
std::string select_columns_text(Connection& connection, std::string_view sql, const Json& values);

// Runs `sql` and answers {"rowsAffected", "lastInsertId"}. Fails as
// select_rows does, and also when a WAL checkpoint among the statements could
// not finish because another connection was reading or writing (SQLite reports
// that as a result row, which this answer would otherwise drop).
Json execute_statements(Connection& connection, std::string_view sql, const Json& values);

}  // namespace quillmar::framework::database
