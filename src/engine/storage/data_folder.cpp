#include "engine/storage/data_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <array>
#include <condition_variable>
#include <cstdlib>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/core/log.h"

namespace cubeburst {
namespace {

[[noreturn]] void ThrowLastError(const std::filesystem::path& path) {
    throw std::system_error(errno, std::generic_category(), path.string());
}

class Descriptor {
public:
    Descriptor(const std::filesystem::path& path, int flags)
        : number(open(path.c_str(), flags | O_CLOEXEC, 0644)) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (number >= 0) close(number);
    }

    const int number;
};

void WriteAndSync(const std::filesystem::path& path, std::string_view bytes) {
    const Descriptor file(path, O_WRONLY | O_CREAT | O_TRUNC);
    if (file.number < 0) ThrowLastError(path);
    while (!bytes.empty()) {
        const ssize_t written = write(file.number, bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR) ThrowLastError(path);
        if (written > 0) bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    if (fsync(file.number) != 0) ThrowLastError(path);
}

/// Writes files in the background. Only the newest contents of each are kept waiting.
class Writer {
public:
    explicit Writer(std::filesystem::path folder)
        : folder(std::move(folder)), thread([this] { Run(); }) {}

    ~Writer() {
        Request([this] { closing = true; });
        thread.join();
    }

    void Write(const std::string& name, std::string bytes, std::string backupName) {
        auto job = std::make_shared<const Job>(Job{std::move(bytes), std::move(backupName)});
        Request([&] { waiting[name] = std::move(job); });
    }

    std::optional<std::string> Waiting(const std::string& name) {
        const std::lock_guard lock(mutex);
        const auto found = waiting.find(name);
        return found == waiting.end() ? std::nullopt : std::optional(found->second->bytes);
    }

    bool WaitForWrites() {
        Request([] {});
        std::unique_lock lock(mutex);
        changed.wait(lock, [this] { return served == requested; });
        return waiting.empty();
    }

    const std::filesystem::path folder;

private:
    static constexpr std::chrono::seconds kRetryDelay{2};

    struct Job {
        std::string bytes;
        std::string backupName;
    };

    template <class Change>
    void Request(Change change) {
        const std::lock_guard lock(mutex);
        change();
        ++requested;
        changed.notify_all();
    }

    void Run() {
        std::unique_lock lock(mutex);
        for (bool last = false; !last;) {
            changed.wait_for(lock, kRetryDelay, [this] { return served != requested; });
            last = closing;
            const int round = requested;
            for (const auto jobs = waiting; const auto& [name, job] : jobs) {
                lock.unlock();
                const bool written = TryWrite(name, *job);
                lock.lock();
                if (written && waiting[name] == job) waiting.erase(name);
            }
            if (waiting.empty()) failureReported = false;
            served = round;
            changed.notify_all();
        }
    }

    bool TryWrite(const std::string& name, const Job& job) {
        try {
            std::filesystem::create_directories(folder);
            ReplaceFile(folder / name, job.bytes,
                        job.backupName.empty() ? "" : folder / job.backupName);
            return true;
        } catch (const std::system_error& error) {
            if (!std::exchange(failureReported, true))
                Log::Error("Could not save {}, and will keep trying: {}", name, error.what());
            return false;
        }
    }

    std::mutex mutex;
    std::condition_variable changed;
    std::map<std::string, std::shared_ptr<const Job>> waiting;
    int requested = 0;
    int served = 0;
    bool closing = false;
    bool failureReported = false; // the thread's own
    std::thread thread;
};

std::optional<Writer> writer;

} // namespace

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    const Descriptor source(file, O_RDONLY);
    if (source.number < 0) return std::nullopt;
    std::string bytes;
    std::array<char, 1 << 14> buffer;
    while (const ssize_t count = read(source.number, buffer.data(), buffer.size())) {
        if (count < 0 && errno != EINTR) return std::nullopt;
        if (count > 0) bytes.append(buffer.data(), static_cast<std::size_t>(count));
    }
    return bytes;
}

void ReplaceFile(const std::filesystem::path& file, std::string_view bytes,
                 const std::filesystem::path& backup) {
    // The lock on the folder keeps a second copy of the game from sharing the temporary file.
    const Descriptor folder(std::filesystem::absolute(file).parent_path(), O_RDONLY | O_DIRECTORY);
    if (folder.number < 0) ThrowLastError(file);
    flock(folder.number, LOCK_EX);

    const std::filesystem::path temporary = file.string() + ".new";
    WriteAndSync(temporary, bytes);
    if (!backup.empty() && std::filesystem::exists(file)) std::filesystem::rename(file, backup);
    std::filesystem::rename(temporary, file);
    fsync(folder.number);
}

std::filesystem::path DataFolder::DefaultPath() {
    const auto variable = [](const char* name) {
        const char* value = std::getenv(name);
        return std::filesystem::path(value ? value : "");
    };
    const std::filesystem::path shared = variable("XDG_DATA_HOME");
    return (shared.is_absolute() ? shared : variable("HOME") / ".local/share") / "cubeburst";
}

void DataFolder::Open(const std::filesystem::path& folder) {
    std::error_code ignored; // the first write reports it
    std::filesystem::create_directories(folder, ignored);
    writer.emplace(folder);
}

void DataFolder::Close() {
    writer.reset();
}

const std::filesystem::path& DataFolder::Path() {
    return writer.value().folder;
}

std::optional<std::string> DataFolder::Read(const std::string& name) {
    if (auto bytes = writer.value().Waiting(name)) return bytes;
    return ReadFile(Path() / name);
}

void DataFolder::Write(const std::string& name, std::string bytes, std::string backupName) {
    writer.value().Write(name, std::move(bytes), std::move(backupName));
}

bool DataFolder::WaitForWrites() {
    return writer.value().WaitForWrites();
}

} // namespace cubeburst
