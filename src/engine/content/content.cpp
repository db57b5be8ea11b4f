/*
 * Finds documents by name, parses each file when it is first needed, and builds shared assets from
 * them. Open indexes the folder; a lookup then tries provided documents, a file of that name and
 * an entry in a set file, and Read merges in what the document extends. LoadAsset builds on Read
 * and caches by name and type. All of this sits in one global library without a lock, so calls
 * must not overlap; the read-ahead workers touch only their own jobs.
 */
#include "engine/content/content.h"

#include <algorithm>
#include <atomic>
#include <future>
#include <map>
#include <set>
#include <thread>

#include <fmt/core.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/content/formats.h"
#include "engine/core/text.h"
#include "engine/storage/data_folder.h"

namespace cubeburst {
namespace {

constexpr std::string_view kDocumentEnding = ".yaml";
constexpr std::string_view kSetEnding = ".set.yaml";

using AssetKey = std::pair<std::string, std::type_index>;

Value ParseFile(const std::filesystem::path& folder, const std::string& file) {
    const std::optional<std::string> text = ReadFile(folder / file);
    if (!text) throw ContentError(fmt::format("content/{}: cannot be read", file));
    return ParseYaml(*text, "content/" + file);
}

/// Files parsed on other threads before they are asked for. A file that is asked for before any
/// of them has begun it is parsed by the thread that asks.
class ReadingAhead {
public:
    ReadingAhead(const std::filesystem::path& folder, const std::vector<std::string>& files)
        : folder(folder) {
        for (const std::string& file : files) {
            jobs.push_back(std::make_unique<Job>(file));
            waiting.emplace(file, jobs.back().get());
        }
        // The game's thread goes on loading meanwhile, and the driver has threads of its own.
        const auto threads = std::clamp<std::size_t>(std::thread::hardware_concurrency() / 4, 1, 4);
        // There are never more threads than files. With 8 hardware threads the quarter is 2; an
        // unknown count is reported as 0 and raised to 1.
        while (workers.size() < std::min(threads, jobs.size())) {
            workers.emplace_back([this](const std::stop_token& stop) {
                for (std::size_t i = next++; i < jobs.size() && !stop.stop_requested(); i = next++)
                    Parse(*jobs[i]);
            });
        }
    }

    /// The file's document, or what parsing it threw; nothing when it was not read ahead or
    /// has been taken already.
    std::optional<Value> Take(const std::string& file) {
        const auto found = waiting.find(file);
        if (found == waiting.end()) return std::nullopt;
        Job& job = *found->second;
        // A future gives its result only once, so the file leaves the list before get() and a
        // later request finds nothing here.
        waiting.erase(found);
        // Parses on this thread if no worker has begun the file. Otherwise it returns at once, and
        // get() waits for the worker or rethrows what it caught.
        Parse(job);
        return job.result.get();
    }

private:
    struct Job {
        explicit Job(std::string file) : file(std::move(file)) {}

        const std::string file;
        std::atomic<bool> begun = false;
        std::promise<Value> parsed;
        std::future<Value> result = parsed.get_future();
    };

    void Parse(Job& job) {
        // The exchange lets exactly one thread through, so the promise is set only once.
        if (job.begun.exchange(true)) return;
        try {
            job.parsed.set_value(ParseFile(folder, job.file));
        } catch (...) {
            // An exception that left a worker would end the program. Kept in the promise, it comes
            // out in Take, on the thread that needs the file.
            job.parsed.set_exception(std::current_exception());
        }
    }

