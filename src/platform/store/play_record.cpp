/*
 * Adds played seconds and topic bits to one row per day in the SQLite file of the PrefsStore, and
 * reads ranges of days back. Both ways first check that an existing table has the expected
 * columns. Add then creates, updates and prunes the table in one transaction of the store, so a
 * failing step undoes the others.
 */
#include "platform/store/play_record.h"

#include <sqlite3.h>

#include <ctime>
#include <tuple>

#include "platform/core/log.h"
#include "platform/store/prefs_store.h"

namespace pw {

namespace {

// Must agree with the columns in HasOurLayout. The table name must also stand in kCompanionTables
// of prefs_store.cpp, or the store would take its own file for a foreign one and move it aside.
constexpr const char* kCreate =
    "CREATE TABLE IF NOT EXISTS play_days("
    "day INTEGER PRIMARY KEY NOT NULL, seconds INTEGER NOT NULL, topics INTEGER NOT NULL)";

constexpr int kSecondsPerDay = 24 * 60 * 60;

// Runs one statement with integer parameters to its end, calling onRow for each row.
template <typename OnRow>
bool Step(sqlite3* db, const char* sql, std::initializer_list<long long> parameters, OnRow onRow) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  int index = 0;
  // A failed prepare or bind skips the remaining binds and the stepping, and falls through to the
  // finalize, which accepts null.
  for (long long p : parameters)
    if (rc == SQLITE_OK) rc = sqlite3_bind_int64(statement, ++index, p);
  while (rc == SQLITE_OK) {
    const int step = sqlite3_step(statement);
    if (step == SQLITE_ROW) {
      onRow(statement);
    } else {
      rc = step == SQLITE_DONE ? SQLITE_OK : step;
    }
    if (step != SQLITE_ROW) break;
  }
  sqlite3_finalize(statement);
  return rc == SQLITE_OK;
}

bool Step(sqlite3* db, const char* sql, std::initializer_list<long long> parameters = {}) {
  return Step(db, sql, parameters, [](sqlite3_stmt*) {});
}

// The table as this code makes it: a table of another layout is left alone and not used.
bool HasOurLayout(sqlite3* db) {
  using Column = std::tuple<std::string, std::string, int>;
  const std::vector<Column> expected = {{"day", "INTEGER", 1}, {"seconds", "INTEGER", 0}, {"topics", "INTEGER", 0}};
  std::vector<Column> columns;
  Step(db, "SELECT name, type, pk FROM pragma_table_info('play_days') ORDER BY cid", {}, [&](sqlite3_stmt* row) {
    const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
    columns.emplace_back(name ? name : "", type ? type : "", sqlite3_column_int(row, 2));
  });
  // An absent table gives no columns and passes: Add goes on to create it, while in Days the
  // SELECT fails and the list stays empty.
  return columns.empty() || columns == expected;
}

}  // namespace

// Checks the layout and creates nothing. A store in memory only never runs the check, so the
// result is false, without a warning.
bool PlayRecord::EnsureTable() const {
  bool ours = false;
  store_.Read([&](sqlite3* db) { return ours = HasOurLayout(db); });
  if (!ours && store_.IsWritable()) Debug::LogWarning("play record: the table play_days has another layout; play is not recorded");
  return ours;
}

bool PlayRecord::Add(int day, int seconds, unsigned topics) {
  if (seconds < 0) seconds = 0;
  if (seconds > kSecondsPerDay) seconds = kSecondsPerDay;
  if (!EnsureTable()) return false;
  return store_.InTransaction([&](sqlite3* db) {
    // The order matters: the prune runs last so that max(day) includes the new row. With 20000 as
    // the newest day it deletes up to 19634 and keeps 19635 to 20000, which is 366 days. Seconds
    // are capped, so 80000 plus 10000 is stored as 86400; topics 1 and 4 merge to 5.
    return Step(db, kCreate) &&
           Step(db,
                "INSERT INTO play_days(day, seconds, topics) VALUES(?1, ?2, ?3) ON CONFLICT(day) DO UPDATE SET "
                "seconds = min(seconds + excluded.seconds, ?4), topics = topics | excluded.topics",
                {day, seconds, topics, kSecondsPerDay}) &&
           Step(db, "DELETE FROM play_days WHERE day <= (SELECT max(day) FROM play_days) - ?1", {kDaysKept});
  });
}

std::vector<PlayDay> PlayRecord::Days(int first, int last) const {
  std::vector<PlayDay> days;
  store_.Read([&](sqlite3* db) {
    return HasOurLayout(db) &&
           Step(db, "SELECT day, seconds, topics FROM play_days WHERE day BETWEEN ?1 AND ?2 ORDER BY day", {first, last},
                [&](sqlite3_stmt* row) {
                  days.push_back({sqlite3_column_int(row, 0), sqlite3_column_int(row, 1),
                                  static_cast<unsigned>(sqlite3_column_int64(row, 2))});
                });
  });
  return days;
}

int PlayRecord::Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // The local date read as a date of UTC counts its days from the epoch.
  local.tm_hour = local.tm_min = local.tm_sec = 0;
  // Gives 1 for 2 January 1970 in any time zone, since the local date is counted as if it were
  // UTC.
  return static_cast<int>(timegm(&local) / kSecondsPerDay);
}

int PlayRecord::DayOfMonth(int day) {
  // Widened before multiplying, as the product passes the range of int from day 24856 on. The
  // number already stands for a local date, so it is read back as UTC; a local conversion would
  // shift it again.
  const std::time_t at = static_cast<std::time_t>(day) * kSecondsPerDay;
  std::tm date{};
  gmtime_r(&at, &date);
  return date.tm_mday;
}

}  // namespace pw
