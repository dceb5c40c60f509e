// The runner frame as an outside comparison builds it, so this program sees what that check
// sees: a runway of 7 static boxes along -z; N pick-ups, each a trigger spinning about its up
// axis, spheres and boxes in turn, in three lanes down the runway; a kinematic player at 6 units a
// second steered by x = 2 sin(1.3 t), whose sensor counts its contacts; a camera following him;
// a directional light; a HUD of 5 labels and 3 progress bars set every frame. One benchmark
// iteration is one frame of 1/60 s with one fixed step; every 600 frames the run starts over
// from the runway's start. Goals: at most 3 us a frame at 30 pick-ups, 8 us at 300, 80 us at
// 3,000, and at most 25 ns a frame for each pick-up added.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Light.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {
constexpr int kRunwayParts = 7;
constexpr float kPartLength = 10;
constexpr int kRunFrames = 600;
constexpr float kFrame = 1.f / 60;

// Turns its object about the up axis at a steady rate. The turn of one frame is worked out once
// for every spinner of that frame length, as a game would hold a pick-up's spin step.
struct Spinner : Component {
    float degreesPerSecond = 90;
    int turns = 0;
    void Update() override {
        static float stepFor = -1;
        static Quaternion step;
        const float dt = Time::deltaTime();
        if (dt != stepFor) {
            stepFor = dt;
            step = Quaternion::AngleAxis(degreesPerSecond * dt, {0, 1, 0});
        }
        // Kept at unit length now and then: a frame's rounding is far below what shows.
        const Quaternion q = transform().localRotation() * step;
        transform().SetLocalRotation(++turns % 256 ? q : q.Normalized());
    }
};

// The player: runs down -z, steering, and counts what its sensor touches.
struct Runner : Component {
    Rigidbody* body = nullptr;
    int steps = 0;
    int contacts = 0;
    long enters = 0;
    void FixedUpdate() override {
        if (steps == kRunFrames) steps = 0;
        const float t = static_cast<float>(++steps) * Time::fixedDeltaTime();
        body->MovePosition({2 * std::sin(1.3f * t), 0, -6 * t});
    }
    void OnTriggerEnter(Collider&) override {
        ++contacts;
        ++enters;
    }
    void OnTriggerExit(Collider&) override { --contacts; }
};

struct FollowCamera : Component {
    Transform* target = nullptr;
    Vector3 offset{0, 4, 6};
    void LateUpdate() override {
        transform().SetPosition(target->position() + offset);
        transform().SetLocalRotation(Quaternion::Euler(25, 180, 0));
    }
};

// 5 labels and 3 bars, each set every frame from the run's state.
struct Hud : Component {
    Runner* runner = nullptr;
    Text* labels[5]{};
    Image* bars[3]{};
    void Update() override {
        char buf[32];
        const float z = -runner->transform().position().z;
        std::snprintf(buf, sizeof buf, "%d", runner->contacts);
        labels[0]->text = buf;
        std::snprintf(buf, sizeof buf, "%ld", runner->enters);
        labels[1]->text = buf;
        std::snprintf(buf, sizeof buf, "%.1f m", static_cast<double>(z));
        labels[2]->text = buf;
        std::snprintf(buf, sizeof buf, "%d", runner->steps);
        labels[3]->text = buf;
        std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(Time::time()));
        labels[4]->text = buf;
        const float run = z / (kRunwayParts * kPartLength);
        bars[0]->SetFillAmount(run);
        bars[1]->SetFillAmount(static_cast<float>(runner->steps) / kRunFrames);
        bars[2]->SetFillAmount(static_cast<float>(runner->contacts) / 8.f);
    }
};

SceneObject* UiChild(Engine& engine, const char* name, Transform& parent) {
    auto* o = engine.CreateObject(name, &parent);
    o->AddComponent<RectTransform>();
    return o;
}

void BM_PeerRunnerFrame(benchmark::State& state) {
    Log::SetEcho(false);
    Time::SetFixedDeltaTime(kFrame);
    const int n = static_cast<int>(state.range(0));
    Engine engine;
    engine.BeginConstruction();
    auto* runway = engine.CreateObject("Runway");
    for (int i = 0; i < kRunwayParts; ++i) {
        auto* part = engine.CreateObject("part", &runway->transform());
        part->transform().SetLocalPosition(
            {0, -0.5f, -kPartLength * (static_cast<float>(i) + .5f)});
        auto* box = part->AddComponent<BoxCollider>();
        box->isTrigger = false;
        box->size = {6, 1, kPartLength};
    }
    auto* pickups = engine.CreateObject("Pickups");
    const int rows = (n + 2) / 3;
    const float spacing = (kRunwayParts * kPartLength - 4) / static_cast<float>(rows);
    for (int i = 0; i < n; ++i) {
        auto* p = engine.CreateObject("pickup", &pickups->transform());
        p->transform().SetLocalPosition(
            {2.f * static_cast<float>(i % 3 - 1), 1, -2 - spacing * static_cast<float>(i / 3)});
        if (i % 2 == 0)
            p->AddComponent<SphereCollider>()->radius = 0.4f;
        else
            p->AddComponent<BoxCollider>()->size = {0.6f, 0.6f, 0.6f};
        p->AddComponent<Spinner>();
    }
    auto* player = engine.CreateObject("Player");
    auto* body = player->AddComponent<Rigidbody>();
    auto* sensor = player->AddComponent<CapsuleCollider>();
    // Clear of the floor, as a pick-up sensor is.
    sensor->center = {0, 1, 0};
    sensor->radius = 0.4f;
    sensor->height = 1.8f;
    auto* runner = player->AddComponent<Runner>();
    runner->body = body;

    auto* cam = engine.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>();
    cam->AddComponent<FollowCamera>()->target = &player->transform();

    auto* sun = engine.CreateObject("Sun");
    sun->transform().SetLocalRotation(Quaternion::Euler(50, -30, 0));
    sun->AddComponent<Light>()->type = LightType::Directional;

    auto* canvas = engine.CreateObject("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    auto* hud = canvas->AddComponent<Hud>();
    hud->runner = runner;
    for (auto*& label : hud->labels)
        label = UiChild(engine, "label", canvas->transform())->AddComponent<Text>();
    for (auto*& bar : hud->bars) {
        bar = UiChild(engine, "bar", canvas->transform())->AddComponent<Image>();
        bar->type = Image::Type::Filled;
        bar->fillMethod = Image::FillMethod::Horizontal;
    }
    engine.EndConstruction();
    engine.Step(kFrame);

    long frames = 0;
    for (auto _ : state) {
        engine.Step(kFrame);
        ++frames;
    }
    if (Camera::main() == nullptr) state.SkipWithError("no main camera");
    state.counters["pickups"] = n;
    state.counters["entersPerRun"] = benchmark::Counter(
        static_cast<double>(runner->enters) * kRunFrames / static_cast<double>(frames + 1));
}
BENCHMARK(BM_PeerRunnerFrame)->Arg(30)->Arg(300)->Arg(3000)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