    const std::filesystem::path folder;
    std::vector<std::unique_ptr<Job>> jobs;
    std::map<std::string, Job*, std::less<>> waiting; // read on the game's thread only
    std::atomic<std::size_t> next = 0;
    std::vector<std::jthread> workers; // last, so that they stop before the rest goes
};

/// Names are only ever looked up in this index, so no name can lead out of the folder.
struct Library {
    std::filesystem::path folder;
    std::set<std::string, std::less<>> files; // relative to the folder
    std::map<std::string, Value, std::less<>> parsed;
    std::map<std::string, Value, std::less<>> provided;
    std::map<AssetKey, std::shared_ptr<const void>> assets;
    std::set<AssetKey> loading;
    std::unique_ptr<ReadingAhead> ahead; // last, so that its threads stop first
};

Library library;

struct AssetKind {
    std::string_view prefix;
    std::type_index type;
    Content::Loader loader;
};

// Declarations run while statics are initialised, in no fixed order between source files, so the
// list is made on first use.
std::vector<AssetKind>& AssetKinds() {
    static std::vector<AssetKind> kinds;
    return kinds;
}

// Null means that the file is not in the index. The pointer stays good as other files are added,
// because a map's nodes do not move. A file that fails to parse is not cached, so the next request
// tries again.
const Value* ParsedFile(const std::string& file) {
    if (!library.files.contains(file)) return nullptr;
    if (const auto cached = library.parsed.find(file); cached != library.parsed.end())
        return &cached->second;
    std::optional<Value> document = library.ahead ? library.ahead->Take(file) : std::nullopt;
    if (!document) document = ParseFile(library.folder, file);
    return &library.parsed.emplace(file, std::move(*document)).first->second;
}

const Value* FindDocument(std::string_view name) {
    if (const auto provided = library.provided.find(name); provided != library.provided.end())
        return &provided->second;
    if (const Value* document = ParsedFile(fmt::format("{}{}", name, kDocumentEnding)))
        return document;
    // Without a file of its own, 'items/sword' is the key 'sword' in items.set.yaml. Only the last
    // slash splits the name: 'a/b/c' is the key 'c' in a/b.set.yaml.
    const std::size_t slash = name.rfind('/');
    if (slash == name.npos) return nullptr;
    const Value* set = ParsedFile(fmt::format("{}{}", name.substr(0, slash), kSetEnding));
    return set ? set->Find(name.substr(slash + 1)) : nullptr;
}

// Resolves the base completely before merging this document with it. `chain` holds the names
// passed on the way: if a extends b and b extends a, the third call finds a in {a, b} and fails
// instead of recursing without end.
Value ReadExtended(std::string_view name, const Value& usedAt,
                   std::vector<std::string_view> chain) {
    if (std::ranges::find(chain, name) != chain.end())
        usedAt.Fail(fmt::format("'{}' extends itself", name));
    const Value* document = FindDocument(name);
    if (!document) {
        // The suggestions share the top folder: 'sounds/hit' lists 'sounds/'. Without a slash,
        // npos + 1 wraps to 0 and all names are listed.
        const std::vector<std::string> known = Content::List(name.substr(0, name.find('/') + 1));
        usedAt.Fail(UnknownName("document", name,
                                std::vector<std::string_view>(known.begin(), known.end())));
    }
    const Value* base = document->IsMap() ? document->Find("extends") : nullptr;
    if (!base) return *document;

    Value::Map own = document->Members();
    std::erase_if(own, [](const Value::Member& member) { return member.key == "extends"; });
    chain.push_back(name);
    return Merge(ReadExtended(base->AsText(), *base, std::move(chain)),
                 Value::MapOf(std::move(own)).PlacedAt(*document));
}

} // namespace

void Content::Open(const std::filesystem::path& folder) {
    Close();
    if (!std::filesystem::is_directory(folder))
        throw ContentError(fmt::format("the game's content is not in '{}'", folder.string()));
    library.folder = folder;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file())
            library.files.insert(entry.path().lexically_relative(folder).generic_string());
    }
}

void Content::Close() {
    // Stops and joins the workers before anything is cleared; the assignment below would reach
    // this member last.
    library.ahead.reset();
    library = {};
}

void Content::ReadAhead() {
    std::vector<std::string> documents;
    std::ranges::copy_if(library.files, std::back_inserter(documents), [](const std::string& file) {
        return file.ends_with(kDocumentEnding) && !library.parsed.contains(file);
    });
    // Every object is built from templates, so they are needed first.
    std::ranges::stable_partition(
        documents, [](const std::string& file) { return file.starts_with("templates/"); });
    library.ahead = std::make_unique<ReadingAhead>(library.folder, documents);
}

const std::filesystem::path& Content::Folder() {
    return library.folder;
}

bool Content::Exists(std::string_view name) {
    return FindDocument(name) != nullptr;
}

Value Content::Read(std::string_view name, const Value& usedAt) {
    return ReadExtended(name, usedAt, {});
}

