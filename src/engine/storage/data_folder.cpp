#include "engine/storage/data_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <limits>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <utility>

#include "engine/core/log.h"
#include "engine/storage/folder_lock.h"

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

/// Reads the rest of an open file, though no more than one byte past `most`. False when a read
/// fails, with errno set.
bool ReadRest(int descriptor, std::string& bytes, std::uintmax_t most) {
    std::array<char, 1 << 14> buffer;
    while (bytes.size() <= most) {
        const std::size_t wanted = std::min<std::uintmax_t>(buffer.size(), most + 1 - bytes.size());
        const ssize_t count = read(descriptor, buffer.data(), wanted);
        if (count == 0) break;
        if (count < 0 && errno != EINTR) return false;
        if (count > 0) bytes.append(buffer.data(), static_cast<std::size_t>(count));
    }
    return true;
}

/// What a failed look at a file, or a failed opening of it, tells of it.
FoundFile Unopened(int error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR: return {};
    case ELOOP: return {FileState::NotAFile, {}, "is a loop of links"};
    case ENXIO: return {FileState::NotAFile, {}, "is not a file"}; // a socket, say
    default:
        return {
            FileState::Unreadable, {}, "cannot be read: " + std::generic_category().message(error)};
    }
}

FoundFile TooLarge() {
    return {FileState::TooLarge, {}, fmt::format("is over {} MB", kLargestSave >> 20)};
}

/// Whether `status` is that of a file that can be read as a save, at most `most` bytes long; when
/// it is not, `found` says why.
bool IsSave(const struct stat& status, std::uintmax_t most, FoundFile& found) {
    const mode_t mode = status.st_mode;
    if (S_ISREG(mode)) {
        if (static_cast<std::uintmax_t>(status.st_size) <= most) return true;
        found = TooLarge();
        return false;
    }
    const char* kind = S_ISDIR(mode)                    ? "a folder"
                       : S_ISFIFO(mode)                 ? "a named pipe"
                       : S_ISSOCK(mode)                 ? "a socket"
                       : S_ISCHR(mode) || S_ISBLK(mode) ? "a device"
                                                        : "not a file";
    found = {FileState::NotAFile, {}, fmt::format("is {}", kind)};
    return false;
}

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
        const FoundFile kept = ReadSave(file);
        if (kept.state != FileState::Regular)
            throw std::system_error(make_error_code(std::errc::io_error),
                                    file.string() + " " + kept.why);
        WriteAndSync(temporary, kept.bytes);
    }
    Rename(temporary, copy);
}

/// Frees what the game lets go of on a thread of its own, so that neither a frame nor a write that
/// hangs holds on to it.
class Releaser {
public:
    Releaser() : thread([this] { Run(); }) {}
    Releaser(const Releaser&) = delete;
    Releaser& operator=(const Releaser&) = delete;

    ~Releaser() {
        {
            const std::lock_guard lock(mutex);
            stopping = true;
        }
        added.notify_one();
        thread.join();
    }

    void Add(std::shared_ptr<const void> large) {
        {
            const std::lock_guard lock(mutex);
            pile.push_back(std::move(large));
        }
        added.notify_one();
    }

private:
    void Run() {
        std::unique_lock lock(mutex);
        while (!stopping || !pile.empty()) {
            added.wait(lock, [this] { return stopping || !pile.empty(); });
            auto freed = std::exchange(pile, {});
            lock.unlock();
            freed.clear();
            lock.lock();
        }
    }

    std::mutex mutex;
    std::condition_variable added;
    std::vector<std::shared_ptr<const void>> pile;
    bool stopping = false;
    std::thread thread;
};

/// What kept each file from being written as of its last try, and what the log says of it: one
/// line when saving stops working, and one when it works again.
class SaveReports {
public:
    SaveProblem Of(const std::string& name) const {
        const std::lock_guard lock(mutex);
        const auto found = problems.find(name);
        return found == problems.end() ? SaveProblem::None : found->second;
    }

    void Succeeded(const std::string& name) {
        const std::lock_guard lock(mutex);
        problems[name] = SaveProblem::None;
    }

