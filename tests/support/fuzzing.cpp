/*
 * Supplies fuzz tests with stored inputs, ways to damage them and a record of the input being
 * tried. Corpus loads a folder of examples, and Mutator changes either a parsed value or raw
 * bytes. PendingFinding keeps an input's file in the corpus until Cleared or the next Hold removes
 * it, so if the process dies in between, the file stays behind as the finding.
 */
#include "support/fuzzing.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include <fmt/core.h>

#include "app/options.h"
#include "engine/content/formats.h"
#include "engine/core/text.h"
#include "engine/storage/data_folder.h"

namespace cubeburst {
namespace {

// The name follows from the bytes alone, so finding the same input twice writes one file.
std::string FindingName(std::string_view bytes) {
    return fmt::format("finding-{:016x}", HashOf(bytes));
}

// Splices that JSON and YAML readers find hard.
constexpr std::string_view kTokens[] = {
    "null",        "true",     "-0",      "1e999",   "-1e-400",  "9223372036854775808",
    "-2147483649", "0x1F",     "nan",     ".inf",    "{}",       "[]",
    "{",           "[",        "}",       "]",       "\"",       "'",
    ",",           ": ",       "\\u0000", "\\uD800", "\\",       "\n- ",
    "\n  ",        "\t",       "&a ",     "*a",      "!!binary", "<<: ",
    "--- ",        "? ",       "|\n",     ">-\n",    "#",        "%YAML 1.2",
    "\xff",        "\xc3\x28", "3e38",    "-3.4e38", "1e39",     "\0"};

} // namespace

double FuzzSeconds() {
    const char* seconds = std::getenv("CUBEBURST_FUZZ_SECONDS");
    return seconds ? ParseNumber(seconds).value_or(0) : 0;
}

std::uint64_t HashOf(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ull; // FNV-1a, stable across runs and machines
    // Without the cast a byte such as 0xff would be sign-extended where char is signed, and give
    // another hash there.
    for (const char byte : bytes)
        hash = (hash ^ static_cast<std::uint8_t>(byte)) * 1099511628211ull;
    return hash;
}

Corpus::Corpus(const std::string& name)
    : folder(FindContentFolder().parent_path() / "tests/fuzz/corpus" / name) {
    for (const auto& file : std::filesystem::directory_iterator(folder)) {
        if (file.is_regular_file())
            entries.push_back({file.path().filename(), ReadFile(file.path()).value()});
    }
    // Directory order is unspecified; sorting by name gives each run the same sequence.
    std::ranges::sort(entries, {}, &Entry::name);
}

std::filesystem::path Corpus::Keep(std::string_view bytes) const {
    const std::filesystem::path file = folder / FindingName(bytes);
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
}

const Value::List& Mutator::NastyValues() {
    static const Value values =
        ParseJson(R"([null, true, 0, -1, 2, 19, 41, 65536, 2147483647, -2147483648, 9e18, 0.5,
                      -1e30, 1e300, 3e38, -3e38, 1e39, 1e-45, -0.0, "", "x", "../x", "\u0000<b>",
                      "-1", "1e40", "3e38", "NaN", "inf", "-Infinity", [], [[]], [0, 0, 0], {},
                      {"x": 1}])")
            .value();
    return values.Items();
}

Value Mutator::Damage(const Value& value) {
    const std::size_t size = value.IsList()  ? value.Items().size()
                             : value.IsMap() ? value.Members().size()
                                             : 0;
    // Scalars and empty containers end the descent; elsewhere just one child is followed down, so
    // the damage stays on a single path.
    if (size == 0 || random.Chance(0.05f)) return random.Pick(NastyValues());
    const int index = random.Range(0, static_cast<int>(size));
    const bool drop = random.Chance(0.1f);
    if (value.IsMap()) {
        Value::Map members = value.Members();
        members[index].value = Damage(members[index].value);
        if (drop) members.erase(members.begin() + index);
        return Value::MapOf(members);
    }
    Value::List items = value.Items();
    // Duplicated before the damage, so the copy at the end stays intact: [1, 2] at index 0 becomes
    // [1, 2, 1], then [x, 2, 1].
    if (random.Chance(0.1f)) items.push_back(items[index]);
    items[index] = Damage(items[index]);
    if (drop) items.erase(items.begin() + index);
    return Value::ListOf(items);
}

std::string Mutator::Garble(std::string text) {
    const auto anywhere = [&] { return random.Range(0, static_cast<int>(text.size())); };
    for (int left = random.Range(1, 4); left > 0 && !text.empty(); --left)
        text[anywhere()] = static_cast<char>(random.Range(0, 256));
    return random.Chance(0.3f) ? text.substr(0, anywhere()) : text;
}

std::string Mutator::Mutate(std::string text, std::string_view other) {
    constexpr std::size_t kLongest = 64 << 10; // beyond what any reader is handed
    const auto at = [&](std::size_t size) {
        // One more than the size, because Range leaves out its upper end: a position may be the
        // very end, where inserting is valid but there is no byte to change, hence the checks in
        // the first two cases.
        return static_cast<std::size_t>(random.Range(0, static_cast<int>(size) + 1));
    };
    for (int edits = random.Range(1, 9); edits > 0; --edits) {
        const std::size_t where = at(text.size());
        // At most 16 bytes, and no more than are left: at 10 in a 12-byte text, at most 2.
        const std::size_t length = std::min<std::size_t>(at(16), text.size() - where);
        switch (random.Range(0, 8)) {
        case 0:
            if (where < text.size()) text[where] ^= static_cast<char>(1 << random.Range(0, 8));
            break;
        case 1:
            if (where < text.size()) text[where] = static_cast<char>(random.Range(0, 256));
            break;
        case 2: text.erase(where, length); break;
        case 3: text.insert(at(text.size()), text.substr(where, length)); break;
        case 4: {
            const std::size_t from = at(other.size());
            text.insert(where, other.substr(from, at(other.size() - from)));
            break;
        }
        case 5: text = text.substr(0, where) + std::string(other.substr(at(other.size()))); break;
        case 6: text.resize(where); break;
        default: {
            const std::string_view token =
                kTokens[random.Range(0, static_cast<int>(std::size(kTokens)))];
            // The last token is a lone zero byte, which a string_view made from a literal sees as
            // empty, so an empty token is turned back into that byte.
            text.insert(where, token.empty() ? std::string(1, '\0') : std::string(token));
        }
        }
        // Clipped after each edit, so repeated splices cannot build up.
        if (text.size() > kLongest) text.resize(kLongest);
    }
    return text;
}

void PendingFinding::Hold(std::string_view input) {
    // Holding a new input means the last one got through, so its file goes first.
    Cleared();
    // An input that is in the corpus already stays there, whatever the reader makes of it.
    if (std::ranges::any_of(corpus.Entries(),
                            [&](const Corpus::Entry& entry) { return entry.bytes == input; }))
        return;
    held = corpus.Keep(input);
}

void PendingFinding::Cleared() {
    if (held.empty()) return;
    std::error_code ignored;
    // With an error code, a file that cannot be removed does not throw and end the run.
    std::filesystem::remove(held, ignored);
    held.clear();
}

} // namespace cubeburst