std::vector<std::string> Content::List(std::string_view prefix) {
    std::set<std::string> names;
    const auto add = [&](std::string name) {
        if (name.starts_with(prefix)) names.insert(std::move(name));
    };
    for (const auto& [name, document] : library.provided) add(name);
    for (const std::string& file : library.files) {
        if (file.ends_with(kSetEnding)) {
            const std::string set = file.substr(0, file.size() - kSetEnding.size()) + "/";
            // Avoids parsing sets that cannot match. The set 'items/' is opened for the prefixes
            // 'it' and 'items/sw', but not for 'sounds/'.
            if (!set.starts_with(prefix) && !prefix.starts_with(set)) continue;
            for (const auto& [key, document] : ParsedFile(file)->Members()) add(set + key);
        } else if (file.ends_with(kDocumentEnding)) {
            add(file.substr(0, file.size() - kDocumentEnding.size()));
        }
    }
    return {names.begin(), names.end()};
}

void Content::Provide(const std::string& name, std::string_view yaml) {
    ProvideDocument(name, ParseYaml(yaml, name));
}

void Content::ProvideDocument(const std::string& name, const Value& document) {
    library.provided[name] = document;
    // Drops what was built under this name, whatever its type, so that the next load builds anew.
    // Whoever still holds the former asset keeps it unchanged.
    std::erase_if(library.assets, [&](const auto& entry) { return entry.first.first == name; });
}

std::string Content::Text(std::string_view name) {
    const std::string file = fmt::format("texts/{}.txt", name);
    return library.files.contains(file) ? ReadFile(library.folder / file).value_or("") : "";
}

std::shared_ptr<const void> Content::LoadAsset(const std::string& name, std::type_index type,
                                               Loader loader, const Value& usedAt) {
    const AssetKey key(name, type);
    if (const auto cached = library.assets.find(key); cached != library.assets.end())
        return cached->second;

    const Value document = Read(name, usedAt);
    // The loader may load further assets and come back to this key. The check stands outside the
    // try, so a failure here leaves the mark for the outer call to remove.
    if (!library.loading.insert(key).second) usedAt.Fail(fmt::format("'{}' contains itself", name));
    try {
        auto asset = loader(document);
        library.loading.erase(key);
        return library.assets[key] = std::move(asset);
    } catch (...) {
        // If the mark stayed after a failed build, the next attempt would be reported as
        // containing itself.
        library.loading.erase(key);
        throw;
    }
}

// A use count of one means that only the cache holds the asset. If a sound sorts before the table
// that holds it, the first pass frees the table, the second the sound, and the third finds nothing
// and ends the loop.
void Content::ReleaseUnusedAssets() {
    // Freeing one asset can leave others unused.
    while (std::erase_if(library.assets,
                         [](const auto& entry) { return entry.second.use_count() == 1; }) > 0) {
    }
#ifdef __GLIBC__
    malloc_trim(0); // or the holes that one level leaves in the heap stay resident for good
#endif
}

std::vector<std::pair<std::string, std::shared_ptr<const void>>>
Content::LoadedAssets(std::type_index type) {
    std::vector<std::pair<std::string, std::shared_ptr<const void>>> loaded;
    for (const auto& [key, asset] : library.assets) {
        if (key.second == type) loaded.emplace_back(key.first, asset);
    }
    return loaded;
}

// The result only gives the ASSET macro's static something to be initialised from. The prefix is
// kept as a view, so its text must outlive the list.
bool Content::DeclareAssets(std::string_view prefix, std::type_index type, Loader loader) {
    AssetKinds().push_back({prefix, type, loader});
    return true;
}

void Content::VerifyAsset(const std::string& name) {
    const AssetKind* closest = nullptr;
    for (const AssetKind& kind : AssetKinds()) {
        const bool fits =
            kind.prefix.ends_with('/') ? name.starts_with(kind.prefix) : name == kind.prefix;
        // The longest prefix wins: 'ui/fonts/main' goes to 'ui/fonts/' rather than 'ui/'. On a tie
        // the first one declared stays.
        if (fits && (!closest || kind.prefix.size() > closest->prefix.size())) closest = &kind;
    }
    if (!closest) Read(name).Fail(fmt::format("no asset type is declared for '{}'", name));
    LoadAsset(name, closest->type, closest->loader, {});
}

} // namespace cubeburst
