#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/value.h"
#include "engine/core/random.h"

namespace cubeburst {

/// How long a fuzz run lasts: the environment's CUBEBURST_FUZZ_SECONDS, or 0 for the usual rounds.
double FuzzSeconds();

/// The inputs kept for one reader in `tests/fuzz/corpus/NAME/`: good seeds and every finding, a
/// file each. A new regression case is a new file there.
class Corpus {
public:
    struct Entry {
        std::string name;
        std::string bytes;
    };

    explicit Corpus(const std::string& name);

    const std::filesystem::path& Folder() const { return folder; }
    /// Sorted by name, so that the rounds of a run do not depend on the order of the disk.
    const std::vector<Entry>& Entries() const { return entries; }
    /// Writes a finding beside the seeds, named by its bytes, and returns the file.
    std::filesystem::path Keep(std::string_view bytes) const;

private:
    std::filesystem::path folder;
    std::vector<Entry> entries;
};

/// Damages inputs, either as documents or as bytes.
class Mutator {
public:
    explicit Mutator(std::uint64_t seed) : random(seed) {}

    /// One value somewhere inside is replaced, dropped or doubled.
    Value Damage(const Value& value);
    /// A few bytes are changed, and now and then the end is cut off.
    std::string Garble(std::string text);
    /// One to eight edits of bytes: flips, odd bytes, cuts, copies within, a piece of `other`, and
    /// tokens that JSON and YAML readers trip over.
    std::string Mutate(std::string text, std::string_view other);

    /// Values that readers trip over, of every kind.
    static const Value::List& NastyValues();

    RandomStream random;
};

/// Writes each input into its corpus before a reader gets it, and takes it away again once the
/// reader came through, so that a crash, a hang or a sanitizer's report leaves the finding behind.
class PendingFinding {
public:
    explicit PendingFinding(const Corpus& corpus) : corpus(corpus) {}
    ~PendingFinding() { Cleared(); }
    PendingFinding(const PendingFinding&) = delete;
    PendingFinding& operator=(const PendingFinding&) = delete;

    void Hold(std::string_view input);
    /// The reader came through.
    void Cleared();
    /// The reader did not: the input stays.
    void Kept() { held.clear(); }

private:
    const Corpus& corpus;
    std::filesystem::path held;
};

std::uint64_t HashOf(std::string_view bytes);

} // namespace cubeburst