    void Failed(const std::string& name, SaveProblem problem, std::string_view why) {
        {
            const std::lock_guard lock(mutex);
            problems[name] = problem;
        }
        if (std::exchange(told, true)) return;
        // A second copy of the game is no fault: the player has been told on screen.
        if (problem == SaveProblem::InUse) {
            Log::Warning("Saving nothing, as {}", why);
        } else {
            Log::Error("Could not save {}, and will keep trying: {}", name, why);
        }
    }

    void Failed(const std::string& name, const std::system_error& error) {
        Failed(name, Classify(error.code().value()), error.what());
    }

    /// Once every waiting file has been written.
    void AllWritten() {
        if (std::exchange(told, false)) Log::Info("Saving works again");
    }

private:
    static SaveProblem Classify(int error) {
        switch (error) {
        case EWOULDBLOCK: return SaveProblem::Hung; // the folder's lock, which is tried again
        case ENOSPC:
        case EDQUOT: return SaveProblem::Full;
        case EROFS:
        case EACCES:
        case EPERM: return SaveProblem::ReadOnly;
        default: return SaveProblem::Failed;
        }
    }

    mutable std::mutex mutex;
    std::map<std::string, SaveProblem> problems;
    bool told = false; // the writing thread's own
};

/// Writes files on a thread of its own, by their newest contents. It is owned by its thread as
/// well, so that one left to a write that hangs ends by itself, if ever, holding the folder until
/// then.
class Writer {
public:
    static std::shared_ptr<Writer> Start(std::filesystem::path folder) {
        auto writer = std::make_shared<Writer>(std::move(folder));
        writer->thread = std::thread([writer] { writer->Run(); });
        return writer;
    }

    explicit Writer(std::filesystem::path folder)
        : folder(CreatedFolder(std::move(folder))), lock(this->folder / DataFolder::kLockFile) {}

    void Write(const std::string& name, std::function<std::string()> make, std::string backupName,
               Releaser& releaser) {
        auto job = std::make_shared<const Job>(Job{std::move(make), std::move(backupName)});
        std::shared_ptr<const Job> replaced;
        Request([&] { replaced = std::exchange(waiting[name], std::move(job)); });
        if (replaced) releaser.Add(std::move(replaced)); // it may hold the bytes of a big file
    }

    std::optional<std::string> Waiting(const std::string& name) {
        std::shared_ptr<const Job> job;
        {
            const std::lock_guard hold(mutex);
            const auto found = waiting.find(name);
            if (found == waiting.end()) return std::nullopt;
            job = found->second;
        }
        return job->make();
    }

    std::vector<std::string> Unwritten() {
        const std::lock_guard hold(mutex);
        std::vector<std::string> names;
        for (const auto& [name, job] : waiting) names.push_back(name);
        return names;
    }

    /// Unless `evenIfHung`, stops waiting once a write hangs.
    bool WaitForWrites(bool evenIfHung) {
        const int round = Request([] {});
        std::unique_lock hold(mutex);
        const auto tried = [&] { return served >= round; };
        if (evenIfHung) {
            changed.wait(hold, tried);
        } else if (!WaitUnlessHung(hold, tried)) {
            return false;
        }
        return waiting.empty();
    }

    /// Gives every waiting write one more try, and lets go of a write that hangs.
    void Close() {
        Request([this] { closing = true; });
        std::unique_lock hold(mutex);
        const bool ended = WaitUnlessHung(hold, [this] { return finished; });
        if (!ended) {
            abandoned = true;
            for (const auto& [name, job] : waiting)
                Log::Error("Could not save {}, as a write had not ended after {} s", name,
                           DataFolder::kLongestWrite.count());
        }
        hold.unlock();
        ended ? thread.join() : thread.detach();
    }

    SaveProblem Problem(const std::string& name) {
        {
            const std::lock_guard hold(mutex);
            if (waiting.contains(name) && IsHung()) return SaveProblem::Hung;
        }
        return reports.Of(name);
    }

    bool IsOurs() const { return lock.IsOurs(); }

    const std::filesystem::path folder;

private:
    static constexpr std::chrono::seconds kRetryDelay{2};

    struct Job {
        std::function<std::string()> make;
        std::string backupName;
    };

    static std::filesystem::path CreatedFolder(std::filesystem::path folder) {
        std::error_code ignored; // the first write reports it
        std::filesystem::create_directories(folder, ignored);
        return folder;
    }

