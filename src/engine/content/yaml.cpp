/*
 * Reads YAML into Values and writes Values back as YAML. ParseYaml lets yaml-cpp send events to a
 * DocumentBuilder, which keeps a stack of open collections; a finished value is added to the
 * innermost one, or becomes the document when none is open. Plain scalars are given a kind by this
 * code's own rules, not by the library's. ToYaml puts whatever is short enough on one line and
 * breaks longer lists and maps into indented blocks. Its quoting has to agree with the reading
 * rules, so that a text comes back as a text.
 */
#include <algorithm>
#include <charconv>
#include <map>
#include <sstream>

#include <fmt/core.h>
#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/exceptions.h>
#include <yaml-cpp/parser.h>

#include "engine/content/formats.h"
#include "engine/core/text.h"

namespace cubeburst {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

/// "007" and "1e5" are rows of a drawing more often than numbers, so they stay text.
bool LooksLikeNumber(std::string_view text) {
    // "-5", "0.5" and "1e+20" pass, while ".5", "1." and "-" do not.
    if (text.starts_with('-')) text.remove_prefix(1);
    if (text.empty() || !IsDigit(text.front()) || !IsDigit(text.back())) return false;
    if (text.size() > 1 && text[0] == '0' && IsDigit(text[1])) return false;
    const std::size_t exponent = text.find_first_of("eE");
    // The last character is known to be a digit, so an exponent letter is never last and the index
    // stays in range.
    return exponent == text.npos || !IsDigit(text[exponent + 1]);
}

Value PlainScalar(const std::string& text) {
    if (text == "true" || text == "false") return text == "true";
    if (!LooksLikeNumber(text)) return text;
    std::int64_t integer = 0;
    const char* end = text.data() + text.size();
    const auto parsed = std::from_chars(text.data(), end, integer);
    // from_chars reads all the digits even when they overflow, so a whole number too large for 64
    // bits ends here and stays text. "2.5" stops at the point and goes on to ParseNumber.
    if (parsed.ptr == end) return parsed.ec == std::errc() ? Value(integer) : Value(text);
    const std::optional<double> number = ParseNumber(text);
    return number ? Value(*number) : Value(text);
}

/// Builds the Value straight from the parser's events, which is where duplicate keys still show.
class DocumentBuilder final : public YAML::EventHandler {
public:
    explicit DocumentBuilder(std::string_view fileName) : fileName(fileName) {}

    Value document;

private:
    // A list or map whose end has not come yet. `key` holds a map's key while its value is
    // awaited, and its being empty means that a key comes next.
    struct Open {
        Value collection;
        YAML::anchor_t anchor = YAML::NullAnchor;
        std::optional<Value> key;
    };

    void OnDocumentStart(const YAML::Mark& mark) override {
        // `started` is false only for the first document, so a second one fails at its own line.
        if (std::exchange(started, true)) At(mark, {}).Fail("a file holds only one document");
    }
    void OnDocumentEnd() override {}
    void OnNull(const YAML::Mark& mark, YAML::anchor_t anchor) override {
        Add(At(mark, {}), anchor);
    }
    void OnAlias(const YAML::Mark& mark, YAML::anchor_t anchor) override {
        // A collection is recorded under its anchor only when it closes, so an alias within it
        // finds no entry.
        if (!anchored.contains(anchor))
            At(mark, {}).Fail("an alias cannot stand inside its own anchor");
        Add(anchored[anchor], YAML::NullAnchor);
    }
    void OnScalar(const YAML::Mark& mark, const std::string& tag, YAML::anchor_t anchor,
                  const std::string& text) override {
        // yaml-cpp gives the tag "?" to plain scalars without a tag, and quoted ones get another.
        // Keys stay text even when they look like `1` or `true`, because Add reads them with
        // AsText.
        Add(At(mark, tag == "?" && !ExpectsKey() ? PlainScalar(text) : Value(text)), anchor);
    }
    void OnSequenceStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                         YAML::EmitterStyle::value) override {
        open.push_back({At(mark, Value::ListOf()), anchor, {}});
    }
    void OnMapStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                    YAML::EmitterStyle::value) override {
        open.push_back({At(mark, Value::MapOf()), anchor, {}});
    }
    void OnSequenceEnd() override { Close(); }
    void OnMapEnd() override { Close(); }

    Value At(const YAML::Mark& mark, Value value) const {
        // The parser counts lines from zero, messages from one.
        value.SetPlace(fileName, mark.line + 1);
        return value;
    }

    bool ExpectsKey() const {
        return !open.empty() && open.back().collection.IsMap() && !open.back().key;
    }

    // The collection leaves the stack before Add runs, so that Add sees its parent on top. Moving
    // it out first is needed because pop_back destroys the entry.
    void Close() {
        Open finished = std::move(open.back());
        open.pop_back();
        finished.collection.Fit(); // a document is kept for as long as the game runs
        Add(std::move(finished.collection), finished.anchor);
    }

    void Add(Value value, YAML::anchor_t anchor) {
        // Recorded before the value is moved away below. The copy is cheap, since lists and maps
        // are shared.
        if (anchor != YAML::NullAnchor) anchored[anchor] = value;
        if (open.empty()) {
            document = std::move(value);
            return;
        }
        auto& [collection, ownAnchor, key] = open.back();
        if (collection.IsList()) {
            collection.Push(std::move(value));
        } else if (key) {
            // A member is reported at its key, which a block value starts a line below.
            collection.Set(key->AsText(), value.PlacedAt(*key));
            key.reset();
        } else {
            // Checked as soon as the key arrives, so the error points at the second occurrence. A
            // key that is not a text, such as null or a list, already fails in AsText.
            if (collection.Find(value.AsText()))
                value.Fail(fmt::format("duplicate key '{}'", value.AsText()));
            key = std::move(value);
        }
    }

    std::string_view fileName;
    std::vector<Open> open;
    std::map<YAML::anchor_t, Value> anchored;
    bool started = false;
};

