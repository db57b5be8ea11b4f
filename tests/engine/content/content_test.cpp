#include <fstream>

#include "engine/content/content.h"
#include "engine/content/formats.h"
#include "support/temporary_folder.h"

namespace cubeburst {
namespace {

void Write(const std::filesystem::path& file, std::string_view text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

/// Each document as JSON, or what reading it threw.
std::vector<std::string> ReadEach(const std::vector<std::string>& names) {
    std::vector<std::string> read;
    for (const std::string& name : names) {
        try {
            read.push_back(ToJson(Content::Read(name)));
        } catch (const ContentError& error) {
            read.emplace_back(error.what());
        }
    }
    return read;
}

TEST(ContentFolder, DocumentsReadAheadAreReadAsTheyWouldBeAndKeepTheirMistakesTillThen) {
    TemporaryFolder first;
    Write(first.path / "templates/door.yaml", "name: Door\nchildren: [{name: Hinge}]\n");
    Write(first.path / "textures/signs.set.yaml",
          "stop: {size: 4, fill: red}\ngo: {fill: green}\n");
    Write(first.path / "scenes/Broken.yaml", "objects:\n  - {name: [\n");
    // The broken scene twice: a mistake is reported at each reading, not only at the first.
    const std::vector<std::string> names = {"textures/signs/go", "templates/door", "scenes/Broken",
                                            "textures/signs/stop", "scenes/Broken"};
    Content::Open(first.path);
    const std::vector<std::string> expected = ReadEach(names);
    EXPECT_THAT(expected[2], testing::HasSubstr("content/scenes/Broken.yaml:"));
    EXPECT_EQ(expected[4], expected[2]);

    // However far the other threads have come when a document is asked for.
    for (int round = 0; round < 20; ++round) {
        Content::Open(first.path);
        Content::ReadAhead();
        ASSERT_EQ(ReadEach(names), expected) << round;
    }

    // What another folder's reading ahead left behind never stands in for this folder's files.
    TemporaryFolder second;
    Write(second.path / "templates/door.yaml", "name: Gate\n");
    Content::Open(first.path);
    Content::ReadAhead();
    Content::Open(second.path);
    EXPECT_EQ(Content::Read("templates/door")["name"].AsText(), "Gate");
    Content::Close();
}

} // namespace
} // namespace cubeburst
