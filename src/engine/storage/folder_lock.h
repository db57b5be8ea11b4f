#pragma once

#include <atomic>
#include <filesystem>

namespace cubeburst {

/// The lock on a data folder's `cubeburst.lock`, by which one copy of the game at a time holds the
/// folder. One that has been seen to be held by another copy stays theirs for the whole run, as
/// they may have saved since, and this copy's progress would undo that.
class FolderLock {
public:
    /// Tries to take the lock at once; what keeps it from being taken is told by the next `Hold`.
    explicit FolderLock(std::filesystem::path file);
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

    /// Takes the lock unless another copy has it; false then. Throws std::system_error when the
    /// lock file cannot even be opened, which tells why the folder cannot be written.
    bool Hold();
    /// False once another copy of the game has been seen to hold it.
    bool IsOurs() const { return state != State::Taken; }
    /// Whether the lock file could be opened and locked, or was seen to be held, so far.
    bool IsKnown() const { return state != State::Unknown; }

private:
    enum class State { Unknown, Ours, Taken };

    const std::filesystem::path file;
    std::atomic<State> state =
        State::Unknown;  // asked by the game's thread, changed by the writer's
    int descriptor = -1; // while ours
};

} // namespace cubeburst
