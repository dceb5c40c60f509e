/*
 * Holds the built icon atlas to its own list, then feeds the reader damaged input. The first test
 * parses icons.txt a second time, apart from the atlas, so that names, bounds and the count can be
 * compared. The second passes bytes straight to Read, varying the picture or the list. Both look
 * for messages in the shared Log, so it is cleared before each stretch whose lines are checked.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "platform/core/Log.h"
#include "render/ui/IconAtlas.h"

namespace {

// A file that cannot be opened yields an empty string, not an error, so callers must check for
// that. Binary mode keeps the PNG's bytes unchanged.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const std::string kDir = STRUT_ICON_DIR;

TEST(IconAtlasTest, TheBuiltAtlasLoadsWithEveryListedCellInsideIt) {
    IconAtlas atlas;
    Log::Clear();
    ASSERT_TRUE(atlas.Load(kDir));
    EXPECT_FALSE(Log::Contains(LogLevel::Warning, "Icons:"));
    std::istringstream lines(Slurp(kDir + "/icons.txt"));
    std::string line;
    size_t cells = 0;
    while (std::getline(lines, line)) {
        std::istringstream f(line);
        std::string name;
        int x = -1, y = -1, w = 0, h = 0;
        // On a blank line the extraction fails and leaves the name empty, which the test below
        // skips.
        f >> name;
        if (name.empty() || name[0] == '#' || name == "source_sha256" || name == "model" ||
            name == "atlas")
            continue;
        ASSERT_TRUE(f >> x >> y >> w >> h) << line;
        EXPECT_GE(x, 0) << line;
        EXPECT_GE(y, 0) << line;
        // Touching the edge is allowed: in an atlas 64 wide, x 48 with w 16 passes and x 49 does
        // not.
        EXPECT_LE(x + w, atlas.width()) << line;
        EXPECT_LE(y + h, atlas.height()) << line;
        EXPECT_NE(atlas.Find(name), nullptr) << line;
        ++cells;
    }
    // Find proves that the listed cells are there; equal counts also rule out extra ones.
    EXPECT_EQ(atlas.cellCount(), cells);
    // The slots' pick-ups, which every piece falls back to.
    for (const char* mesh :
         {"PickupWig", "PickupMakeUp", "PickupTop", "PickupSkirt", "PickupShoes"})
        EXPECT_NE(atlas.Find(mesh), nullptr) << mesh;
}

TEST(IconAtlasTest, BadPicturesAndListsAreRefusedWithALogLine) {
    const std::string png = Slurp(kDir + "/icons.png");
    const std::string list = Slurp(kDir + "/icons.txt");
    ASSERT_FALSE(png.empty());
    IconAtlas good;
    ASSERT_TRUE(good.Read(png, list, "good"));
    const std::string size =
        "atlas " + std::to_string(good.width()) + " " + std::to_string(good.height()) + "\n";
    struct Case {
        const char* what;
        std::string png, list;
        LogLevel level;
        const char* line;
    };
    // The first three cases keep the good list and the last two the good picture, so only one
    // input is at fault in each.
    const Case cases[] = {
        {"not a picture", "this is not a png", list, LogLevel::Error, "is not a picture"},
        {"cut short", png.substr(0, png.size() / 3), list, LogLevel::Error, "is not a picture"},
        {"empty", "", list, LogLevel::Error, "is not a picture"},
        {"another size", png, "atlas 64 64\nPickupWig 0 0 32 32\n", LogLevel::Error,
         "not the size icons.txt gives"},
        {"no size", png, "PickupWig 0 0 32 32\n", LogLevel::Error, "gives no atlas size"},
    };
    for (const Case& c : cases) {
        Log::Clear();
        IconAtlas atlas;
        EXPECT_FALSE(atlas.Read(c.png, c.list, "bad.png")) << c.what;
        EXPECT_TRUE(Log::Contains(c.level, c.line)) << c.what;
        EXPECT_EQ(atlas.cellCount(), 0u) << c.what;
        // The last two lists do name this cell, so one kept after a refusal would show here.
        EXPECT_EQ(atlas.Find("PickupWig"), nullptr) << c.what;
    }
    // A cell that leaves the picture, or a line that is no cell, is left out; the rest stand.
    Log::Clear();
    IconAtlas partial;
    // Outside starts at x equal to the width, one past the last column.
    EXPECT_TRUE(partial.Read(png,
                             size + "Inside 0 0 16 16\nOutside " + std::to_string(good.width()) +
                                 " 0 16 16\nNegative -1 0 16 16\nBroken 0 zero\n",
                             "partial"));
    EXPECT_NE(partial.Find("Inside"), nullptr);
    for (const char* name : {"Outside", "Negative", "Broken"})
        EXPECT_EQ(partial.Find(name), nullptr) << name;
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "is not a cell inside the atlas"));

    Log::Clear();
    IconAtlas missing;
    EXPECT_FALSE(missing.Load("/nonexistent/icons"));
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "no icons.png and icons.txt"));
}

}  // namespace
