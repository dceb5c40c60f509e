// Scene files read through the game's registry: what a file sets arrives in the components,
// templates instance with their overrides and keep their own references, and bad content is
// refused with "file:line: what" while the rest of the file still loads.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/SceneFiles.h"
#include "game/flow/ScreenTransition.h"
#include "game/results/CoinFountain.h"
#include "game/results/LoseController.h"
#include "game/runway/LevelManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneDump.h"
#include "platform/scene/SceneFile.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/support/FreshEngineTest.h"

namespace {
// Feeds a SceneLibrary with JSON text held in memory and checks the trees it builds. A test puts
// text in files under a path, has the library build it, then reads the components, the log or the
// problems the library kept for that path. The library keeps what it has parsed, so changed text
// shows after Forget or ReloadInPlace. ReloadInPlace builds the new trees at once, and the tests
// run one engine step before they check that the old ones are gone. Component types come from the
// game's own registry, so the JSON must use field names that registry declares.
class SceneFileTest : public FreshEngineTest {
  protected:
    // The reader looks in files each time it is called, so a test may add, change or clear text
    // between loads. A null result is how a path is shown not to exist. files is declared after
    // library and so is constructed later: the reader may be stored here but must not be called
    // while library is being constructed.
    SceneLibrary library{SceneFiles::Registry(), "", [this](std::string_view path) {
                             auto it = files.find(std::string(path));
                             return it == files.end() ? nullptr : &it->second;
                         }};
    std::map<std::string, std::string> files;

    // Gives the problems as "file:line: what" strings in the library's order. No Instance call is
    // needed first: BadContentIsRefusedWithItsFileAndLine asks straight after Forget, so asking
    // for the problems is enough to have the file parsed.
    std::vector<std::string> Problems(const std::string& path) {
        std::vector<std::string> out;
        for (const SceneProblem& p : library.ProblemsOf(path)) out.push_back(p.ToString());
        return out;
    }
};

// Takes a path with slashes, such as "box/offer", down from obj. A null obj or a path with no
// match gives null, so the result of one lookup can be passed to the next without a check between.
SceneObject* Child(SceneObject* obj, const char* path) {
    Transform* t = obj ? obj->transform().Find(path) : nullptr;
    return t ? &t->gameObject() : nullptr;
}

// One file holds each kind of value under test: numbers, vectors, enum names, curve keys, paths to
// objects and button actions. LoseController sits on the root, before the children it points to,
// so its references can be settled only once those children exist.
TEST_F(SceneFileTest, FieldsReferencesAndActionsArriveBeforeAnythingWakes) {
    files["screen.json"] = R"({
  "name": "loseMenu",
  "components": [
    {"component": "RectTransform", "sizeDelta": [300, 200], "anchoredPosition": [10, -20]},
    {"component": "LoseController", "countDownTime": 5, "overlay": "tint",
     "bribeText": "box/offer", "ElasticCurve": [[1, 1], [0, 0, 0, 4]]}
  ],
  "children": [
    {"name": "tint", "tag": "Finish", "layer": 5,
     "components": [{"component": "Image", "color": [1, 0.5, 0.25], "type": "Filled",
                     "fillMethod": "Horizontal"}]},
    {"name": "box", "active": false, "scale": [2, 2, 1], "children": [{"name": "offer"}]},
    {"name": "no", "components": [{"component": "RectTransform"},
     {"component": "Button", "onClick": ["tap", ".:LoseController.NoThanks"]}]}
  ]
})";
    SceneObject* root = library.Instance("screen.json", nullptr);
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(Problems("screen.json").empty());
    auto* lose = root->GetComponent<LoseController>();
    ASSERT_NE(lose, nullptr);
    EXPECT_EQ(lose->countDownTime, 5);
    // The controller woke on a shown tree with its fields already set (it reads countDownTime).
    EXPECT_EQ(lose->timeCount, 5);
    // The type of the field decides what a path gives. overlay receives the Image on tint, while
    // bribeText receives the object offer itself. offer stands under the inactive box, so the
    // lookup has to pass through hidden parents.
    EXPECT_EQ(lose->overlay.get(), Child(root, "tint")->GetComponent<Image>());
    EXPECT_EQ(lose->bribeText.get(), Child(root, "box/offer"));
    // Keys come sorted by time whatever order the file gave them.
    ASSERT_EQ(lose->ElasticCurve.keys.size(), 2u);
    // The file gives [1, 1] first and [0, 0, 0, 4] second. Sorted, the key at time 1 moves to
    // index 1; in file order index 1 would have time 0. The two keys also show that a key may have
    // two numbers or four.
    EXPECT_FLOAT_EQ(lose->ElasticCurve.keys[1].time, 1);
    const Image* tint = lose->overlay.get();
    EXPECT_FLOAT_EQ(tint->color.a, 1);  // alpha may be left out
    EXPECT_EQ(tint->type, Image::Type::Filled);
    EXPECT_EQ(tint->fillMethod, Image::FillMethod::Horizontal);
    EXPECT_EQ(tint->gameObject().tag, "Finish");
    EXPECT_EQ(tint->gameObject().layer, 5);
    EXPECT_FALSE(Child(root, "box")->activeSelf());
    EXPECT_FLOAT_EQ(Child(root, "box")->transform().localScale().x, 2);
    const auto* rect = root->GetComponent<RectTransform>();
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, -20);
    EXPECT_FLOAT_EQ(rect->sizeDelta().x, 300);
    // The two listeners come from two forms of entry: "tap" is a bare name, and
    // ".:LoseController.NoThanks" is an object path, a colon, then type and method. The controller
    // is on the root and the button on the child "no", so "." means the root of the file, not the
    // button's own object.
    EXPECT_EQ(Child(root, "no")->GetComponent<Button>()->onClick.listenerCount(), 2u);
}

