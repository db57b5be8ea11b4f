/*
 * Provides throwaway folders, a lock on a folder, and a table of file kinds that a reader of saves
 * may meet in place of a regular save. Each table entry pairs a description with a function that
 * places such a file at a given path, its type and a phrase about it. System calls that fail while
 * placing or locking throw with the path in the message.
 */
#include "support/temporary_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/storage/data_folder.h"

namespace cubeburst {
namespace {

void ThrowUnless(bool done, const std::filesystem::path& file) {
    if (!done) throw std::system_error(errno, std::generic_category(), file.string());
}

void PlacePipe(const std::filesystem::path& file) {
    ThrowUnless(mkfifo(file.c_str(), 0644) == 0, file);
}

void PlaceLinkToZeros(const std::filesystem::path& file) {
    std::filesystem::create_symlink("/dev/zero", file);
}

void PlaceSocket(const std::filesystem::path& file) {
    sockaddr_un address{.sun_family = AF_UNIX, .sun_path = {}};
    // A path exactly as long as the array is refused too, since it would leave no room for the
    // closing zero.
    ThrowUnless(file.string().size() < sizeof address.sun_path, file);
    file.string().copy(address.sun_path, sizeof address.sun_path - 1);
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool bound = socket >= 0 && bind(socket, reinterpret_cast<const sockaddr*>(&address),
                                           sizeof address) == 0;
    if (socket >= 0) close(socket); // which leaves the socket's name in the folder
    ThrowUnless(bound, file);
}

/// A store that would be good, but for the bytes past the largest save, which take no disk.
void PlaceOversizedFile(const std::filesystem::path& file) {
    std::ofstream(file) << R"({"cubes": 9})";
    std::filesystem::resize_file(file, kLargestSave + 1);
}

std::filesystem::path MakeFolder() {
    std::string name = std::filesystem::temp_directory_path() / "cubeburst-XXXXXX";
    // mkdtemp replaces the six X in place, so `name` holds the real path afterwards.
    if (!mkdtemp(name.data())) throw std::system_error(errno, std::generic_category(), name);
    return name;
}

} // namespace

TemporaryFolder::TemporaryFolder() : path(MakeFolder()) {}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    // The overload with an error code reports failure without a filesystem exception, which must
    // not leave a destructor.
    std::filesystem::remove_all(path, ignored);
}

HeldFolder::HeldFolder(const std::filesystem::path& folder)
    : descriptor(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    // Waits as long as another open descriptor holds a lock on the folder.
    if (descriptor >= 0 && flock(descriptor, LOCK_EX) == 0) return;
    // Built before the close, which could change errno.
    const std::system_error error(errno, std::generic_category(), folder.string());
    if (descriptor >= 0) close(descriptor);
    throw error;
}

HeldFolder::~HeldFolder() {
    // Closing the descriptor also gives up the lock.
    close(descriptor);
}

std::span<const HostileFile> HostileFiles() {
    using Type = std::filesystem::file_type;
    // Static, because the returned span only points at the array.
    static const HostileFile files[] = {
        {"a named pipe", PlacePipe, Type::fifo, "is a named pipe"},
        {"a link to /dev/zero", PlaceLinkToZeros, Type::symlink, "is a device"},
        {"a socket", PlaceSocket, Type::socket, "is a socket"},
        {"a file over the largest save", PlaceOversizedFile, Type::regular, "is over 256 MB"},
    };
    return files;
}

} // namespace cubeburst
