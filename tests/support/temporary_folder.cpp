#include "support/temporary_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>

namespace cubeburst {
namespace {

std::filesystem::path MakeFolder() {
    std::string name = std::filesystem::temp_directory_path() / "cubeburst-XXXXXX";
    if (!mkdtemp(name.data())) throw std::system_error(errno, std::generic_category(), name);
    return name;
}

} // namespace

TemporaryFolder::TemporaryFolder() : path(MakeFolder()) {}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

HeldFolder::HeldFolder(const std::filesystem::path& folder)
    : descriptor(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (descriptor >= 0 && flock(descriptor, LOCK_EX) == 0) return;
    const std::system_error error(errno, std::generic_category(), folder.string());
    if (descriptor >= 0) close(descriptor);
    throw error;
}

HeldFolder::~HeldFolder() {
    close(descriptor);
}

} // namespace cubeburst