// The row places one template twice. left changes the name alone and so shows the template's plain
// values. right adds a colour on its root, a new caption text through overrides, which are keyed
// by the child's path, and one more child. Checking both shows that what right changes does not
// leak into left.
TEST_F(SceneFileTest, TemplatesInstanceWithOverridesAndKeepTheirOwnReferences) {
    files["t/button.json"] = R"({
  "name": "button",
  "components": [{"component": "RectTransform", "sizeDelta": [100, 50]},
                 {"component": "Image", "sprite": "pill"},
                 {"component": "LoseController", "noThanksText": "caption"}],
  "children": [{"name": "caption", "components": [{"component": "RectTransform"},
                {"component": "Text", "text": "OK", "fontSize": 40}]}]
})";
    files["t/row.json"] = R"({"name": "row", "children": [
  {"template": "t/button.json", "name": "left"},
  {"template": "t/button.json", "name": "right",
   "components": [{"component": "Image", "color": [0, 1, 0, 1]}],
   "overrides": {"caption": {"components": [{"component": "Text", "text": "Go"}]}},
   "children": [{"name": "extra"}]}
]})";
    SceneObject* row = library.Instance("t/row.json", nullptr);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(Problems("t/row.json").empty());
    SceneObject* left = Child(row, "left");
    SceneObject* right = Child(row, "right");
    ASSERT_TRUE(left && right);
    EXPECT_EQ(Child(left, "caption")->GetComponent<Text>()->text, "OK");
    EXPECT_EQ(Child(right, "caption")->GetComponent<Text>()->text, "Go");
    // The override for caption names just its text, so the font size of 40 has to come through
    // from the template.
    EXPECT_EQ(Child(right, "caption")->GetComponent<Text>()->fontSize, 40);
    // Fields the instance gives replace the template's; the rest stay.
    EXPECT_EQ(right->GetComponent<Image>()->sprite, "pill");
    EXPECT_FLOAT_EQ(right->GetComponent<Image>()->color.r, 0);
    // The Image entry on right must change the Image the template brought. Were it added beside
    // that one, the count would be 2 and the colour and the sprite would be on different
    // components.
    EXPECT_EQ(right->GetComponents<Image>().size(), 1u);
    EXPECT_NE(Child(right, "extra"), nullptr);
    // A reference inside the template points into its own instance.
    EXPECT_EQ(right->GetComponent<LoseController>()->noThanksText.get(),
              Child(right, "caption")->GetComponent<Text>());
    EXPECT_EQ(left->GetComponent<LoseController>()->noThanksText.get(),
              Child(left, "caption")->GetComponent<Text>());
    // Parsed once: a second instance reads nothing again.
    const SceneNode* parsed = library.Load("t/button.json");
    // With the map empty the reader finds nothing, so the next Instance can succeed only from the
    // parses the library kept. The equal pointer from Load shows it is the same parse and not a
    // new one.
    files.clear();
    EXPECT_NE(library.Instance("t/row.json", nullptr), nullptr);
    EXPECT_EQ(library.Load("t/button.json"), parsed);
    // Forget drops the kept parses, so the next Load must go to the reader again, and the empty
    // map gives it null. Node pointers taken earlier, such as parsed, are not to be used past this
    // call.
    library.Forget();
    EXPECT_EQ(library.Load("t/row.json"), nullptr);
}

