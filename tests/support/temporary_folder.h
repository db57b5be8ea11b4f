#pragma once

#include <filesystem>
#include <span>

namespace cubeburst {

/// A new, empty folder that is removed with everything in it.
class TemporaryFolder {
public:
    TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder();

    const std::filesystem::path path;
};

/// A lock on a folder, as another program may hold one, through a file description of its own: the
/// game's writer finds the folder held, and tries again later.
class HeldFolder {
public:
    explicit HeldFolder(const std::filesystem::path& folder);
    HeldFolder(const HeldFolder&) = delete;
    HeldFolder& operator=(const HeldFolder&) = delete;
    ~HeldFolder();

private:
    int descriptor;
};

/// What a hostile machine may leave in the place of a file that the game reads, and what the game
/// says of it.
struct HostileFile {
    const char* name;
    void (*place)(const std::filesystem::path& file);
    std::filesystem::file_type type; // of what is left there, a link not followed
    const char* why;                 // in the log
};

/// A named pipe, a link to /dev/zero, a socket, and last, a file over the largest save.
std::span<const HostileFile> HostileFiles();

} // namespace cubeburst
