/*
 * Keeps the whole log in memory from the first event on, and rewrites the file at every Record.
 */
#include "platform/analytics.h"

#include "engine/content/formats.h"
#include "engine/storage/data_folder.h"

namespace cubeburst {

void LocalAnalytics::Record(std::string_view event, Value::Map values) {
    if (!lines) {
        lines = DataFolder::Read(kFile).value_or("");
        lines->erase(lines->rfind('\n') + 1); // an unfinished line would spoil the next
    }
    *lines +=
        ToJson(Value::MapOf({{"event", event}, {"values", Value::MapOf(std::move(values))}})) +
        '\n';
    // The cut falls just after a line break, so what remains starts with a whole line.
    if (lines->size() > kMostBytes)
        lines->erase(0, lines->find('\n', lines->size() - kMostBytes) + 1);
    DataFolder::Write(kFile, *lines);
}

} // namespace cubeburst