TEST_F(SceneFileTest, BadContentIsRefusedWithItsFileAndLine) {
    const struct {
        const char* text;
        const char* problem;
    } cases[] = {
        {"{\"name\": \"a\",\n \"components\": [{\"component\": \"Imag\"}]}",
         "bad.json:2: unknown component \"Imag\""},
        {"{\"name\": \"a\",\n \"components\": [{\"component\": \"Image\",\n \"colour\": [1, 1, "
         "1]}]}",
         "bad.json:3: unknown field \"colour\" on Image"},
        {"{\"name\": \"a\", \"components\": [{\"component\": \"Text\",\n \"fontSize\": \"big\"}]}",
         "bad.json:2: Text.field fontSize: expected a whole number, got \"big\""},
        {"{\"name\": \"a\", \"components\": [{\"component\": \"Image\", \"type\": \"Round\"}]}",
         "bad.json:1: Image.field type: \"Round\" is not one of Simple, Sliced, Filled"},
        {"{\"name\": \"a\", \"components\": [\n{\"component\": \"LoseController\",\n "
         "\"overlay\": \"nowhere\"}]}",
         "bad.json:3: reference overlay to a missing object \"nowhere\""},
        {"{\"name\": \"a\", \"components\": [{\"component\": \"LoseController\", \"overlay\": "
         "\"b\"}],\n \"children\": [{\"name\": \"b\"}]}",
         "bad.json:1: reference overlay: \"b\" has no Image"},
        {"{\"name\": \"a\", \"components\": [{\"component\": \"Button\",\n \"onClick\": "
         "[\".:Button.Fly\"]}]}",
         "bad.json:2: unknown method \"Button.Fly\" (Type.Method)"},
        {"{\"name\": \"a\",\n \"template\": \"cycle1.json\"}",
         "cycle2.json:1: template cycle: bad.json -> cycle1.json -> cycle2.json -> bad.json"},
        {"{\"name\": \"a\",\n \"colour\": 1}", "bad.json:2: unknown key \"colour\" on object a"},
        {"{\"name\": \"a\",\n \"children\": [{\"name\": \"b\",,}]}", "bad.json:2: "},
        {"[1, 2]", "bad.json:1: a scene file holds one object, {\"name\": ...}"},
        {"{\"name\": \"a\", \"children\": [\n{\"name\": \"b/c\"}]}",
         "bad.json:2: an object needs a \"name\" (a non-empty string without '/')"},
        {"{\"name\": \"a\", \"components\": [{\"component\": \"CoinFountain\",\n "
         "\"CoinTemplate\": \"none.json\"}]}",
         "bad.json:2: template CoinTemplate: none.json could not be loaded: none.json: no such"},
        {"{\"name\": \"a\", \"components\": [{\"component\": \"CoinFountain\",\n "
         "\"CoinTemplate\": \"bad.json\"}]}",
         "bad.json:2: template cycle: bad.json -> bad.json"},
        {"{\"name\": \"a\", \"components\": [{\"component\": \"CoinFountain\",\n "
         "\"CoinTemplate\": 3}]}",
         "bad.json:2: CoinFountain.field CoinTemplate: expected a scene file's path, got 3"},
    };
    // These two serve the template cycle case. bad.json names cycle1.json, that names cycle2.json,
    // and that names bad.json again. The problem is told at the file that closes the ring, so it
    // begins with cycle2.json:1 though bad.json was the one asked for.
    files["cycle1.json"] = "{\"name\": \"c1\", \"template\": \"cycle2.json\"}";
    files["cycle2.json"] = "{\"name\": \"c2\", \"template\": \"bad.json\"}";
    for (const auto& c : cases) {
        // The cases share the path bad.json. Without Forget the parse of the case before would
        // still be held, and its problems would be compared with this case's text.
        library.Forget();
        files["bad.json"] = c.text;
        const auto problems = Problems("bad.json");
        ASSERT_FALSE(problems.empty()) << c.text;
        // rfind with position 0 finds a match at the very start or none, so this tests a prefix.
        // That lets the case with the doubled comma expect just "bad.json:2: " and leave the
        // parser's own wording open.
        EXPECT_EQ(problems[0].rfind(c.problem, 0), 0u) << problems[0];
        // Never a crash: what loaded is built.
        library.Instance("bad.json", nullptr);
    }
}