    /// Changes what the thread is asked to do, and answers the number of the request.
    template <class Change>
    int Request(Change change) {
        const std::lock_guard hold(mutex);
        change();
        changed.notify_all();
        return ++requested;
    }

    /// With `mutex` held.
    bool IsHung() const {
        return tryingSince &&
               std::chrono::steady_clock::now() - *tryingSince >= DataFolder::kLongestWrite;
    }

    /// Waits until `done`, unless the write under way hangs first; false then.
    template <class Done>
    bool WaitUnlessHung(std::unique_lock<std::mutex>& hold, Done done) {
        while (!done()) {
            if (IsHung()) return false;
            if (tryingSince) {
                changed.wait_until(hold, *tryingSince + DataFolder::kLongestWrite);
            } else {
                changed.wait(hold);
            }
        }
        return true;
    }

    void Run() {
        std::unique_lock hold(mutex);
        for (bool last = false; !last;) {
            changed.wait_for(hold, kRetryDelay, [this] { return served != requested; });
            last = closing;
            const int round = requested;
            for (const auto jobs = waiting; const auto& [name, job] : jobs) {
                hold.unlock();
                const auto bytes = std::make_shared<const std::string>(job->make());
                const auto made =
                    std::make_shared<const Job>(Job{[bytes] { return *bytes; }, job->backupName});
                hold.lock();
                if (waiting[name] == job) waiting[name] = made; // made once, however often tried
                tryingSince = std::chrono::steady_clock::now();
                changed.notify_all();
                hold.unlock();
                const bool written = TryWrite(name, *bytes, job->backupName);
                hold.lock();
                tryingSince.reset();
                if (abandoned) return; // told of already, and the folder may be someone else's
                if (written && waiting[name] == made) waiting.erase(name);
            }
            if (waiting.empty()) reports.AllWritten();
            served = round;
            changed.notify_all();
        }
        finished = true;
        changed.notify_all();
    }

    bool TryWrite(const std::string& name, const std::string& bytes,
                  const std::string& backupName) {
        try {
            if (!lock.IsKnown()) std::filesystem::create_directories(folder);
            if (!lock.Hold()) {
                if (!abandoned)
                    reports.Failed(name, SaveProblem::InUse,
                                   "another copy of the game has the folder");
                return false;
            }
            ReplaceFile(folder / name, bytes, backupName.empty() ? "" : folder / backupName);
            reports.Succeeded(name);
            return true;
        } catch (const std::system_error& error) {
            if (!abandoned) reports.Failed(name, error);
            return false;
        }
    }

    FolderLock lock;
    SaveReports reports;

    std::mutex mutex;
    std::condition_variable changed;
    std::map<std::string, std::shared_ptr<const Job>> waiting;
    std::optional<std::chrono::steady_clock::time_point> tryingSince; // of the write under way
    int requested = 0;
    int served = 0;
    bool closing = false;
    bool finished = false;
    std::atomic<bool> abandoned = false;
    std::thread thread;
};

std::shared_ptr<Writer> writer;
std::optional<Releaser> releaser;

Writer& Opened() {
    if (!writer) throw std::logic_error("no data folder is open");
    return *writer;
}

} // namespace

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    const Descriptor source(Open(file, O_RDONLY));
    if (source.number < 0) return std::nullopt;
    std::string bytes;
    if (!ReadRest(source.number, bytes, bytes.max_size() - 1)) return std::nullopt;
    return bytes;
}

FoundFile LookAtSave(const std::filesystem::path& file) {
    struct stat status {};
    if (stat(file.c_str(), &status) != 0) return Unopened(errno);
    FoundFile found{FileState::Regular};
    IsSave(status, std::numeric_limits<std::uintmax_t>::max(), found);
    return found;
}

