/*
 * Turns record names into paths of JSON files inside one folder, and writes and reads their text.
 * The templates in the header do the encoding and come through Write and Read, so each name passes
 * Checked before a file is touched.
 */
#include "frame/utility/file_data.h"

#include "engine/prelude.h"
#include "engine/storage/data_folder.h"

namespace cubeburst {
namespace {

std::string_view Checked(std::string_view name) {
    // The length is given because the view would otherwise end at the zero character and not
    // forbid it.
    constexpr std::string_view kForbidden("/\\\0", 3);
    // Two dots are refused anywhere, so `a..b` fails while `a.b` passes.
    if (name.find_first_of(kForbidden) != name.npos || Contains(name, "..")) {
        throw std::invalid_argument(fmt::format("'{}' is not a plain file name", name));
    }
    return name;
}

} // namespace

FileData::FileData(bool persistent) : folder(persistent ? DataFolder::Path() : Content::Folder()) {}

FileData::FileData(std::string_view fileName, const std::filesystem::path& relativeFolder)
    : folder(relativeFolder / Checked(fileName)) {}

std::filesystem::path FileData::PathFromName(std::string_view fileName) const {
    return folder / fmt::format("{0}.json", Checked(fileName));
}

void FileData::Write(std::string_view name, std::string_view text) const {
    ReplaceFile(PathFromName(name), text);
}

std::optional<std::string> FileData::Read(std::string_view name) const {
    FoundFile found = ReadSave(PathFromName(name));
    if (found.state == FileState::Missing) return std::nullopt;
    return std::move(found.bytes); // none from what is no file, which reads as damaged
}

} // namespace cubeburst