// The good child comes before the faulty one, and the faulty component has a valid field after the
// unknown one. Both texts arriving shows that a problem costs its own field or component and not
// what stands around it.
TEST_F(SceneFileTest, WhatLoadsIsBuiltWithOneClearError) {
    files["half.json"] = R"({"name": "panel", "children": [
  {"name": "good", "components": [{"component": "Text", "text": "kept"}]},
  {"name": "bad", "components": [{"component": "Text", "size": 3, "text": "also kept"},
                                 {"component": "Sparkle"}]}
]})";
    SceneObject* root = library.Instance("half.json", nullptr);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(Child(root, "good")->GetComponent<Text>()->text, "kept");
    EXPECT_EQ(Child(root, "bad")->GetComponent<Text>()->text, "also kept");
    EXPECT_TRUE(Log::Contains(LogLevel::Error,
                              "half.json:3: unknown field \"size\" on Text (and 1 more, below)"));
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "half.json:4: unknown component \"Sparkle\""));
    // A file that is not there builds nothing and says so.
    EXPECT_EQ(library.Instance("missing.json", nullptr), nullptr);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "missing.json: no such content file"));
}

TEST_F(SceneFileTest, ATemplateFieldSpawnsItsFileAsParsed) {
    files["t/coin.json"] = R"({"name": "coin",
  "components": [{"component": "RectTransform", "sizeDelta": [7, 7]},
                 {"component": "LoseController", "overlay": "shine"}],
  "children": [{"name": "shine", "components": [{"component": "Image", "sprite": "disc"}]}]})";
    files["burst.json"] = R"({"name": "burst",
  "components": [{"component": "CoinFountain", "CoinTemplate": "t/coin.json"}]})";
    SceneObject* burst = library.Instance("burst.json", nullptr);
    ASSERT_NE(burst, nullptr);
    EXPECT_TRUE(Problems("burst.json").empty());
    // The recipe is copied out of the component. Its name is that of the root object in coin.json,
    // not the field's name or the path; the path is kept apart in file, which is what the dump
    // writes at the end.
    const Template recipe = burst->GetComponent<CoinFountain>()->CoinTemplate;
    EXPECT_EQ(recipe.name, "coin");
    EXPECT_EQ(recipe.file, "t/coin.json");
    // Each spawn is built from the parse, even once the library has forgotten the file.
    files.clear();
    // After this neither the text nor the library's parse can be reached through the library, so
    // the recipe itself has to keep what its spawns are built from. Spawning twice also shows that
    // a spawn does not use it up.
    library.Forget();
    for (int i = 0; i < 2; ++i) {
        SceneObject* coin = engine->Instantiate(recipe, &burst->transform());
        EXPECT_EQ(coin->name, "coin(Clone)");
        EXPECT_FLOAT_EQ(coin->GetComponent<RectTransform>()->sizeDelta().x, 7);
        SceneObject* shine = Child(coin, "shine");
        ASSERT_NE(shine, nullptr);
        EXPECT_EQ(shine->GetComponent<Image>()->sprite, "disc");
        // A reference inside the spawn points into that spawn.
        EXPECT_EQ(coin->GetComponent<LoseController>()->overlay.get(),
                  shine->GetComponent<Image>());
    }
    // A file written from the tree names the template by its file.
    const std::string written =
        SceneDump::Pretty(SceneDump::Write(*burst, SceneFiles::Registry(), {false}));
    // The dump gives the field as the template's path and does not write out the coin's tree,
    // which is the form burst.json itself had.
    EXPECT_NE(written.find(R"("CoinTemplate": "t/coin.json")"), std::string::npos) << written;
}

