// The content files (content/catalogue.json, levels.json, palette.json): what they hold equals
// what the game's tables held before they became files, a fault in one is refused with
// "content/<file>:line: what" and leaves the game on what loaded, and a game without any of them
// still builds and plays its scenes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "content/ContentFiles.h"
#include "content/GameScenes.h"
#include "content/Palette.h"
#include "content/flow/LevelTemplates.h"
#include "content/runway/ApparelCatalogue.h"
#include "content/shop/HomeController.h"
#include "game/state/GameData.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "tests/support/ProcessTest.h"

namespace {

std::string F(float v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.9g", static_cast<double>(v));
    return b;
}
std::string C(Color c) {
    return F(c.r) + "," + F(c.g) + "," + F(c.b) + "," + F(c.a);
}
std::string L(const GarmentLook& l) {
    return C(l.color) + " trim=" + C(l.trim) + " style=" + std::to_string(l.style);
}

// Everything the files give, one line a value, in the form of ContentFiles.golden.txt. That file
// was printed by the same lines run over the tables the files replaced (the pieces, offers,
// earrings and outfit looks of the catalogue code, the test levels of GameScenes.cpp and the
// constants of Palette.h), so equal text is equal data, to the last bit of every float.
std::string Printed() {
    std::ostringstream out;
    const ApparelCatalogue::Catalogue& cat = ApparelCatalogue::Loaded();
    for (int s = 0; s < kItemCount; ++s) {
        const std::string slot(SlotKey(static_cast<Item>(s)));
        for (size_t p = 0; p < cat.pieces[s].size(); ++p) {
            const ApparelCatalogue::Piece& x = cat.pieces[s][p];
            out << "piece " << slot << " " << p << " name=" << x.name << " sprite=" << x.sprite
                << " mesh=" << x.mesh << " color=" << C(x.color) << " price=" << x.price
                << " buy=" << x.buy << " ad=" << x.ad << " tutorial=" << x.tutorial
                << " levelShopBuy=" << x.levelShopBuy << " levelShopAd=" << x.levelShopAd << "\n";
        }
    }
    for (const ApparelCatalogue::Jewel& j : cat.jewellery)
        out << "jewel mesh=" << j.mesh << " color=" << C(j.color) << " size=" << F(j.size.x) << ","
            << F(j.size.y) << "," << F(j.size.z) << "\n";
    for (size_t o = 0; o < cat.outfits.size(); ++o) {
        const ApparelCatalogue::Outfit& x = cat.outfits[o];
        const std::string name = ApparelCatalogue::OutfitName(static_cast<int>(o));
        out << "outfit " << name << " wig=" << L(x.wig) << "\n";
        out << "outfit " << name << " makeUp=" << L(x.makeUp) << "\n";
        out << "outfit " << name << " top=" << L(x.top) << "\n";
        out << "outfit " << name << " skirt=" << L(x.skirt) << "\n";
        out << "outfit " << name << " shoes=" << L(x.shoes) << "\n";
        out << "outfit " << name << " earrings=" << C(x.earrings) << "\n";
    }
    for (const LevelTemplates::TestLevel& t : LevelTemplates::Loaded().testLevels)
        out << "testLevel " << t.name << " platformAmount=" << t.platformAmount
            << " stageAmount=" << t.stageAmount << " expertLayout=" << t.expertLayout
            << " gemsOnEveryPlatform=" << t.gemsOnEveryPlatform << "\n";
    for (int i = 0; i < Palette::kToneCount; ++i)
        out << "tone " << Palette::ToneKey(static_cast<Palette::Tone>(i)) << " "
            << C(Palette::Loaded().tone[static_cast<size_t>(i)]) << "\n";
    return out.str();
}

// The build's copy of the files.
std::string Shipped() {
    return std::string(STRUT_BINARY_DIR) + "/data/content";
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class ContentFilesTest : public GameProcessTest {
  protected:
    ContentFilesTest() : GameProcessTest("strut-content-files") {}
    void SetUp() override {
        GameProcessTest::SetUp();
        content_ = folder_.path() + "/content";
        std::filesystem::create_directories(content_);
    }
    void TearDown() override {
        ContentFiles::SetFolderForTests("");
        GameProcessTest::TearDown();
    }
    // A folder of the shipped files, with `name` replaced by `text` (none: the file left out).
    void UseFiles(const std::string& name = "", const char* text = nullptr) {
        for (const char* file : {"catalogue.json", "levels.json", "palette.json"}) {
            const std::string to = content_ + "/" + file;
            std::filesystem::remove(to);
            if (name != file)
                std::filesystem::copy_file(Shipped() + "/" + file, to);
            else if (text)
                std::ofstream(to) << text;
        }
        ContentFiles::SetFolderForTests(content_);
    }
    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (const LogLine& line : Log::Lines())
            if (line.level == LogLevel::Error) out.push_back(line.text);
        return out;
    }
    std::string content_;
};

TEST_F(ContentFilesTest, TheShippedFilesHoldWhatTheTablesHeld) {
    Log::Clear();
    EXPECT_EQ(Printed(), ReadText(std::string(STRUT_TEST_SOURCE_DIR) + "/ContentFiles.golden.txt"));
    EXPECT_EQ(Errors(), std::vector<std::string>{});
    // The offers the shops read come from the same pieces.
    EXPECT_TRUE(HomeShopOffer(0, 0).tutorial);
    EXPECT_EQ(HomeShopOffer(4, 5).gemPrice, 2500);
    EXPECT_EQ(HomeShopOffer(4, 6).gemPrice, 0) << "a piece the catalogue lacks is offered no way";
}

// A game built from a checkout reads the checkout's files, as it reads its scene files, so the
// reload key shows a designer's edit without a build; a named folder comes first.
TEST_F(ContentFilesTest, TheCheckoutsFilesAreReadUnlessAFolderIsNamed) {
    ContentFiles::SetFolderForTests("");
    const char* was = std::getenv("STRUT_CONTENT_DIR");
    const std::string kept = was ? was : "";
    unsetenv("STRUT_CONTENT_DIR");
    const auto checkout =
        std::filesystem::canonical(std::string(STRUT_TEST_SOURCE_DIR) + "/../../content");
    EXPECT_EQ(std::filesystem::canonical(ContentFiles::Folder()), checkout);
    setenv("STRUT_CONTENT_DIR", content_.c_str(), 1);
    EXPECT_EQ(ContentFiles::Folder(), content_);
    if (was)
        setenv("STRUT_CONTENT_DIR", kept.c_str(), 1);
    else
        unsetenv("STRUT_CONTENT_DIR");
}

TEST_F(ContentFilesTest, AFaultRefusesItsFileWithFileAndLineAndKeepsTheOthers) {
    struct Case {
        const char* file;
        const char* text;  // null: the file is missing
        std::vector<std::string> errors;
    };
    const Case cases[] = {
        {"catalogue.json",
         nullptr,
         {"content/catalogue.json: cannot read",
          "content/catalogue.json refused: the game goes without its apparel pieces, prices and "
          "outfits"}},
        {"levels.json",
         "{\"testLevels\": [\n  {\"name\": \"Long\", \"platformAmount\": 1e3,\n",
         {"content/levels.json:2: syntax error while parsing object key - unexpected end of "
          "input; expected string literal",
          "content/levels.json refused: the game goes without its test levels"}},
        {"levels.json",
         "{\"testLevels\": [\n"
         "  {\"name\": \"Home\", \"platformAmount\": 1000, \"stageAmount\": \"one\",\n"
         "   \"expertLayout\": false, \"gemsOnEveryPlatform\": false, \"gems\": true}]}",
         {"content/levels.json:2: testLevels[0].name: the name of one of the game's own scenes",
          "content/levels.json:2: testLevels[0].platformAmount: an amount is from 0 to 100, or "
          "-1 for the level's own",
          "content/levels.json:2: testLevels[0].stageAmount: expected a number, found a string",
          "content/levels.json:1: testLevels: no test level \"LevelTest\" (the developer menu "
          "loads it by name)",
          "content/levels.json:1: testLevels: no test level \"LongLevel\" (the developer menu "
          "loads it by name)",
          "content/levels.json:1: testLevels: no test level \"QuickJudges\" (the developer "
          "menu loads it by name)",
          "content/levels.json:1: testLevels: no test level \"ExpertLevel\" (the developer "
          "menu loads it by name)",
          "content/levels.json:1: testLevels: no test level \"ExpertLevelGems\" (the developer "
          "menu loads it by name)",
          "content/levels.json:3: unknown key \"gems\"",
          "content/levels.json refused: the game goes without its test levels"}},
        {"palette.json",
         "{\"white\": [1, 1, 1], \"clear\": [0, 0, 0, 0], \"pink\": [1, 0.36],\n"
         " \"hotPink\": [2, 0, 0], \"gold\": {\"like\": \"mist\"}, \"gem\": \"cyan\"}",
         {"content/palette.json:1: pink: a colour is [r, g, b] or [r, g, b, a]",
          "content/palette.json:2: hotPink[0]: a colour's channels are from 0 to 1",
          "content/palette.json:2: gold: missing key \"alpha\"",
          "content/palette.json:2: gold.like: no tone before this one is named \"mist\"",
          "content/palette.json:2: gem: expected an array, found a string",
          "content/palette.json:1: missing key \"green\"",
          "content/palette.json:1: missing key \"ink\"",
          "content/palette.json:1: missing key \"backdrop\"",
          "content/palette.json:1: missing key \"plum\"",
          "content/palette.json:1: missing key \"shopCard\"",
          "content/palette.json:1: missing key \"night\"",
          "content/palette.json:1: missing key \"card\"",
          "content/palette.json:1: missing key \"grey\"",
          "content/palette.json:1: missing key \"skin\"",
          "content/palette.json:1: missing key \"mist\"",
          "content/palette.json refused: the game goes without its colours (the screens show in "
          "grey)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + (c.text ? c.text : "(missing)"));
        UseFiles(c.file, c.text);
        Log::Clear();
        const std::string printed = Printed();
        EXPECT_EQ(Errors(), c.errors);
        // The refused file gives nothing; the others everything they hold.
        const std::string file = c.file;
        EXPECT_EQ(ApparelCatalogue::Loaded().pieces[0].empty(), file == "catalogue.json");
        EXPECT_EQ(ApparelCatalogue::Loaded().outfits.empty(), file == "catalogue.json");
        EXPECT_EQ(LevelTemplates::Loaded().testLevels.empty(), file == "levels.json");
        EXPECT_EQ(Color(Palette::kPink) == Color(1, 0.36f, 0.62f), file != "palette.json");
        EXPECT_EQ(printed.find("piece hair 0") != std::string::npos, file != "catalogue.json");
    }
}

TEST_F(ContentFilesTest, CatalogueFaultsNameTheirPieces) {
    // The shipped catalogue with three faults typed into it.
    std::string text = ReadText(Shipped() + "/catalogue.json");
    auto replace = [&](const std::string& from, const std::string& to) {
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    };
    replace("\"mesh\": \"WigWaves\"", "\"mesh\": \"WigWavy\"");
    replace("\"price\": 1500", "\"price\": -5");
    replace("\"style\": 3", "\"style\": 9");
    UseFiles("catalogue.json", text.c_str());
    Log::Clear();
    (void)ApparelCatalogue::Loaded();
    const std::vector<std::string> errors = Errors();
    ASSERT_EQ(errors.size(), 4u) << ::testing::PrintToString(errors);
    EXPECT_EQ(errors[0],
              "content/catalogue.json:7: pieces.hair[1].mesh: no garment mesh is named "
              "\"WigWavy\"");
    EXPECT_EQ(errors[1],
              "content/catalogue.json:14: pieces.hair[3].shop.price: a price is from 0 "
              "to 1000000000 gems");
    EXPECT_NE(errors[2].find("style: a style is from 0 to 5"), std::string::npos) << errors[2];
    EXPECT_EQ(errors[3],
              "content/catalogue.json refused: the game goes without its apparel "
              "pieces, prices and outfits");
}

// The window's reload key reads the files again: an edit that loads replaces what the game had,
// one with a fault is refused whole and the game keeps what it had, and a mended file loads.
TEST_F(ContentFilesTest, AReloadTakesAFileThatLoadsAndKeepsTheOldOneForARefusedFile) {
    UseFiles();
    ASSERT_EQ(Color(Palette::kPink), Color(1, 0.36f, 0.62f));
    const size_t outfits = ApparelCatalogue::Loaded().outfits.size();
    ASSERT_GT(outfits, 0u);
    const std::string shipped = ReadText(content_ + "/palette.json");
    std::string edited = shipped;
    const std::string pink = "\"pink\": [1, 0.36, 0.62]";
    ASSERT_NE(edited.find(pink), std::string::npos);
    edited.replace(edited.find(pink), pink.size(), "\"pink\": [1, 0, 0]");

    std::ofstream(content_ + "/palette.json") << edited;
    Log::Clear();
    EXPECT_EQ(ContentFiles::ReloadAll(), 0);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
    EXPECT_EQ(Color(Palette::kPink), Color(1, 0, 0));

    // Half an edit: refused, and the game keeps the pink it had; the other files are untouched.
    std::ofstream(content_ + "/palette.json") << "{\"white\": [1, 1, 1],\n \"pink\": [1, 0.5";
    std::filesystem::remove(content_ + "/catalogue.json");
    Log::Clear();
    EXPECT_EQ(ContentFiles::ReloadAll(), 2);
    const std::vector<std::string> errors = Errors();
    for (const char* line : {"content/palette.json refused: the game keeps the one it read before",
                             "content/catalogue.json refused: the game keeps the one it read "
                             "before"})
        EXPECT_NE(std::find(errors.begin(), errors.end(), line), errors.end())
            << ::testing::PrintToString(errors);
    EXPECT_EQ(Color(Palette::kPink), Color(1, 0, 0));
    EXPECT_EQ(ApparelCatalogue::Loaded().outfits.size(), outfits);
    EXPECT_FALSE(LevelTemplates::Loaded().testLevels.empty());

    std::ofstream(content_ + "/palette.json") << shipped;
    std::filesystem::copy_file(Shipped() + "/catalogue.json", content_ + "/catalogue.json");
    EXPECT_EQ(ContentFiles::ReloadAll(), 0);
    EXPECT_EQ(Color(Palette::kPink), Color(1, 0.36f, 0.62f));
}

// Every scene builds and a level plays its first second without a single content file: the
// shops are empty, the outfits white, the screens grey, and the errors say why.
TEST_F(ContentFilesTest, TheGamePlaysWithoutItsContent) {
    std::filesystem::remove_all(content_);
    ContentFiles::SetFolderForTests(content_);
    Log::Clear();
    Engine engine;
    GameScenes::Register(engine);
    for (int scene : {1, 3, 4, 2}) {
        SCOPED_TRACE(scene);
        engine.LoadSceneImmediately(scene);
        for (int frame = 0; frame < 60; ++frame) engine.Step(1.f / 60);
    }
    EXPECT_FALSE(engine.FindScene("LongLevel")) << "no test levels without their file";
    std::vector<std::string> refused;
    for (const std::string& line : Errors())
        if (line.find(" refused: ") != std::string::npos) refused.push_back(line);
    EXPECT_EQ(refused.size(), 3u) << ::testing::PrintToString(Errors());
}

}  // namespace
