#include "engine/storage/data_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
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

/// Makes a call of ReplaceFile's, unless a test fails it first. Answers as the call does, with
/// errno set when it fails.
template <class Call>
auto Faultable(std::string_view name, Call call) {
    if (replaceFault) {
        if (const int error = replaceFault(name)) {
            errno = error;
            return decltype(call())(-1);
        }
    }
    return call();
}

int Open(const std::filesystem::path& path, int flags) {
    return open(path.c_str(), flags | O_CLOEXEC, 0644);
}

class Descriptor {
public:
    explicit Descriptor(int number) : number(number) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (number >= 0) close(number);
    }

    /// False when the system reports a failure in closing, as a file system may of a late write.
    bool Close() {
        const int result = Faultable("close", [this] { return close(number); });
        number = -1; // closed even when that failed
        return result == 0 || errno == EINTR;
    }

    int number;
};

void WriteAndSync(const std::filesystem::path& path, std::string_view bytes) {
    Descriptor file(Faultable("open", [&] { return Open(path, O_WRONLY | O_CREAT | O_TRUNC); }));
    if (file.number < 0) ThrowLastError(path);
    while (!bytes.empty()) {
        const ssize_t written =
            Faultable("write", [&] { return write(file.number, bytes.data(), bytes.size()); });
        if (written < 0 && errno != EINTR) ThrowLastError(path);
        if (written > 0) bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    if (Faultable("sync", [&] { return fsync(file.number); }) != 0) ThrowLastError(path);
    if (!file.Close()) ThrowLastError(path);
}

void Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (Faultable("rename", [&] { return rename(from.c_str(), to.c_str()); }) != 0)
        ThrowLastError(to);
}

SaveProblem ProblemOf(int error) {
    switch (error) {
    case ENOSPC:
    case EDQUOT: return SaveProblem::Full;
    case EROFS:
    case EACCES:
    case EPERM: return SaveProblem::ReadOnly;
    default: return SaveProblem::Failed;
    }
}

void Stepped(std::string_view step) {
    if (afterReplaceStep) afterReplaceStep(step);
}

/// Puts a copy of the file at `copy` in one rename, leaving the file where it is: a second name for
/// it, or where the file system has none, its bytes.
void KeepCopy(const std::filesystem::path& file, const std::filesystem::path& copy) {
    const std::filesystem::path temporary = copy.string() + ".new";
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    if (Faultable("link", [&] { return link(file.c_str(), temporary.c_str()); }) != 0) {
        const std::optional<std::string> bytes = ReadFile(file);
        if (!bytes) ThrowLastError(file);
        WriteAndSync(temporary, *bytes);
    }
    Rename(temporary, copy);
}

/// Writes files in the background. Only the newest contents of each are kept waiting.
class Writer {
public:
    explicit Writer(std::filesystem::path folder) : folder(std::move(folder)) {
        std::error_code ignored; // the first write reports it
        std::filesystem::create_directories(this->folder, ignored);
        TryToHold();
        thread = std::thread([this] { Run(); });
    }

    ~Writer() {
        Request([this] { closing = true; });
        thread.join();
        if (lock >= 0) close(lock);
    }

    void Write(const std::string& name, std::function<std::string()> make, std::string backupName) {
        auto job = std::make_shared<const Job>(Job{std::move(make), std::move(backupName)});
        Request([&] {
            std::shared_ptr<const Job>& slot = waiting[name];
            if (slot) released.push_back(std::move(slot)); // it may hold the bytes of a big file
            slot = std::move(job);
        });
    }

    void LetGo(std::shared_ptr<const void> large) {
        Request([&] { released.push_back(std::move(large)); });
    }

    std::optional<std::string> Waiting(const std::string& name) {
        std::shared_ptr<const Job> job;
        {
            const std::lock_guard lock(mutex);
            const auto found = waiting.find(name);
            if (found == waiting.end()) return std::nullopt;
            job = found->second;
        }
        return job->make();
    }

    bool WaitForWrites() {
        Request([] {});
        std::unique_lock lock(mutex);
        changed.wait(lock, [this] { return served == requested; });
        return waiting.empty();
    }

    SaveProblem Problem(const std::string& name) {
        const std::lock_guard lock(mutex);
        const auto found = problems.find(name);
        return found == problems.end() ? SaveProblem::None : found->second;
    }

    bool IsOurs() const { return held != Hold::Taken; }

    const std::filesystem::path folder;

private:
    static constexpr std::chrono::seconds kRetryDelay{2};

    struct Job {
        std::function<std::string()> make;
        std::string backupName;
    };

    /// Whether this copy of the game holds the folder. Unknown while the lock file cannot even be
    /// made, as in a folder that may not be written; nothing is written then either.
    enum class Hold { Unknown, Ours, Taken };