// Leaves a text bare only if it starts with a letter, holds nothing but listed characters, does
// not end in a space and is not a reserved word. Everything else is written as a JSON string,
// which YAML reads as quoted text: "007" and "true" keep their quotes and come back as text.
std::string InlineText(const std::string& text) {
    const auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    const auto isSafe = [&](char c) {
        return isLetter(c) || IsDigit(c) || Contains("_-./ ", {&c, 1});
    };
    const std::string lowered = ToLower(text);
    const bool isWord = lowered == "true" || lowered == "false" || lowered == "null";
    const bool plain = !text.empty() && isLetter(text.front()) && text.back() != ' ' && !isWord &&
                       std::ranges::all_of(text, isSafe);
    return plain ? text : ToJson(text);
}

std::string Inline(const Value& value) {
    if (value.IsText()) return InlineText(value.AsText());
    if (!value.IsList() && !value.IsMap()) return ToJson(value);
    std::string text;
    const auto append = [&text](const std::string& piece) {
        text += (text.empty() ? "" : ", ") + piece;
    };
    if (value.IsList()) {
        for (const Value& item : value.Items()) append(Inline(item));
        return "[" + text + "]";
    }
    for (const auto& [key, member] : value.Members())
        append(InlineText(key) + ": " + Inline(member));
    return "{" + text + "}";
}

// Only the value's own text counts towards the 72 bytes, not its key or indent. Scalars fit at any
// length. Empty lists and maps fit as well, so WriteBlock never gets one, for which it would write
// nothing.
bool FitsOnALine(const Value& value) {
    constexpr std::size_t kLongestInline = 72;
    return (!value.IsList() && !value.IsMap()) || Inline(value).size() <= kLongestInline;
}

/// Writes a list or map over several lines; the first line's indent is already there.
void WriteBlock(const Value& value, const std::string& indent, std::string& out) {
    const std::string deeper = indent + "  ";
    const std::size_t count = value.IsList() ? value.Items().size() : value.Members().size();
    for (std::size_t i = 0; i < count; ++i) {
        const Value& item = value.IsList() ? value.At(i) : value.Members()[i].value;
        const bool fits = FitsOnALine(item);
        // The caller has already placed the first entry, after "- " or on a fresh line after the
        // key. A map inside a list thus comes out as "- a: ..." with its next key two columns in,
        // under the `a`.
        if (i > 0) out += indent;
        if (value.IsList()) {
            out += "- ";
        } else {
            out += InlineText(value.Members()[i].key) + (fits ? ": " : ":\n" + deeper);
        }
        if (fits) {
            out += Inline(item) + "\n";
        } else {
            WriteBlock(item, deeper, out);
        }
    }
}

} // namespace

Value ParseYaml(std::string_view text, std::string_view fileName) {
    std::istringstream stream{std::string(text)};
    DocumentBuilder builder(fileName);
    builder.document.SetPlace(fileName, 1);
    try {
        YAML::Parser parser(stream);
        // Runs on past the first document so that a second one reaches OnDocumentStart and is
        // refused.
        while (parser.HandleNextDocument(builder)) {
        }
    } catch (const YAML::Exception& error) {
        // Only the library's own errors are translated; a ContentError thrown by the builder
        // passes through with the place it already has.
        throw ContentError(fmt::format("{}:{}: {}", fileName, error.mark.line + 1, error.msg));
    }
    return builder.document;
}

std::string ToYaml(const Value& value) {
    if (FitsOnALine(value)) return Inline(value) + "\n";
    std::string out;
    WriteBlock(value, "", out);
    return out;
}

} // namespace cubeburst
