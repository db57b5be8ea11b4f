/*
 * Keeps the highest score per board and day in one SQLite table. The constructor moves aside what
 * is not a file, opens the database and creates the table. Add and Best then each prepare, bind
 * and step a single statement, which is finalised when it leaves scope.
 */
#include "platform/score_book.h"

#include <memory>
#include <utility>

#include <sqlite3.h>

#include "engine/core/log.h"
#include "engine/storage/data_folder.h"

namespace cubeburst {
namespace {

// With a write-ahead log a commit does not wait for the disk, so a report costs no frame.
constexpr const char* kSchema = R"(
    PRAGMA journal_mode = WAL;
    PRAGMA synchronous = NORMAL;
    CREATE TABLE IF NOT EXISTS scores (
        board TEXT NOT NULL, day INTEGER NOT NULL, score INTEGER NOT NULL, PRIMARY KEY (board, day)))";
// Board and day form the key, so a second report updates the row: 500 after 800 leaves 800, and
// 900 replaces it. A lower score still counts as success for Add.
constexpr const char* kAdd = R"(
    INSERT INTO scores VALUES (?, ?, ?)
    ON CONFLICT (board, day) DO UPDATE SET score = max(score, excluded.score))";
// BETWEEN includes both ends, so equal days ask for a single day, and a first day after the last
// matches no row.
constexpr const char* kBest = R"(
    SELECT score FROM scores WHERE board = ? AND day BETWEEN ? AND ? ORDER BY score DESC LIMIT 1)";

using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

/// `board` must outlive the statement.
Statement Prepare(sqlite3* database, const char* sql, const std::string& board, std::int64_t second,
                  std::int64_t third) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(database, sql, -1, &statement, nullptr) == SQLITE_OK) {
        // The null destructor means SQLITE_STATIC: SQLite keeps a pointer to the caller's
        // characters instead of copying them.
        sqlite3_bind_text(statement, 1, board.data(), static_cast<int>(board.size()), nullptr);
        sqlite3_bind_int64(statement, 2, second);
        sqlite3_bind_int64(statement, 3, third);
    }
    // When preparing fails the statement stays null, which Add reports as false and Best as no
    // value.
    return {statement, sqlite3_finalize};
}

} // namespace

ScoreBook::ScoreBook(const std::filesystem::path& file) {
    // SQLite would open a pipe or a device too, and fail on it at every launch.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        // The suffixes name the log and the shared-memory index that SQLite keeps beside a
        // database in WAL mode.
        const std::filesystem::path part = file.string() + suffix;
        if (const FoundFile found = LookAtSave(part); found.state == FileState::NotAFile)
            SetAside(part, found.why);
    }
    const int result = Open(file);
    // Only damage leads to a fresh start. After other errors the file stays where it is and the
    // book stays closed.
    if ((result == SQLITE_NOTADB || result == SQLITE_CORRUPT) && SetAside(file, "is damaged"))
        Open(file);
}

ScoreBook::~ScoreBook() {
    sqlite3_close(database);
}

int ScoreBook::Open(const std::filesystem::path& file) {
    int result = sqlite3_open(file.c_str(), &database);
    // SQLite reads the file lazily, so a file that is not a database often passes sqlite3_open and
    // is first noticed here.
    if (result == SQLITE_OK) result = sqlite3_exec(database, kSchema, nullptr, nullptr, nullptr);
    if (result != SQLITE_OK) {
        Log::Warning("Cannot open {}: {}", file.string(), sqlite3_errstr(result));
        // A failed sqlite3_open usually still hands out a handle that must be closed. Nulling the
        // member makes IsOpen false.
        sqlite3_close(std::exchange(database, nullptr));
    }
    return result;
}

bool ScoreBook::Add(const std::string& board, std::int64_t day, std::int64_t score) {
    const Statement add = Prepare(database, kAdd, board, day, score);
    return add && sqlite3_step(add.get()) == SQLITE_DONE;
}

std::optional<std::int64_t> ScoreBook::Best(const std::string& board, std::int64_t firstDay,
                                            std::int64_t lastDay) {
    const Statement best = Prepare(database, kBest, board, firstDay, lastDay);
    if (!best || sqlite3_step(best.get()) != SQLITE_ROW) return std::nullopt;
    return sqlite3_column_int64(best.get(), 0);
}

} // namespace cubeburst
