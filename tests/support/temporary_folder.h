#pragma once

#include <filesystem>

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
/// game's writer waits for it before it replaces a file there.
class HeldFolder {
public:
    explicit HeldFolder(const std::filesystem::path& folder);
    HeldFolder(const HeldFolder&) = delete;
    HeldFolder& operator=(const HeldFolder&) = delete;
    ~HeldFolder();

private:
    int descriptor;
};

} // namespace cubeburst