// The leading slash in "/Canvas/hud/dots" starts the path at the scene's root objects and not at
// the root of the file. hud therefore has to stand under Canvas before screen.json is built.
TEST_F(SceneFileTest, AReferenceOutsideTheFileFindsHiddenObjectsAndTheRebuiltTree) {
    files["hud.json"] = R"({"name": "hud", "children": [
  {"name": "dots", "components": [{"component": "Image", "sprite": "pill"}]}]})";
    files["screen.json"] = R"({"name": "screen",
  "components": [{"component": "LoseController", "overlay": "/Canvas/hud/dots"}]})";
    SceneObject* canvas = engine->CreateObject("Canvas");
    SceneObject* hud = library.Instance("hud.json", &canvas->transform());
    ASSERT_NE(hud, nullptr);
    hud->SetActive(false);  // the game hides the HUD behind other screens
    SceneObject* screen = library.Instance("screen.json", &canvas->transform());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetComponent<LoseController>()->overlay.get(),
              Child(hud, "dots")->GetComponent<Image>());

    // Both rebuilt: the new screen's reference is to the new HUD, not to the one going away.
    files["hud.json"] = R"({"name": "hud", "children": [
  {"name": "dots", "components": [{"component": "Image", "sprite": "disc"}]}]})";
    // Only the text of hud.json changed, yet the count is 2: the reload rebuilds each tree
    // Instance made, changed or not. The new screen's path matches both the old and the new HUD by
    // name for a while, and it must take the new one.
    EXPECT_EQ(library.ReloadInPlace(*engine), 2);
    engine->Step(1.f / 60);
    SceneObject* newScreen = Child(canvas, "screen");
    ASSERT_NE(newScreen, nullptr);
    Image* dots = newScreen->GetComponent<LoseController>()->overlay.get();
    ASSERT_NE(dots, nullptr);
    EXPECT_EQ(dots->sprite, "disc");
}

TEST_F(SceneFileTest, ReloadRebuildsInPlaceAndMovesReferences) {
    files["panel.json"] = R"({"name": "panel", "children": [
  {"name": "tint", "components": [{"component": "Image", "sprite": "pill"}]}]})";
    SceneObject* holder = engine->CreateObject("holder");
    engine->CreateObject("before", &holder->transform());
    SceneObject* old = library.Instance("panel.json", &holder->transform());
    // With a sibling on each side, the rebuilt panel's place can be checked: put at the end of the
    // list it would have index 2, but it must come back at index 1, between the two.
    engine->CreateObject("after", &holder->transform());
    old->SetActive(false);  // hidden by the game since: it stays hidden
    // A Ref tests false once its object is gone, so it can be asked about the old tree after the
    // reload, when the plain pointer may no longer be followed.
    const Ref<SceneObject> oldRef(old);
    // This object comes from code and no file describes its overlay, so rebuilding panel.json
    // cannot set it afresh. The reload has to find the reference into the old tree and move it to
    // the Image at the same place, tint, in the new one.
    auto* user = engine->CreateObject("user")->AddComponent<LoseController>();
    user->overlay = Child(old, "tint")->GetComponent<Image>();

    files["panel.json"] = R"({"name": "panel", "children": [
  {"name": "tint", "components": [{"component": "Image", "sprite": "disc"}]}]})";
    EXPECT_EQ(library.ReloadInPlace(*engine), 1);
    engine->Step(1.f / 60);
    EXPECT_FALSE(oldRef);
    const auto& kids = holder->transform().children();
    ASSERT_EQ(kids.size(), 3u);
    EXPECT_EQ(kids[0]->gameObject().name, "before");
    EXPECT_EQ(kids[1]->gameObject().name, "panel");
    EXPECT_EQ(kids[2]->gameObject().name, "after");
    SceneObject* now = &kids[1]->gameObject();
    EXPECT_FALSE(now->activeSelf());
    ASSERT_TRUE(user->overlay);
    EXPECT_EQ(user->overlay->sprite, "disc");
    EXPECT_EQ(user->overlay.get(), Child(now, "tint")->GetComponent<Image>());
    // A file broken since keeps the tree there is.
    files["panel.json"] = "{";
    const Ref<SceneObject> nowRef(now);
    // The lone brace does not parse, so nothing is rebuilt and the count is 0. The panel must
    // still be known to the library afterwards, or the mended text below would not bring it to 1.
    EXPECT_EQ(library.ReloadInPlace(*engine), 0);
    engine->Step(1.f / 60);
    EXPECT_TRUE(nowRef);
    // Mended, it is rebuilt at the next reload.
    files["panel.json"] = R"({"name": "panel", "children": [{"name": "tint"}]})";
    EXPECT_EQ(library.ReloadInPlace(*engine), 1);
    // No step has run since the reload, so the reference must be empty as soon as ReloadInPlace
    // returns.
    EXPECT_FALSE(user->overlay);  // the new tint has no Image for it
}

