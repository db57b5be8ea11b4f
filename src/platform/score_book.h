#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

struct sqlite3;

namespace cubeburst {

/// The best score of each board on each day, in SQLite. Days count from 1970. A file that is not a
/// database, or no file at all, is set aside and begun afresh.
class ScoreBook {
public:
    explicit ScoreBook(const std::filesystem::path& file);
    ~ScoreBook();
    ScoreBook(const ScoreBook&) = delete;
    ScoreBook& operator=(const ScoreBook&) = delete;

    bool IsOpen() const { return database != nullptr; }
    bool Add(const std::string& board, std::int64_t day, std::int64_t score);
    std::optional<std::int64_t> Best(const std::string& board, std::int64_t firstDay,
                                     std::int64_t lastDay);

private:
    /// Gives SQLite's result code.
    int Open(const std::filesystem::path& file);

    sqlite3* database = nullptr;
};

} // namespace cubeburst
