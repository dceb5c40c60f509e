/*
 * Drives the UI layer through a real Engine: layout, canvas scaling, hit tests, pointer and key
 * input, and the controls built on them. Tests build a canvas and elements with the fixture's
 * helpers, feed Input, and run a frame so that the EventSystem acts on it. Expected geometry is
 * worked out by hand, mostly for a 1125x2436 screen, where one canvas unit is one pixel and the
 * centre is (562.5, 1218). World rectangles are measured from the bottom-left corner of the
 * screen, screen rectangles from the top-left.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "tests/support/ProcessTest.h"

namespace {

// Records every pointer event it gets, as "down", "up", "click", "begin", "drag(dx,dy)", "end".
class PointerRecorder : public Component,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler,
                        public IBeginDragHandler,
                        public IDragHandler,
                        public IEndDragHandler {
  public:
    std::vector<std::string> events;
    void OnPointerDown(PointerEventData&) override { events.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { events.push_back("up"); }
    void OnPointerClick(PointerEventData&) override { events.push_back("click"); }
    void OnBeginDrag(PointerEventData&) override { events.push_back("begin"); }
    // The cast drops fractions, so the tests move by whole pixels and compare plain text such as
    // "drag(20,0)".
    void OnDrag(PointerEventData& e) override {
        events.push_back("drag(" + std::to_string(int(e.delta.x)) + "," +
                         std::to_string(int(e.delta.y)) + ")");
    }
    void OnEndDrag(PointerEventData&) override { events.push_back("end"); }
};

// Counts instead of flags, so that an enter reported again on each overlapping frame would show as
// a number above 1.
class TriggerRecorder : public Component {
  public:
    int enters = 0, exits = 0;
    void OnTriggerEnter2D(Collider2D&) override { ++enters; }
    void OnTriggerExit2D(Collider2D&) override { ++exits; }
};

// The tolerance of a hundredth of a pixel absorbs float rounding. A failure is reported at these
// lines and not at the caller's, so the text in what has to identify the case.
void ExpectRect(const Rect& r, Rect want, const std::string& what) {
    EXPECT_NEAR(r.x, want.x, 0.01f) << what;
    EXPECT_NEAR(r.y, want.y, 0.01f) << what;
    EXPECT_NEAR(r.width, want.width, 0.01f) << what;
    EXPECT_NEAR(r.height, want.height, 0.01f) << what;
}

class UiTest : public EngineProcessTest {
  protected:
    // The size is set after the base setup and afresh for each test, so a test may change the
    // screen without affecting the next one.
    void SetUp() override {
        EngineProcessTest::SetUp();
        Screen::SetSize(1125, 2436);  // the reference resolution: one canvas unit = one pixel
    }

    // Adding a Canvas also gives the object a RectTransform, which is why one can be fetched here
    // without being added.
    RectTransform* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        SceneObject* obj = engine.CreateObject(name);
        obj->AddComponent<Canvas>()->sortingOrder = sortingOrder;
        return obj->GetComponent<RectTransform>();
    }
    // Anchors and pivot keep their defaults, which put the element's centre at anchoredPosition
    // from the parent's centre. Under a canvas at the reference size, {0, 300} therefore lands at
    // (562.5, 1518). Among siblings, the one created later lies on top.
    RectTransform* Element(const std::string& name, RectTransform* parent,
                           Vector2 anchoredPosition = {}, Vector2 size = {100, 100}) {
        SceneObject* obj = engine.CreateObject(name, &parent->transform());
        auto* rt = obj->AddComponent<RectTransform>();
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(anchoredPosition);
        return rt;
    }
    Image* ImageOn(RectTransform* rt) { return rt->gameObject().AddComponent<Image>(); }

    void Step() { engine.Step(1.f / 60); }
    // Feeding only queues the press; the frame that follows delivers it, so a test can check the
    // result as soon as this returns.
    void PointerDown(Vector2 at) {
        Input::FeedPress(at);
        Step();
    }
    // The pointer is fed as still held down, which is what lets a long enough move turn into a
    // drag.
    void PointerMove(Vector2 at) {
        Input::FeedPointer({true, at});
        Step();
    }
    void PointerUp(Vector2 at) {
        Input::FeedRelease(at);
        Step();
    }
    // RaycastAll lists the topmost hit first. Null means that nothing at the point takes hits.
    SceneObject* TopHit(Vector2 at) {
        auto hits = EventSystem::RaycastAll(at);
        return hits.empty() ? nullptr : hits.front().gameObject;
    }

    // The test framework builds a new fixture for each test, so no objects carry over. The engine
    // is constructed before SetUp runs and destroyed after TearDown.
    Engine engine;
};

TEST_F(UiTest, LayoutUnderAnchorsPivotScaleAndRotation) {
    RectTransform* canvas = MakeCanvas();
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Vector3 scale;
        float rotationZ;
        Rect world;
    };
    // The centred case gives 562.5 - 50 = 512.5 and 1218 - 25 = 1193. With stretched anchors the
    // size delta is added to the parent's size: 1125 - 100 = 1025 wide, and the centre pivot
    // splits the margin into 50 on each side. Scaling leaves the pivot where it is, so the corner
    // at (100, 100) stays and 100x50 becomes 200x150.
    const Case cases[] = {
        {"centred",
         {.5f, .5f},
         {.5f, .5f},
         {.5f, .5f},
         {0, 0},
         {100, 50},
         {1, 1, 1},
         0,
         {512.5f, 1193, 100, 50}},
        {"bottom-left corner",
         {0, 0},
         {0, 0},
         {0, 0},
         {10, 20},
         {100, 100},
         {1, 1, 1},
         0,
         {10, 20, 100, 100}},
        {"top-right corner, pivot top-right",
         {1, 1},
         {1, 1},
         {1, 1},
         {-5, -5},
         {100, 100},
         {1, 1, 1},
         0,
         {1020, 2331, 100, 100}},
        {"stretched with margins",
         {0, 0},
         {1, 1},
         {.5f, .5f},
         {0, 0},
         {-100, -200},
         {1, 1, 1},
         0,
         {50, 100, 1025, 2236}},
        {"top bar", {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 300}, {1, 1, 1}, 0, {0, 2136, 1125, 300}},
        {"scaled about a corner pivot",
         {0, 0},
         {0, 0},
         {0, 0},
         {100, 100},
         {100, 50},
         {2, 3, 1},
         0,
         {100, 100, 200, 150}},
        {"quarter turn",
         {.5f, .5f},
         {.5f, .5f},
         {.5f, .5f},
         {0, 0},
         {100, 50},
         {1, 1, 1},
         90,
         {537.5f, 1168, 50, 100}},
    };
    for (const Case& c : cases) {
        RectTransform* rt = Element(c.what, canvas);
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetSizeDelta(c.sizeDelta);
        rt->SetAnchoredPosition(c.anchoredPosition);
        rt->transform().SetLocalScale(c.scale);
        rt->transform().SetLocalRotation(Quaternion::Euler(0, 0, c.rotationZ));
        // For a turned element this is the upright box around it: the 100x50 rectangle at a
        // quarter turn becomes 50x100 about the same centre, from x = 562.5 - 25 = 537.5.
        ExpectRect(rt->GetWorldRect(), c.world, c.what);
        // The anchored position must read back as it was set, whatever the scale and rotation
        // applied after it.
        EXPECT_NEAR(rt->anchoredPosition().x, c.anchoredPosition.x, 1e-3f) << c.what;
    }

    // A child inside a scaled parent: sizes and offsets scale with the parent.
    RectTransform* parent = Element("parent", canvas, {0, 0}, {200, 200});
    parent->transform().SetLocalScale({2, 2, 1});
    RectTransform* child = Element("child", parent, {50, 0}, {20, 10});
    // The offset of 50 doubles to 100 and the size of 20x10 to 40x20, so the left edge is 562.5 +
    // 100 - 20 and the bottom edge 1218 - 10.
    ExpectRect(child->GetWorldRect(), {562.5f + 100 - 20, 1218 - 10, 40, 20},
               "child of a scaled parent");
    // World positions of UI objects are screen pixels.
    EXPECT_NEAR(child->transform().position().x, 662.5f, 0.01f);
    EXPECT_NEAR(child->transform().position().y, 1218, 0.01f);
}

TEST_F(UiTest, CanvasScalesReferenceLayoutToTheScreen) {
    struct Case {
        int width, height;
        float match, scale;
        Canvas::ScreenMatchMode mode = Canvas::ScreenMatchMode::MatchWidthOrHeight;
    };
    constexpr auto kExpand = Canvas::ScreenMatchMode::Expand;
    // The match blends the width ratio and the height ratio by powers, not by a plain average. At
    // 1125x1218 the ratios are 1 and 0.5: match 0 takes the first, match 1 the second, and 0.5
    // gives sqrt(1 * 0.5), about 0.707, where an average would give 0.75.
    const Case cases[] = {
        {1125, 2436, 0.5f, 1},
        {2250, 4872, 0.3f, 2},
        {1125, 1218, 0, 1},
        {1125, 1218, 1, 0.5f},
        {1125, 1218, 0.5f, std::sqrt(0.5f)},
        // Expand: the smaller ratio, whatever the match, so the reference always fits.
        {1125, 2436, 0, 1, kExpand},
        {1536, 2048, 0, 2048.f / 2436, kExpand},  // 3:4, the height decides
        {1080, 2520, 1, 1080.f / 1125, kExpand},  // 9:21, the width decides
        {1080, 1920, 0.5f, 1920.f / 2436, kExpand},
    };
    RectTransform* canvas = MakeCanvas();
    RectTransform* full = Element("full", canvas);
    full->Stretch();
    RectTransform* box = Element("box", canvas, {0, 0}, {100, 100});
    // An element of exactly the reference size, to show whether the designed layout still fits on
    // the screen.
    RectTransform* reference = Element("reference", canvas, {0, 0}, {1125, 2436});
    for (const Case& c : cases) {
        Screen::SetSize(c.width, c.height);
        canvas->gameObject().GetComponent<Canvas>()->matchWidthOrHeight = c.match;
        canvas->gameObject().GetComponent<Canvas>()->screenMatchMode = c.mode;
        Step();  // the canvas re-fits on its own
        const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height) +
                                 " match " + std::to_string(c.match) +
                                 (c.mode == kExpand ? " expand" : "");
        // The other mode makes no such promise: at 1125x1218 with match 0 the scale is 1, and the
        // 2436 units of height run off the screen.
        if (c.mode == kExpand) {
            const Rect r = reference->GetWorldRect();
            EXPECT_GE(r.x, -0.01f) << what;
            EXPECT_GE(r.y, -0.01f) << what;
            EXPECT_LE(r.xMax(), c.width + 0.01f) << what;
            EXPECT_LE(r.yMax(), c.height + 0.01f) << what;
        }
        EXPECT_NEAR(canvas->gameObject().GetComponent<Canvas>()->scaleFactor(), c.scale, 1e-4f)
            << what;
        // A stretched element covers the screen exactly at each scale, since the canvas's size in
        // units shrinks as the scale grows.
        ExpectRect(full->GetWorldRect(), {0, 0, float(c.width), float(c.height)},
                   what + " stretched");
        EXPECT_NEAR(box->GetWorldRect().width, 100 * c.scale, 0.01f) << what;
        EXPECT_NEAR(box->GetWorldRect().center().x, c.width / 2.f, 0.01f) << what;
    }
}

// Screen rectangles are read from the top-left corner, after the canvas's scaling, the anchors,
// the pivots and the scales down the chain: an element pinned to the top-left keeps its margin
// from the top whatever the screen's height.
TEST_F(UiTest, ScreenRectIsMeasuredFromTheTopLeftAfterScaling) {
    Screen::SetSize(2250, 4872);  // twice the reference: two pixels per canvas unit
    RectTransform* canvas = MakeCanvas();
    ExpectRect(canvas->GetScreenRect(), {0, 0, 2250, 4872}, "the canvas covers the screen");
    RectTransform* bar = Element("bar", canvas);
    bar->SetAnchors({0, 1}, {1, 1});
    bar->SetPivot({0.5f, 1});
    bar->SetSizeDelta({0, 200});
    bar->SetAnchoredPosition({0, -10});
    // At two pixels per unit, the margin of 10 becomes 20 pixels and the height of 200 becomes
    // 400.
    ExpectRect(bar->GetScreenRect(), {0, 20, 2250, 400}, "a top bar 10 units down");
    RectTransform* badge = Element("badge", bar, {}, {100, 50});
    badge->SetAnchors({0, 1}, {0, 1});
    badge->SetPivot({0, 1});
    badge->SetAnchoredPosition({10, -20});
    badge->transform().SetLocalScale({1.5f, 1.5f, 1});
    // The bar's top-left corner is at (0, 20) in pixels. The offset adds 20 to the right and 40
    // down, giving (20, 60); 100x50 units times 1.5 times 2 is 300x150.
    ExpectRect(badge->GetScreenRect(), {20, 60, 300, 150}, "scaled about its top-left pivot");
    // The bottom-left rectangle, turned over: the same size, the top edge's distance from the top.
    const Rect world = badge->GetWorldRect();
    EXPECT_NEAR(badge->GetScreenRect().y, 4872 - world.yMax(), 0.01f);

    Screen::SetSize(1125, 1218);  // half as tall: matched half-way, 1/sqrt(2) pixels per unit
    // A canvas that already exists fits itself to a new screen size during a frame, so the
    // rectangles are read after one.
    Step();
    const float s = std::sqrt(0.5f);
    ExpectRect(bar->GetScreenRect(), {0, 10 * s, 1125, 200 * s}, "after the screen shrank");
}

TEST_F(UiTest, PlacementSurvivesParentResizeAndDirectMoves) {
    RectTransform* canvas = MakeCanvas();
    RectTransform* panel = Element("panel", canvas, {0, 0}, {400, 400});
    RectTransform* corner = Element("corner", panel, {10, 10}, {50, 50});
    corner->SetAnchors({0, 0}, {0, 0});
    corner->SetPivot({0, 0});
    corner->SetAnchoredPosition({10, 10});
    // The 400-unit panel about (562.5, 1218) has its bottom-left corner at (362.5, 1018), and the
    // element sits 10 in from there both ways.
    ExpectRect(corner->GetWorldRect(), {362.5f + 10, 1018 + 10, 50, 50}, "before resize");

    // 200 units more width move the left edge by 100, from 362.5 to 262.5. The anchored element
    // has to follow that corner while its own anchored position stays at 10.
    panel->SetSizeDelta({600, 400});  // grows both ways around its centre pivot
    EXPECT_NEAR(corner->anchoredPosition().x, 10, 1e-3f);
    ExpectRect(corner->GetWorldRect(), {262.5f + 10, 1018 + 10, 50, 50},
               "stays at the grown corner");

    // Moving the Transform in world pixels (a handle following the finger) moves the rectangle.
    corner->transform().SetPosition({300, 1100, 0});
    // The position set is that of the pivot, here the bottom-left corner, so the new offset is
    // counted from the panel's corner at 262.5: 37.5.
    EXPECT_NEAR(corner->anchoredPosition().x, 300 - 262.5f, 1e-3f);
    ExpectRect(corner->GetWorldRect(), {300, 1100, 50, 50}, "after a direct move");
}

// Setting anchors, pivot and size at once lays a rectangle out as setting them one by one does:
// alone or over children, with the anchored position given last or kept.
TEST_F(UiTest, ALayoutSetAtOnceEqualsItsFieldsSetOneByOne) {
    RectTransform* canvas = MakeCanvas();
    // The parent is off-centre and not square, so a mix-up of x and y, or of parent and canvas
    // coordinates, would change the result.
    RectTransform* panel = Element("panel", canvas, {30, -40}, {400, 300});
    const Vector2 at{-12.5f, 70};
    for (bool placed : {true, false})
        for (bool withChild : {false, true}) {
            SCOPED_TRACE(std::string(placed ? "placed" : "kept") + (withChild ? ", a child" : ""));
            RectTransform* one = Element("one", panel, {5, 6}, {80, 60});
            RectTransform* all = Element("all", panel, {5, 6}, {80, 60});
            // The children exist before the layout changes, so both ways of setting it have to
            // carry them along.
            RectTransform* oneChild = withChild ? Element("c", one, {3, 4}, {10, 10}) : nullptr;
            RectTransform* allChild = withChild ? Element("c", all, {3, 4}, {10, 10}) : nullptr;
            one->SetAnchorMin({0, 0.25f});
            one->SetAnchorMax({1, 0.75f});
            one->SetPivot({0, 1});
            one->SetSizeDelta({-40, 20});
            if (placed) one->SetAnchoredPosition(at);
            // A null position leaves the anchored position to be kept, to match the element whose
            // SetAnchoredPosition call was skipped.
            all->SetLayout({0, 0.25f}, {1, 0.75f}, {0, 1}, {-40, 20}, placed ? &at : nullptr);
            ExpectRect(all->GetWorldRect(), one->GetWorldRect(), "the rectangle");
            EXPECT_EQ(all->anchoredPosition(), one->anchoredPosition());
            if (withChild) ExpectRect(allChild->GetWorldRect(), oneChild->GetWorldRect(), "child");
        }
}

// A resize carries every level below it: each rectangle keeps its anchored place in its
// parent's new rectangle, a stretched one resizing with it, and so down the chain.
TEST_F(UiTest, AResizeCarriesEveryLevelBelowInItsAnchoredPlace) {
    // The chain is panel, inset, corner, dot. Only the panel is resized, and the expected
    // rectangles below follow from its new one, level by level.
    RectTransform* canvas = MakeCanvas();
    RectTransform* panel = Element("panel", canvas, {0, 0}, {400, 400});
    RectTransform* inset = Element("inset", panel);
    inset->Stretch();
    inset->SetSizeDelta({-40, -40});  // 20 in from every edge
    RectTransform* corner = Element("corner", inset, {}, {50, 50});
    corner->SetAnchors({1, 1}, {1, 1});
    corner->SetPivot({1, 1});
    corner->SetAnchoredPosition({-5, -5});
    RectTransform* dot = Element("dot", corner, {}, {10, 10});
    dot->SetAnchors({0, 0}, {0, 0});
    dot->SetPivot({0, 0});
    dot->SetAnchoredPosition({2, 3});
    // A child object without a rectangle keeps its local position.
    SceneObject* plain = engine.CreateObject("plain", &inset->transform());
    // A local position other than zero, so that a resize that reset or shifted it would be
    // noticed.
    plain->transform().SetLocalPosition({7, 8, 0});

    panel->SetSizeDelta({600, 300});  // the canvas centre is (562.5, 1218)
    // The new panel starts at (262.5, 1068) and measures 600x300; 20 in from each edge leaves
    // (282.5, 1088) and 560x260.
    ExpectRect(inset->GetWorldRect(), {282.5f, 1088, 560, 260}, "inset");
    // The inset's top-right corner is at (842.5, 1348). Going 5 in, and then 50 for the element's
    // own size, gives (787.5, 1293).
    ExpectRect(corner->GetWorldRect(), {787.5f, 1293, 50, 50}, "corner at the inset's corner");
    // The dot is placed 2 and 3 units from the bottom-left of its parent, so it moves with the
    // corner although nothing touched it directly.
    ExpectRect(dot->GetWorldRect(), {789.5f, 1296, 10, 10}, "dot in the corner");
    EXPECT_NEAR(corner->anchoredPosition().x, -5, 1e-3f);
    EXPECT_NEAR(dot->anchoredPosition().y, 3, 1e-3f);
    EXPECT_EQ(plain->transform().localPosition(), (Vector3{7, 8, 0}));
}

TEST_F(UiTest, HitTestFindsTopmostTargetThatIsShownAndNotBlocked) {
    RectTransform* low = MakeCanvas("Low", 0);
    RectTransform* back = Element("back", low, {0, 0}, {400, 400});
    RectTransform* front = Element("front", low, {0, 0}, {200, 200});
    RectTransform* label = Element("label", front, {0, 0}, {50, 50});
    ImageOn(back);
    ImageOn(front);
    auto* labelImage = ImageOn(label);
    const Vector2 centre{562.5f, 1218};

    EXPECT_EQ(TopHit(centre), &label->gameObject()) << "later in hierarchy order is on top";
    // The list holds each target under the point, covered ones included, not just the topmost.
    EXPECT_EQ(EventSystem::RaycastAll(centre).size(), 3u);

    labelImage->raycastTarget = false;
    EXPECT_EQ(TopHit(centre), &front->gameObject()) << "not a raycast target";
    // The front reaches 100 from the centre and the back 200, so 150 lies between the two edges.
    EXPECT_EQ(TopHit({562.5f + 150, 1218}), &back->gameObject()) << "outside front, inside back";

    auto* group = front->gameObject().AddComponent<CanvasGroup>();
    // The group sits on the front element itself, so its setting takes that element out of the hit
    // test and the one behind it answers.
    group->blocksRaycasts = false;
    EXPECT_EQ(TopHit(centre), &back->gameObject()) << "group lets rays through";
    // Switched back on, so that in the next check hiding the object is the sole reason for the
    // miss.
    group->blocksRaycasts = true;

    front->gameObject().SetActive(false);
    EXPECT_EQ(TopHit(centre), &back->gameObject()) << "hidden";
    front->gameObject().SetActive(true);

    // A canvas created later but sorted lower stays below; a higher sortingOrder wins.
    RectTransform* high = MakeCanvas("High", 5);
    RectTransform* popup = Element("popup", high, {0, 0}, {10, 10});
    ImageOn(popup);
    // Created last of the three canvases but with the lowest order, which separates sorting by
    // order from sorting by creation.
    RectTransform* lowLater = MakeCanvas("LowLater", -1);
    ImageOn(Element("under", lowLater, {0, 0}, {10, 10}));
    EXPECT_EQ(TopHit(centre), &popup->gameObject());
    // Hiding a canvas takes its elements out of the hit test, so the answer falls back to the
    // front of the canvas below.
    high->gameObject().SetActive(false);
    EXPECT_EQ(TopHit(centre), &front->gameObject());

    // A rotated element is hit on its turned rectangle, not its bounding box.
    RectTransform* needle = Element("needle", low, {300, 0}, {200, 20});
    ImageOn(needle);
    needle->transform().SetLocalRotation(Quaternion::Euler(0, 0, 45));
    // The needle's centre is at x = 862.5, and its half-length of 100 now runs along the diagonal.
    // (30, 30) from the centre is about 42 along it, well inside.
    EXPECT_EQ(TopHit({862.5f + 30, 1218 + 30}), &needle->gameObject());
    // (60, -60) is about 85 across the needle, whose half-thickness is 10. It still lies within
    // the upright box around it, which reaches about 78 each way, so a test against that box would
    // wrongly hit. The back element ends at 762.5, so nothing else answers.
    EXPECT_EQ(TopHit({862.5f + 60, 1218 - 60}), nullptr);

    EXPECT_EQ(TopHit({5, 5}), nullptr);
}

// What the player cannot see takes no taps; a touch area drawn clear on purpose still does.
TEST_F(UiTest, WhatIsFadedOutTakesNoHitsButAClearTouchAreaDoes) {
    // Each row sets the alpha of the element and of the group above it separately, since either
    // one at 0 can hide the element. The hit field says whether the element or what lies behind it
    // should answer.
    struct Case {
        const char* what;
        // Picture and Plain are both Images, and only Picture is given the "pill" sprite. At alpha
        // 0 the two are expected to behave differently.
        enum Kind { Label, Picture, Plain } kind;
        float alpha;       // the element's own colour alpha
        float groupAlpha;  // the alpha of the group above it
        bool hit;
    };
    const Case cases[] = {
        {"a label at alpha 0", Case::Label, 0, 1, false},
        {"a label fading in", Case::Label, 0.01f, 1, true},
        {"a picture at alpha 0", Case::Picture, 0, 1, false},
        {"a picture fading in", Case::Picture, 0.01f, 1, true},
        {"a clear touch area", Case::Plain, 0, 1, true},
        {"a label under a group at alpha 0", Case::Label, 1, 0, false},
        {"a touch area under a group at alpha 0", Case::Plain, 0, 0, false},
        {"a picture under a group fading in", Case::Picture, 1, 0.01f, true},
    };
    const Vector2 centre{562.5f, 1218};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RectTransform* canvas = MakeCanvas();
        // Something always lies behind, so a tap that passes through is seen to land there instead
        // of merely finding nothing.
        ImageOn(Element("behind", canvas, {0, 0}, {400, 400}));
        RectTransform* group = Element("group", canvas, {0, 0}, {400, 400});
        // The group object has no graphic of its own, so it cannot be the hit itself; it only
        // lends its alpha to the element below it.
        group->gameObject().AddComponent<CanvasGroup>()->alpha = c.groupAlpha;
        RectTransform* element = Element("element", group, {0, 0}, {200, 200});
        if (c.kind == Case::Label) {
            auto* text = element->gameObject().AddComponent<Text>();
            text->text = "No thanks";
            text->color.a = c.alpha;
        } else {
            Image* image = ImageOn(element);
            image->sprite = c.kind == Case::Picture ? "pill" : "";
            image->color = {1, 1, 1, c.alpha};
        }
        SceneObject* top = TopHit(centre);
        ASSERT_NE(top, nullptr);
        EXPECT_EQ(top->name, c.hit ? "element" : "behind");
        // Without destroying the canvas and running a frame, the elements of this case would still
        // be there for the next case's hit test.
        engine.Destroy(&canvas->gameObject());
        Step();
    }
}

// A decline link whose words are its tap area: while they are faded out a tap on it goes to
// what lies behind, and clicks once they show.
TEST_F(UiTest, AButtonWhoseWordsAreItsTapAreaClicksOnlyOnceTheyShow) {
    engine.CreateObject("EventSystem")->AddComponent<EventSystem>();
    RectTransform* canvas = MakeCanvas();
    // A clear panel over the whole screen, which takes the tap while the words do not.
    ImageOn(Element("panel", canvas, {0, 0}, {1125, 2436}))->color = {0, 0, 0, 0};
    RectTransform* link = Element("link", canvas, {0, 0}, {400, 120});
    // With the link's own image out of the hit test, a press can reach the button only by landing
    // on the words and passing up to their parent.
    ImageOn(link)->raycastTarget = false;
    auto* button = link->gameObject().AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&clicks] { ++clicks; });
    auto* words = Element("words", link, {0, 0}, {400, 120})->gameObject().AddComponent<Text>();
    words->color.a = 0;
    Step();
    const Vector2 on{562.5f, 1218};
    // The same tap twice: at alpha 0 it goes to the panel behind, at 0.67 it reaches the words and
    // the button clicks.
    for (float alpha : {0.f, 0.67f}) {
        words->color.a = alpha;
        PointerDown(on);
        PointerUp(on);
    }
    EXPECT_EQ(clicks, 1) << "only the tap after the words showed";
}

// Two buttons 300 units apart, the first with a caption image over its middle, and an EventSystem
// to deliver the input. Both buttons add to the same count, so a click that reached the wrong one
// would be noticed too.
class ButtonClickTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        engine.CreateObject("EventSystem")->AddComponent<EventSystem>();
        RectTransform* canvas = MakeCanvas();
        RectTransform* rt = Element("button", canvas, {0, 0}, {200, 100});
        ImageOn(rt);
        button = rt->gameObject().AddComponent<Button>();
        button->onClick.AddListener([this] { ++clicks; });
        RectTransform* caption = Element("caption", rt, {0, 0}, {100, 40});
        ImageOn(caption);
        RectTransform* otherRt = Element("other", canvas, {0, 300}, {200, 100});
        ImageOn(otherRt);
        otherRt->gameObject().AddComponent<Button>()->onClick.AddListener([this] { ++clicks; });
        Step();
    }
    Button* button = nullptr;
    int clicks = 0;
    // The caption covers the button's centre, so on and onCaption are the same point. onEdge is 90
    // to the right: within the button's half-width of 100 but past the caption's 50. off lies on
    // neither button.
    const Vector2 on{562.5f, 1218}, onCaption{562.5f, 1218}, onEdge{562.5f + 90, 1218},
        onOther{562.5f, 1518}, off{100, 100};
};

TEST_F(ButtonClickTest, ClicksOnlyOnPressAndReleaseOverAnInteractableButton) {
    struct Case {
        const char* what;
        Vector2 press, release;
        bool interactable, groupInteractable;
        int clicks;
    };
    const Case cases[] = {
        {"press and release on it", on, on, true, true, 1},
        {"through its caption (bubbles up)", onCaption, onEdge, true, true, 1},
        {"released elsewhere", on, off, true, true, 0},
        {"pressed elsewhere", off, on, true, true, 0},
        {"released over another button", on, onOther, true, true, 0},
        {"not interactable", on, on, false, true, 0},
        {"group not interactable", on, on, true, false, 0},
    };
    // The group is on the button's own object, so its interactable flag must disable the button
    // even while the button's own flag is set.
    auto* group = button->gameObject().AddComponent<CanvasGroup>();
    for (const Case& c : cases) {
        clicks = 0;
        button->interactable = c.interactable;
        group->interactable = c.groupInteractable;
        PointerDown(c.press);
        // A frame with the pointer held still, which must neither start a drag nor lose the press.
        PointerMove(c.press);
        PointerUp(c.release);
        EXPECT_EQ(clicks, c.clicks) << c.what;
        // The pressed state has to clear even when the release came elsewhere; otherwise the
        // button would stay pressed into the next case.
        EXPECT_FALSE(button->isPressed()) << c.what;
    }

    // A tap that begins and ends between two frames still clicks.
    clicks = 0;
    group->interactable = button->interactable = true;
    // Press and release are both fed before a single frame, so input that kept just the latest
    // pointer state would miss the tap.
    Input::FeedPress(on);
    Input::FeedRelease(on);
    Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonClickTest, PressSelectsTheButtonAndPressingElsewhereClearsIt) {
    EventSystem* es = EventSystem::current();
    ASSERT_NE(es, nullptr);
    PointerDown(on);
    EXPECT_EQ(es->currentSelectedGameObject(), &button->gameObject());
    EXPECT_TRUE(button->isPressed());
    PointerUp(on);
    EXPECT_EQ(es->currentSelectedGameObject(), &button->gameObject());
    // A press on empty space is enough to clear the selection; the release over the button before
    // it had left the selection in place.
    PointerDown(off);
    PointerUp(off);
    EXPECT_EQ(es->currentSelectedGameObject(), nullptr);

    button->interactable = false;
    PointerDown(on);
    PointerUp(on);
    EXPECT_EQ(es->currentSelectedGameObject(), nullptr) << "a disabled button is not selected";

    // Selecting from code works although the button is still not interactable; that flag stopped
    // only the selection by press above.
    es->SetSelectedGameObject(&button->gameObject());
    EXPECT_EQ(es->currentSelectedGameObject(), &button->gameObject());
    // The selected object goes away while it is still selected, so the event system must not hand
    // out a pointer to it afterwards.
    engine.Destroy(&button->gameObject());
    Step();
    EXPECT_EQ(es->currentSelectedGameObject(), nullptr) << "a destroyed selection reads empty";
}

TEST_F(UiTest, InputFieldFocusesOnSelectAndReportsEndOfEdit) {
    auto* es = engine.CreateObject("EventSystem")->AddComponent<EventSystem>();
    RectTransform* canvas = MakeCanvas();
    RectTransform* rt = Element("field", canvas, {0, 0}, {300, 80});
    // The field needs a graphic that takes hits, or the press below would find nothing to select.
    ImageOn(rt);
    auto* field = rt->gameObject().AddComponent<InputField>();
    field->contentType = InputField::ContentType::IntegerNumber;
    std::vector<std::string> ended;
    field->onEndEdit.AddListener([&](const std::string& t) { ended.push_back(t); });
    Step();

    PointerDown({562.5f, 1218});
    PointerUp({562.5f, 1218});
    EXPECT_EQ(es->currentSelectedGameObject(), &rt->gameObject());
    ASSERT_TRUE(field->isFocused());
    // Text is handed straight to the field here, past the Input queue. The letter is dropped
    // because the content type is an integer.
    field->ProcessTextInput("-4a2");
    EXPECT_EQ(field->text(), "-42");
    PointerDown({10, 10});  // elsewhere: deselects, the edit ends
    // Checked after the press and with no release, so the edit ends as soon as the pointer goes
    // down elsewhere.
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, std::vector<std::string>{"-42"});
}

// Keys reach only the focused field, at the frame after they were typed and in their order,
// and the keyboard is wanted exactly while a field has focus, however two fields trade it.
TEST_F(UiTest, TypedKeysReachTheFocusedFieldAtTheNextFrame) {
    engine.CreateObject("EventSystem")->AddComponent<EventSystem>();
    RectTransform* canvas = MakeCanvas();
    // The offsets of 300 and -300 put the fields at y = 1518 and y = 918, the points pressed
    // below.
    RectTransform* a = Element("a", canvas, {0, 300}, {300, 80});
    RectTransform* b = Element("b", canvas, {0, -300}, {300, 80});
    ImageOn(a);
    ImageOn(b);
    auto* first = a->gameObject().AddComponent<InputField>();
    auto* second = b->gameObject().AddComponent<InputField>();
    std::vector<std::string> ended;
    first->onEndEdit.AddListener([&](const std::string& t) { ended.push_back(t); });
    Step();
    // Queues the keys without running a frame, so the test can look at the fields before the keys
    // are delivered.
    auto type = [](std::u32string_view keys) {
        for (char32_t k : keys) Input::FeedKey(k);
    };

    type(U"lost");  // nothing focused: typed into nothing
    // This frame uses the keys up while no field has focus, so they are gone by the time the first
    // field is selected.
    Step();
    EXPECT_FALSE(Input::textEntryWanted());
    PointerDown({562.5f, 1518});
    PointerUp({562.5f, 1518});
    ASSERT_TRUE(first->isFocused());
    EXPECT_TRUE(Input::textEntryWanted());
    EXPECT_EQ(first->text(), "") << "keys typed before the focus are not kept for it";
    type(U"ab\u00e9x");
    EXPECT_EQ(first->text(), "") << "not before the next frame";
    // The two batches arrive in one frame as a single sequence. The backspaces take x, then c,
    // then the accented letter, which is two bytes in UTF-8, and the last character is added to
    // "ab".
    type(U"\bc\b\b\U0001F451");  // \b is the backspace key
    Step();
    EXPECT_EQ(first->text(), "ab\U0001F451") << "a backspace takes a whole character";
    EXPECT_EQ(second->text(), "");

    PointerDown({562.5f, 918});  // the second field takes the focus from the first
    PointerUp({562.5f, 918});
    ASSERT_TRUE(second->isFocused());
    EXPECT_FALSE(first->isFocused());
    // The first field loses focus as the second gains it; the loss must not switch off the text
    // entry that the second one wants.
    EXPECT_TRUE(Input::textEntryWanted());
    type(U"12\n34");
    Step();
    EXPECT_EQ(second->text(), "12") << "enter submits; what follows is typed into nothing";
    EXPECT_FALSE(second->isFocused());
    EXPECT_FALSE(Input::textEntryWanted());
    // The listener is on the first field alone, so this is the one edit that ended when the focus
    // moved on.
    EXPECT_EQ(ended, std::vector<std::string>{"ab\U0001F451"});
    Input::FeedKey(0xD800);  // half a surrogate pair is no character
    // The last Unicode code point is 0x10FFFF, so this value is one past the end.
    Input::FeedKey(0x110000);
    Step();
    EXPECT_EQ(Input::typed(), "");
}

TEST_F(UiTest, InputFieldFiltersByContentTypeAndLimit) {
    auto* field = engine.CreateObject("field")->AddComponent<InputField>();
    struct Case {
        InputField::ContentType type;
        int limit;
        const char* set;
        const char* want;
    };
    // A limit of 0 means none. A minus is kept only at the front, so "-5-5" becomes "-55" and "5-"
    // becomes "5". The limit counts characters, not bytes: two of the three two-byte letters fit a
    // limit of 2 and take four bytes.
    const Case cases[] = {
        {InputField::ContentType::IntegerNumber, 0, "12x3", "123"},
        {InputField::ContentType::IntegerNumber, 0, "-5-5", "-55"},
        {InputField::ContentType::IntegerNumber, 0, "5-", "5"},
        {InputField::ContentType::IntegerNumber, 3, "123456", "123"},
        {InputField::ContentType::Standard, 0, "a\nb\tc", "abc"},
        {InputField::ContentType::Standard, 2, "\xC3\xA9\xC3\xA9\xC3\xA9",
         "\xC3\xA9\xC3\xA9"},  // whole characters
    };
    int changes = 0;
    field->onValueChanged.AddListener([&](const std::string&) { ++changes; });
    for (const Case& c : cases) {
        field->contentType = c.type;
        field->characterLimit = c.limit;
        field->SetText(c.set);
        EXPECT_EQ(field->text(), c.want) << c.set;
    }
    // One report for each of the six cases, since each result differs from the text left by the
    // case before it.
    EXPECT_EQ(changes, 6);
    field->SetText("\xC3\xA9\xC3\xA9");
    EXPECT_EQ(changes, 6) << "no change, no report";
}

TEST_F(UiTest, PasswordFieldKeepsItsTextButShowsOnlyStars) {
    auto* field = engine.CreateObject("field")->AddComponent<InputField>();
    auto* label = engine.CreateObject("label")->AddComponent<Text>();
    field->textComponent = label;
    field->contentType = InputField::ContentType::Password;
    field->SetText("ab\xC3\xA9\n1");  // a line break is dropped as in Standard
    // The literal is split because a hex escape takes in all the hex digits that follow, and would
    // swallow the 1.
    EXPECT_EQ(field->text(),
              "ab\xC3\xA9"
              "1");
    // Four characters in five bytes, so counting bytes would show one star too many.
    EXPECT_EQ(label->text, "****") << "one star a character, never the text";
    field->SetText("");
    EXPECT_EQ(label->text, "");
}

TEST_F(UiTest, DropdownClampsValueAndReportsChanges) {
    auto* dd = engine.CreateObject("dropdown")->AddComponent<Dropdown>();
    dd->AddOptions({"Normal", "Long", "Quick"});
    std::vector<int> seen;
    // Of the calls below, SetValue(2) and SetValue(-3) change the value and are recorded as 2 and
    // 0. The clamped 7 changes nothing, and the call without notification is silent by design.
    dd->onValueChanged.AddListener([&](int v) { seen.push_back(v); });
    dd->SetValue(2);
    dd->SetValue(7);   // clamps to 2: unchanged
    dd->SetValue(-3);  // clamps to 0
    dd->SetValueWithoutNotify(1);
    EXPECT_EQ(dd->value(), 1);
    EXPECT_EQ(seen, (std::vector<int>{2, 0}));
    dd->Choose(2);
    EXPECT_EQ(dd->value(), 1) << "a closed list picks nothing";
    dd->Show();
    // Choosing while the list is open takes the entry and also closes the list.
    dd->Choose(2);
    EXPECT_EQ(dd->value(), 2);
    EXPECT_FALSE(dd->isExpanded());
}

TEST_F(UiTest, FillAmountIsClamped) {
    auto* image = engine.CreateObject("fill")->AddComponent<Image>();
    // A NaN compares false with both bounds, so a clamp written with plain comparisons could let
    // it through; 0 is expected.
    const std::pair<float, float> cases[] = {
        {-0.5f, 0}, {0.25f, 0.25f}, {1.5f, 1}, {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (auto [in, want] : cases) {
        image->SetFillAmount(in);
        EXPECT_EQ(image->fillAmount(), want) << in;
    }
}

TEST_F(UiTest, DragGoesToTheNearestDragHandlerAndCancelsThePress) {
    engine.CreateObject("EventSystem")->AddComponent<EventSystem>();
    RectTransform* canvas = MakeCanvas();
    RectTransform* area = Element("area", canvas, {0, 0}, {600, 600});
    ImageOn(area);
    auto* recorder = area->gameObject().AddComponent<PointerRecorder>();
    Step();

    // Small wobble stays a tap; a long move becomes a drag on the same object.
    PointerDown({562.5f, 1218});
    // Three pixels of travel still count as a tap, while the 20 pixels further down start a drag.
    PointerMove({565.5f, 1218});
    PointerUp({565.5f, 1218});
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"down", "up", "click"}));
    recorder->events.clear();
    PointerDown({562.5f, 1218});
    PointerMove({582.5f, 1218});
    PointerMove({582.5f, 1228});
    PointerUp({582.5f, 1228});
    // The first long move gives both the begin and a drag with its full distance. The click still
    // arrives because the object pressed is also the object dragged, unlike the button in the
    // scroll view below.
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"down", "begin", "drag(20,0)",
                                                          "drag(0,10)", "up", "click", "end"}));

    // A button inside a scroll view: dragging scrolls the content and the button never clicks.
    RectTransform* view = Element("view", canvas, {0, -800}, {400, 200});
    ImageOn(view);
    auto* scroll = view->gameObject().AddComponent<ScrollRect>();
    // The content is 1200 wide in a view of 400, which leaves 800 units to scroll; the expected
    // positions below are fractions of that.
    RectTransform* content = Element("content", view, {0, 0}, {1200, 200});
    // Pivot and anchors at the left edge line the content up with the view's left side at position
    // 0, so the normalized position starts at 0.
    content->SetPivot({0, 0.5f});
    content->SetAnchors({0, 0.5f}, {0, 0.5f});
    content->SetAnchoredPosition({0, 0});
    scroll->content = content;
    scroll->vertical = false;
    RectTransform* item = Element("item", content, {0, 0}, {100, 100});
    ImageOn(item);
    auto* itemButton = item->gameObject().AddComponent<Button>();
    int clicks = 0;
    itemButton->onClick.AddListener([&] { ++clicks; });
    Step();
    EXPECT_EQ(scroll->normalizedPosition().x, 0);

    Vector2 start = item->GetWorldRect().center();
    PointerDown(start);
    // The press lands on the button, which does not handle drags, so the drag goes up the
    // hierarchy to the ScrollRect and the click is dropped.
    PointerMove(start - Vector2{40, 0});
    PointerMove(start - Vector2{400, 30});
    PointerUp(start - Vector2{400, 30});
    EXPECT_EQ(clicks, 0);
    // The whole 400 pixels count, including the 40 of the move that started the drag.
    EXPECT_NEAR(scroll->normalizedPosition().x, 400.f / 800, 1e-4f);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-4f) << "vertical scrolling is off";

    // Scrolling stops at the content's end.
    start = view->GetWorldRect().center();
    PointerDown(start);
    // Far more than the 400 units left to scroll, so the position has to stop at 1.
    PointerMove(start - Vector2{2000, 0});
    PointerUp(start - Vector2{2000, 0});
    EXPECT_NEAR(scroll->normalizedPosition().x, 1, 1e-4f);
    scroll->SetNormalizedPosition({0.25f, 0});
    // A quarter of the 800 units is 200, and the content moves left as the view scrolls right.
    EXPECT_NEAR(content->anchoredPosition().x, -200, 1e-3f);
}

TEST_F(UiTest, BoxCollidersOnUiRectsMeetThroughEngineFrames) {
    RectTransform* canvas = MakeCanvas();
    RectTransform* gem = Element("gem", canvas, {-300, 0}, {50, 50});
    // Just the gem gets a body; the target is a collider alone, and the pair must still report the
    // contact.
    gem->gameObject().AddComponent<Rigidbody2D>();
    gem->gameObject().AddComponent<BoxCollider2D>();
    auto* recorder = gem->gameObject().AddComponent<TriggerRecorder>();
    RectTransform* target = Element("target", canvas, {200, 0}, {100, 100});
    target->gameObject().AddComponent<BoxCollider2D>();

    // Several frames pass after each move, so the checks do not depend on the exact frame in which
    // the physics notices it.
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) Step();
    };
    frames(3);
    EXPECT_EQ(recorder->enters, 0);
    gem->SetAnchoredPosition({140, 0});  // edges 165 vs 150: overlapping
    frames(3);
    // Still one after three overlapping frames: an enter is reported when contact begins and not
    // again while it lasts.
    EXPECT_EQ(recorder->enters, 1);
    EXPECT_EQ(recorder->exits, 0);
    gem->SetAnchoredPosition({-300, 0});
    frames(3);
    EXPECT_EQ(recorder->exits, 1);

    // An explicit size and offset replace the rectangle.
    auto* box = target->gameObject().GetComponent<BoxCollider2D>();
    box->size = {10, 10};
    box->offset = {-300, 0};
    // The target's centre is 200 right of the canvas centre, so the offset of -300 puts the box's
    // centre 100 to the left. Half the width of 10 more gives 562.5 - 105.
    ExpectRect(box->WorldRect(), {562.5f - 105, 1213, 10, 10}, "sized box");
    // The gem now lies over the moved box but far from the target's own rectangle, which starts at
    // x = 712.5, so a second enter shows that the explicit box is the one in use.
    gem->SetAnchoredPosition({-100, 0});
    frames(3);
    EXPECT_EQ(recorder->enters, 2);
}

}  // namespace