TEST_F(SceneFileTest, WhatCodeAddsComesBeforeWakingAndAgainAfterAReload) {
    files["panel.json"] = R"({"name": "panel", "components": [{"component": "LoseController"}]})";
    int finished = 0;
    // The library keeps this function and calls it again on each reload, so finished, which it
    // holds by reference, has to be alive whenever ReloadInPlace runs.
    auto finish = [&finished](SceneObject& root) {
        ++finished;
        // What the file cannot say; the controller reads it as it wakes.
        if (auto* lose = root.GetComponent<LoseController>()) lose->countDownTime = 7;
    };
    SceneObject* first = library.Instance("panel.json", nullptr, finish);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(first->GetComponent<LoseController>()->timeCount, 7);
    // What the scene adds once the tree is built runs at once, and after the tree's own step.
    std::vector<int> order;
    // The value pushed is the number of finish calls so far, which records the order of the two
    // steps as well as how often this one ran.
    library.Extend(*first, [&](SceneObject&) { order.push_back(finished); });
    EXPECT_EQ(order, std::vector<int>{1});

    EXPECT_EQ(library.ReloadInPlace(*engine), 1);
    engine->Step(1.f / 60);
    EXPECT_EQ(finished, 2);
    // On the reload finish runs first and raises finished to 2, then the extension pushes it. Run
    // the other way round, the second entry would be 1.
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    SceneObject* again = engine->Find("panel");
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, first);
    EXPECT_EQ(again->GetComponent<LoseController>()->timeCount, 7);
}

TEST_F(SceneFileTest, AFileFillsATemplatesCloneBeforeItWakes) {
    files["note.json"] = R"({"name": "note", "active": false, "components": [
    {"component": "LoseController", "countDownTime": 5, "overlay": "tint"}],
  "children": [{"name": "tint", "components": [{"component": "Image"}]}]})";
    std::vector<SceneProblem> problems;
    // Fill puts the file's tree on a root that the engine has already made, while the template is
    // being built. It returns whether that worked and adds what went wrong to the caller's list,
    // which the lambda holds by reference.
    const Template note{
        "note", [&](SceneObject& root) { EXPECT_TRUE(library.Fill("note.json", root, problems)); }};
    SceneObject* clone = engine->Instantiate(note);
    ASSERT_NE(clone, nullptr);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(clone->name, "note(Clone)");  // the clone keeps its name
    EXPECT_FALSE(clone->activeSelf());      // the file's root was hidden
    auto* lose = clone->GetComponent<LoseController>();
    ASSERT_NE(lose, nullptr);
    EXPECT_EQ(lose->overlay.get(), Child(clone, "tint")->GetComponent<Image>());
    // The controller sets timeCount from countDownTime as it wakes, and the clone was hidden until
    // now, so the value is checked only after the clone is shown.
    clone->SetActive(true);
    EXPECT_EQ(lose->timeCount, 5);
    // Filled objects are the game's to keep: the reload key leaves them.
    EXPECT_EQ(library.ReloadInPlace(*engine), 0);

    SceneObject* bare = engine->CreateObject("bare");
    problems.clear();
    EXPECT_FALSE(library.Fill("missing.json", *bare, problems));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].what, "no such content file");
}