FoundFile ReadSave(const std::filesystem::path& file) {
    // Looked at before it is opened, so that no device is opened, which may act on that.
    FoundFile found = LookAtSave(file);
    if (found.state != FileState::Regular) return found;
    const Descriptor source(open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    // And again once it is open, as another file may have taken its name in between.
    struct stat status {};
    if (source.number < 0 || fstat(source.number, &status) != 0) return Unopened(errno);
    if (!IsSave(status, kLargestSave, found)) return found;
    const int flags = fcntl(source.number, F_GETFL);
    if (flags < 0 || fcntl(source.number, F_SETFL, flags & ~O_NONBLOCK) != 0)
        return Unopened(errno);
    found.bytes.reserve(static_cast<std::size_t>(status.st_size));
    if (!ReadRest(source.number, found.bytes, kLargestSave)) return Unopened(errno);
    if (found.bytes.size() > kLargestSave) return TooLarge(); // it grew as it was read
    return found;
}

bool SetAside(const std::filesystem::path& file, std::string_view why) {
    std::error_code error;
    std::filesystem::path aside;
    for (int number = 1;
         aside.empty() || std::filesystem::exists(std::filesystem::symlink_status(aside, error));
         ++number) {
        aside = fmt::format("{}.damaged-{}", file.string(), number);
    }
    std::filesystem::rename(file, aside, error); // a link itself, and not where it leads
    if (!error) {
        Log::Error("{} {}: kept as {}", file.string(), why, aside.string());
        return true;
    }
    static std::mutex telling;
    static std::set<std::filesystem::path> toldOf;
    const std::lock_guard lock(telling);
    if (toldOf.insert(file).second)
        Log::Error("{} {}, and cannot be set aside: {}", file.string(), why, error.message());
    return false;
}

void ReplaceFile(const std::filesystem::path& given, std::string_view bytes,
                 const std::filesystem::path& backup) {
    const std::filesystem::path absolute = std::filesystem::absolute(given);
    std::error_code error;
    std::filesystem::path file = std::filesystem::weakly_canonical(absolute, error);
    // A link to a device or a pipe, or one in a loop, leads to no save: it is replaced itself.
    if (error || LookAtSave(file).state == FileState::NotAFile)
        file = std::filesystem::weakly_canonical(absolute.parent_path()) / absolute.filename();
    // The lock on the folder keeps a second program from sharing the temporary file. It is not
    // waited for: a program may hold it for ever, and the write is tried again as a failed one is.
    const Descriptor folder(Open(file.parent_path(), O_RDONLY | O_DIRECTORY));
    if (folder.number < 0) ThrowLastError(file);
    while (Faultable("lock folder", [&] { return flock(folder.number, LOCK_EX | LOCK_NB); }) != 0) {
        if (errno == EWOULDBLOCK)
            throw std::system_error(EWOULDBLOCK, std::generic_category(),
                                    file.parent_path().string() + " is locked by another program");
        if (errno != EINTR) ThrowLastError(file.parent_path());
    }

    const std::filesystem::path temporary = file.string() + ".new";
    WriteAndSync(temporary, bytes);
    Stepped("written");
    if (!backup.empty() && LookAtSave(file).state == FileState::Regular) {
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
    Close(); // which lets go of the folder first
    releaser.emplace();
    writer = Writer::Start(folder);
}

void DataFolder::Close() {
    if (writer) std::exchange(writer, nullptr)->Close();
    releaser.reset();
}

const std::filesystem::path& DataFolder::Path() {
    return Opened().folder;
}

std::optional<std::string> DataFolder::Read(const std::string& name) {
    if (auto bytes = Opened().Waiting(name)) return bytes;
    FoundFile found = ReadSave(Path() / name);
    if (found.state == FileState::Regular) return std::move(found.bytes);
    if (found.state != FileState::Missing) SetAside(Path() / name, found.why);
    return std::nullopt;
}

bool DataFolder::IsOurs() {
    return Opened().IsOurs();
}

void DataFolder::Write(const std::string& name, std::string bytes, std::string backupName) {
    Write(
        name, [bytes = std::move(bytes)] { return bytes; }, std::move(backupName));
}

void DataFolder::Write(const std::string& name, std::function<std::string()> make,
                       std::string backupName) {
    Opened().Write(name, std::move(make), std::move(backupName), *releaser);
}

void DataFolder::LetGo(std::shared_ptr<const void> large) {
    if (releaser) releaser->Add(std::move(large)); // else it goes here, with no frame to spoil
}

bool DataFolder::WaitForWrites() {
    return Opened().WaitForWrites(true);
}

bool DataFolder::FinishWrites() {
    return Opened().WaitForWrites(false);
}

std::vector<std::string> DataFolder::Unwritten() {
    return Opened().Unwritten();
}

SaveProblem DataFolder::Problem(const std::string& name) {
    return writer ? writer->Problem(name) : SaveProblem::None;
}

} // namespace cubeburst