    /// Takes the lock, unless another copy has it. One that has been seen to have it may have saved
    /// since, and this copy's progress would undo that: the folder stays theirs for the whole run.
    bool TryToHold() {
        if (held != Hold::Unknown) return held == Hold::Ours;
        const std::filesystem::path file = folder / DataFolder::kLockFile;
        int descriptor = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (descriptor < 0) {
            const int whyNot = errno; // which tells why nothing can be written
            descriptor = open(file.c_str(), O_RDONLY | O_CLOEXEC);
            if (descriptor < 0) {
                errno = whyNot;
                return false;
            }
        }
        if (flock(descriptor, LOCK_EX | LOCK_NB) == 0) {
            lock = descriptor;
            held = Hold::Ours;
            return true;
        }
        if (errno == EWOULDBLOCK) held = Hold::Taken;
        close(descriptor);
        return false;
    }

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
            if (!released.empty()) {
                auto freed = std::exchange(released, {});
                lock.unlock();
                freed.clear();
                lock.lock();
            }
            for (const auto jobs = waiting; const auto& [name, job] : jobs) {
                lock.unlock();
                const auto bytes = std::make_shared<const std::string>(job->make());
                const auto made =
                    std::make_shared<const Job>(Job{[bytes] { return *bytes; }, job->backupName});
                lock.lock();
                if (waiting[name] == job) waiting[name] = made; // made once, however often tried
                lock.unlock();
                const SaveProblem problem = TryWrite(name, *bytes, job->backupName);
                lock.lock();
                problems[name] = problem;
                if (problem == SaveProblem::None && waiting[name] == made) waiting.erase(name);
            }
            if (waiting.empty() && std::exchange(failureReported, false))
                Log::Info("Saving works again");
            served = round;
            changed.notify_all();
        }
    }

    SaveProblem TryWrite(const std::string& name, const std::string& bytes,
                         const std::string& backupName) {
        try {
            if (held == Hold::Unknown) std::filesystem::create_directories(folder);
            if (!TryToHold()) {
                if (held == Hold::Taken)
                    return Report(name, SaveProblem::InUse,
                                  "another copy of the game has the folder");
                ThrowLastError(folder / DataFolder::kLockFile);
            }
            ReplaceFile(folder / name, bytes, backupName.empty() ? "" : folder / backupName);
            return SaveProblem::None;
        } catch (const std::system_error& error) {
            return Report(name, ProblemOf(error.code().value()), error.what());
        }
    }

    SaveProblem Report(const std::string& name, SaveProblem problem, std::string_view why) {
        // A second copy of the game is no fault: the player has been told on screen.
        if (std::exchange(failureReported, true)) return problem;
        if (problem == SaveProblem::InUse) {
            Log::Warning("Saving nothing, as {}", why);
        } else {
            Log::Error("Could not save {}, and will keep trying: {}", name, why);
        }
        return problem;
    }

    std::mutex mutex;
    std::condition_variable changed;
    std::map<std::string, std::shared_ptr<const Job>> waiting;
    std::map<std::string, SaveProblem> problems;
    std::vector<std::shared_ptr<const void>> released;
    int requested = 0;
    int served = 0;
    bool closing = false;
    bool failureReported = false; // the thread's own
    std::atomic<Hold> held = Hold::Unknown;
    int lock = -1;
    std::thread thread;
};

std::optional<Writer> writer;

} // namespace

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    const Descriptor source(Open(file, O_RDONLY));
    if (source.number < 0) return std::nullopt;
    std::string bytes;
    std::array<char, 1 << 14> buffer;
    while (const ssize_t count = read(source.number, buffer.data(), buffer.size())) {
        if (count < 0 && errno != EINTR) return std::nullopt;
        if (count > 0) bytes.append(buffer.data(), static_cast<std::size_t>(count));
    }
    return bytes;
}

void ReplaceFile(const std::filesystem::path& given, std::string_view bytes,
                 const std::filesystem::path& backup) {
    const std::filesystem::path file =
        std::filesystem::weakly_canonical(std::filesystem::absolute(given));
    // The lock on the folder keeps a second program from sharing the temporary file.
    const Descriptor folder(Open(file.parent_path(), O_RDONLY | O_DIRECTORY));
    if (folder.number < 0) ThrowLastError(file);
    while (Faultable("lock folder", [&] { return flock(folder.number, LOCK_EX); }) != 0) {
        if (errno != EINTR) ThrowLastError(file.parent_path());
    }

    const std::filesystem::path temporary = file.string() + ".new";
    WriteAndSync(temporary, bytes);
    Stepped("written");
    if (!backup.empty() && std::filesystem::exists(file)) {
        KeepCopy(file, backup);
        Stepped("kept");
    }
    Rename(temporary, file);
    // Until the folder is synced, the rename may be lost with the power, and the file with it.
    if (Faultable("sync folder", [&] { return fsync(folder.number); }) != 0)
        ThrowLastError(file.parent_path());
    Stepped("replaced");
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
    writer.reset(); // which lets go of the folder first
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

bool DataFolder::IsOurs() {
    return writer.value().IsOurs();
}

void DataFolder::Write(const std::string& name, std::string bytes, std::string backupName) {
    Write(
        name, [bytes = std::move(bytes)] { return bytes; }, std::move(backupName));
}

void DataFolder::Write(const std::string& name, std::function<std::string()> make,
                       std::string backupName) {
    writer.value().Write(name, std::move(make), std::move(backupName));
}

void DataFolder::LetGo(std::shared_ptr<const void> large) {
    if (writer) writer->LetGo(std::move(large)); // else it goes here, with no frame to spoil
}

bool DataFolder::WaitForWrites() {
    return writer.value().WaitForWrites();
}

SaveProblem DataFolder::Problem(const std::string& name) {
    return writer ? writer->Problem(name) : SaveProblem::None;
}

} // namespace cubeburst