// InstanceScene takes the names of the roots to build, and one file may be built over several
// calls. The paths in it start at the scene's roots, as in "holder/view", and not at the object
// that has the component.
TEST_F(SceneFileTest, ASceneFileBuildsTheRootsAskedForInItsOrderAtTheSceneRoot) {
    // The root is the scene; its children are the scene's objects, built where the scene asks.
    files["level.json"] = R"({"name": "Level", "children": [
  {"name": "manager", "components": [{"component": "LevelManager", "faceCamView": "holder/view"}]},
  {"name": "holder", "children": [{"name": "view", "active": false}]},
  {"name": "late", "components": [{"component": "LevelManager", "faceCamFrame": "holder/view"}]},
  {"name": "alone", "components": [{"component": "LevelManager", "faceCamView": "box/inner"}]},
  {"name": "box", "children": [{"name": "inner"}]}]})";
    // An object already at the scene root shows that the built roots are added after what is
    // there.
    engine->CreateObject("first");
    std::vector<SceneProblem> problems;
    // In the file's order, whatever order they are asked in; a reference across roots finds a
    // hidden object.
    std::vector<SceneObject*> built =
        library.InstanceScene(*engine, "level.json", {"holder", "manager"}, problems);
    EXPECT_TRUE(problems.empty());
    ASSERT_EQ(built.size(), 2u);
    EXPECT_EQ(built[0]->name, "manager");
    EXPECT_EQ(built[1]->name, "holder");
    std::vector<std::string> roots;
    for (SceneObject* r : engine->RootObjects()) roots.push_back(r->name);
    EXPECT_EQ(roots, (std::vector<std::string>{"first", "manager", "holder"}));
    SceneObject* view = Child(built[1], "view");
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->activeSelf());
    // manager comes before holder in the file, so holder did not exist when manager was made.
    // References across the roots of one call must wait until all of them are built.
    EXPECT_EQ(built[0]->GetComponent<LevelManager>()->faceCamView.get(), view);
    // Later, a root finds one the scene built before.
    built = library.InstanceScene(*engine, "level.json", {"late"}, problems);
    ASSERT_EQ(built.size(), 1u);
    EXPECT_EQ(built[0]->GetComponent<LevelManager>()->faceCamFrame.get(), view);
    EXPECT_TRUE(problems.empty());
    // A name the file lacks, and a reference to a root not built, are told.
    built = library.InstanceScene(*engine, "level.json", {"alone", "nobody"}, problems);
    ASSERT_EQ(built.size(), 1u);
    EXPECT_FALSE(built[0]->GetComponent<LevelManager>()->faceCamView);
    std::vector<std::string> told;
    for (const SceneProblem& p : problems) told.push_back(p.ToString());
    EXPECT_EQ(told, (std::vector<std::string>{
                        "level.json:1: no object \"nobody\" in the scene",
                        "level.json:5: reference faceCamView to a missing object \"box/inner\""}));
}

TEST_F(SceneFileTest, AFileBuildsOntoAnEngineTemplatesRoot) {
    files["wipe.json"] = R"({"name": "wipe", "components": [
  {"component": "ScreenTransition", "mainImage": "img", "overTime": 2}],
  "children": [{"name": "img", "components": [{"component": "Image"}]}]})";
    // Here Fill is called without a list, so its problems are read back from the library through
    // Problems.
    const Template wipe{"screenTransition",
                        [this](SceneObject& root) { library.Fill("wipe.json", root); }};
    SceneObject* a = engine->Instantiate(wipe);
    SceneObject* b = engine->Instantiate(wipe);
    EXPECT_TRUE(Problems("wipe.json").empty());
    for (SceneObject* root : {a, b}) {
        // The template's root keeps its name; the file's tree is on it, wired from it.
        EXPECT_EQ(root->name, "screenTransition(Clone)");
        auto* transition = root->GetComponent<ScreenTransition>();
        ASSERT_NE(transition, nullptr);
        EXPECT_FLOAT_EQ(transition->overTime, 2);
        // Two clones are made before either is checked, so a reference shared between them would
        // show: each must point to the img under its own root.
        EXPECT_EQ(transition->mainImage.get(), Child(root, "img")->GetComponent<Image>());
        EXPECT_TRUE(root->activeInHierarchy());
    }
}

TEST_F(SceneFileTest, ACompletionFinishesTheTreeBeforeItWakesAndAgainOnReload) {
    files["list.json"] = R"({"name": "list", "components": [{"component": "LoseController"}],
  "children": [{"name": "content"}]})";
    files["entry.json"] = R"({"name": "entry", "components": [{"component": "Image"}]})";
    int completions = 0;
    // What code adds for data the file cannot know: two entries, and a field.
    auto complete = [&](SceneObject& root) {
        ++completions;
        root.GetComponent<LoseController>()->countDownTime = 7;
        SceneObject* content = Child(&root, "content");
        for (int i = 0; i < 2; ++i)
            library.Instance("entry.json", &content->transform())->name =
                "entry" + std::to_string(i);
    };
    SceneObject* holder = engine->CreateObject("holder");
    SceneObject* list = library.Instance("list.json", &holder->transform(), complete);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetComponent<LoseController>()->timeCount, 7) << "woke after its completion";
    const Ref<SceneObject> oldEntry(Child(list, "content/entry0"));
    ASSERT_TRUE(oldEntry);

    files["entry.json"] = R"({"name": "entry", "components": [{"component": "Image",
  "sprite": "disc"}]})";
    // The list is rebuilt with its completion; its entries come from that alone, once each.
    EXPECT_EQ(library.ReloadInPlace(*engine), 1);
    engine->Step(1.f / 60);
    EXPECT_FALSE(oldEntry);
    EXPECT_EQ(completions, 2);
    ASSERT_EQ(holder->transform().children().size(), 1u);
    SceneObject* now = &holder->transform().children()[0]->gameObject();
    EXPECT_EQ(now->GetComponent<LoseController>()->timeCount, 7);
    ASSERT_EQ(Child(now, "content")->transform().children().size(), 2u);
    EXPECT_EQ(Child(now, "content/entry1")->GetComponent<Image>()->sprite, "disc");
    // The next reload still knows the list and what finishes it.
    EXPECT_EQ(library.ReloadInPlace(*engine), 1);
    EXPECT_EQ(completions, 3);
}

