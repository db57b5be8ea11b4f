#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cubeburst {

/// The whole file, or nothing when it cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& file);

/// What is found under a file's name, once links are followed.
enum class FileState {
    Missing,
    Regular,
    NotAFile,   // a folder, a named pipe, a device, a socket, or links that lead round in a loop
    TooLarge,   // over kLargestSave
    Unreadable, // there, but the system would not open or read it
};

/// A file looked at, or read.
struct FoundFile {
    FileState state = FileState::Missing;
    std::string bytes; // of a regular file that was read
    std::string why;   // what keeps it from being read, otherwise: "is a named pipe"
};

/// The largest file of the data folder that is read: far above any save, and far below what would
/// take the machine's memory.
inline constexpr std::uintmax_t kLargestSave = std::uintmax_t{256} << 20;

/// Looks at a file of the data folder, without opening it.
FoundFile LookAtSave(const std::filesystem::path& file);
/// Reads a file of the data folder whole, when it is a regular file of at most `kLargestSave`
/// bytes. It is looked at before it is opened, then opened without blocking and looked at again, so
/// that a named pipe, a device or a socket in its place neither holds the game up nor fills its
/// memory.
FoundFile ReadSave(const std::filesystem::path& file);
/// Renames a file that cannot be used, or the link that stands in its place, to the first free
/// `NAME.damaged-N` beside it, where nothing reads it again and the player may still look, and logs
/// why. False when it could not be renamed; that is logged once in a run.
bool SetAside(const std::filesystem::path& file, std::string_view why);

/// Replaces a file by write, sync and one rename, so that it is always whole. A symbolic link is
/// followed, and its target replaced, unless it leads to what is not a file, such as a device: the
/// link is replaced then. With a `backup` path the replaced file is kept there as well. Blocks, and
/// throws std::system_error when any call on the way fails, the syncs included: the file is not
/// known to be saved then. Another program's lock on the folder is such a failure, with
/// EWOULDBLOCK, rather than a wait.
void ReplaceFile(const std::filesystem::path& file, std::string_view bytes,
                 const std::filesystem::path& backup = {});

/// Called between the steps of ReplaceFile with the step just done, so that a test can stop the
/// program where a crash could.
inline std::function<void(std::string_view step)> afterReplaceStep;
/// Asked before each call that ReplaceFile makes of the system ("open", "write", "sync", "close",
/// "lock folder", "link", "rename", "sync folder"), so that a test can fail it as a failing disk
/// would: an answer other than 0 is the error that the call fails with.
inline std::function<int(std::string_view call)> replaceFault;

/// Why a file of the data folder is not being saved.
enum class SaveProblem {
    None,
    Full,     // the disk, or the player's share of it
    ReadOnly, // the folder may not be written
    InUse,    // another copy of the game holds the folder
    Hung,     // a write has not ended for seconds, or another program has locked the folder
    Failed,   // any other reason
};

/// The folder that holds saves, caches and the log. Writes happen on a thread of their own, so they
/// cost no frame; one that fails is logged once and tried again until it works, as is one that
/// finds the folder locked by another program. One that hangs, on a disk that does not answer, is
/// waited for only as long as `kLongestWrite` when the folder is closed, and is left to the end of
/// the program. It holds the folder until then, as it may still land: this program too finds the
/// folder held if it opens it again meanwhile.
///
/// Its functions are for the game's thread, which opens and closes the folder.
///
/// One copy of the game at a time holds the folder, through a lock on `cubeburst.lock`. Another
/// copy that finds it held reads what is there but writes nothing for the rest of its run, since
/// whatever it saved would undo the progress made in the first.
class DataFolder {
public:
    static constexpr const char* kLockFile = "cubeburst.lock";
    /// A write that goes on for longer hangs.
    static constexpr std::chrono::seconds kLongestWrite{3};

    /// `$XDG_DATA_HOME/cubeburst`.
    static std::filesystem::path DefaultPath();

    static void Open(const std::filesystem::path& folder);
    /// Gives every waiting write one more try, unless one hangs.
    static void Close();
    static const std::filesystem::path& Path();
    /// False when another copy of the game holds the folder.
    static bool IsOurs();

    /// Sees earlier writes, even those that have not reached the disk. A file that is there but
    /// cannot be read as a save (see ReadSave) is set aside, and reads as missing.
    static std::optional<std::string> Read(const std::string& name);
    /// With a `backupName` the replaced file is kept under that name.
    static void Write(const std::string& name, std::string bytes, std::string backupName = {});
    /// The same, with the bytes made on the writing thread when their turn comes.
    static void Write(const std::string& name, std::function<std::string()> make,
                      std::string backupName = {});
    /// Hands over what may be large, to be freed on the writing thread rather than in a frame.
    static void LetGo(std::shared_ptr<const void> large);
    /// Blocks until every write has been tried; false when one of them failed.
    static bool WaitForWrites();
    /// The same, but stops waiting once a write hangs, which it may do for ever; false then too.
    static bool FinishWrites();
    /// The files whose newest contents are not written yet, by name.
    static std::vector<std::string> Unwritten();
    /// What kept the last try of this file from working, or the write that hangs before it.
    static SaveProblem Problem(const std::string& name);
};

} // namespace cubeburst
