/*
 * Holds a folder through an exclusive flock on one file, taken without waiting and kept until the
 * destructor closes its descriptor.
 */
#include "engine/storage/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace cubeburst {

FolderLock::FolderLock(std::filesystem::path file) : file(std::move(file)) {
    try {
        Hold();
    } catch (const std::system_error&) { // the first write reports it
    }
}

FolderLock::~FolderLock() {
    if (descriptor >= 0) close(descriptor);
}

bool FolderLock::Hold() {
    // Ours and Taken are final; a throw below leaves Unknown, so the next call tries again.
    if (state != State::Unknown) return state == State::Ours;
    int opened = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (opened < 0) {
        const int whyNot = errno; // which tells why nothing can be written
        // flock needs no write access, so a lock file that may only be read can still be locked.
        opened = open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (opened < 0) throw std::system_error(whyNot, std::generic_category(), file.string());
    }
    if (flock(opened, LOCK_EX | LOCK_NB) == 0) {
        descriptor = opened;
        state = State::Ours;
        return true;
    }
    // Saved first, as close may overwrite errno.
    const int error = errno;
    close(opened);
    if (error != EWOULDBLOCK)
        throw std::system_error(error, std::generic_category(), file.string());
    state = State::Taken;
    return false;
}

} // namespace cubeburst