// Position, rotation, scale, layer and the hidden label are all set away from their usual values,
// because a value the dump dropped would otherwise come back as the default and pass. The Euler
// angles give quaternion parts that are not short decimals, which tests the digits written.
TEST_F(SceneFileTest, AWrittenTreeReadsBackTheSame) {
    // A 3D object placed, turned and scaled, and a screen: what the dump writes as a file loads
    // into the tree it was written from.
    SceneObject* root = engine->CreateObject("prop");
    root->transform().SetLocalPosition({1.5f, -2, 3});
    root->transform().SetLocalRotation(Quaternion::Euler(10, 20, 30));
    root->transform().SetLocalScale({2, 2, 0.5f});
    root->layer = 7;
    SceneObject* child = engine->CreateObject("label", &root->transform());
    child->AddComponent<RectTransform>()->SetAnchoredPosition({12.25f, -3});
    child->AddComponent<Text>()->text = "Hi";
    child->SetActive(false);
    // Passing {false} gives the form that is read back as a file; the comparison below uses {true}
    // on both trees.
    files["written.json"] =
        SceneDump::Pretty(SceneDump::Write(*root, SceneFiles::Registry(), {false}));
    SceneObject* loaded = library.Instance("written.json", nullptr);
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(Problems("written.json").empty());
    EXPECT_EQ(SceneDump::Pretty(SceneDump::Write(*loaded, SceneFiles::Registry(), {true})),
              SceneDump::Pretty(SceneDump::Write(*root, SceneFiles::Registry(), {true})));
}

TEST_F(SceneFileTest, SchemaListsEachDeclaredFieldOnce) {
    const Json schema = SceneFiles::Registry().Schema();
    const Json* lose = schema.Find("LoseController");
    ASSERT_NE(lose, nullptr);
    const Json* overlay = lose->Find("fields") ? lose->Find("fields")->Find("overlay") : nullptr;
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->Find("kind")->asString(), "ref");
    EXPECT_EQ(overlay->Find("target")->asString(), "Image");
    const Json* type = schema.Find("Image")->Find("fields")->Find("type");
    // These are the names a file may use for the field, in the same order as in the problem told
    // for "Round" above.
    EXPECT_EQ(type->Find("values")->Dump(), R"(["Simple","Sliced","Filled"])");
    // A type declared in two places (the events' panels and the level scene each name fields of
    // the level's manager) is one entry with the fields of both.
    std::set<std::string> typeNames;
    // insert gives false in second when the name is already in the set, so a type registered as
    // two entries fails here under its name.
    for (const auto& t : SceneFiles::Registry().types())
        EXPECT_TRUE(typeNames.insert(t->name).second) << t->name << " declared as two types";
    const Json* manager = schema.Find("LevelManager")->Find("fields");
    EXPECT_NE(manager->Find("eventDance"), nullptr);
    EXPECT_NE(manager->Find("faceCamView"), nullptr);
    // One declaration a field: a name twice in a type would be read by one and dumped by both.
    for (const auto& t : SceneFiles::Registry().types()) {
        // The set starts empty for each type: two types may both have a field of one name, but a
        // single type may not have it twice.
        std::set<std::string> names;
        for (const FieldDecl& f : t->fields)
            EXPECT_TRUE(names.insert(f.name).second) << t->name << "." << f.name;
    }
}

TEST_F(SceneFileTest, EveryContentFileLoadsCleanly) {
    // With no files found, the loop below would have nothing to report and the test would pass
    // without checking anything. This test reads the game's own content and not the fixture's map,
    // and ADD_FAILURE does not stop it, so one run lists every problem.
    ASSERT_FALSE(SceneFiles::AllFiles().empty());
    for (const std::string& problem : SceneFiles::Check()) ADD_FAILURE() << problem;
}
}  // namespace
