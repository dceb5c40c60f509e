#include "platform/graphics/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"

namespace {
// Every camera of an engine, in the order of their objects and then of their components, made
// again only when the engine's lookups could answer otherwise. Tags, enabling and the overlay
// flag are read on each call, as those change without moving the lookup version.
struct CameraList : EngineModule {
    unsigned long version = 0;
    std::vector<Camera*> cameras;
};
}  // namespace

Camera* Camera::main() {
    Engine* e = Engine::CurrentOrNull();
    if (!e) return nullptr;
    CameraList& list = e->Module<CameraList>();
    if (list.version != e->lookupVersion()) {
        // The shown cameras; showing or hiding one moves the version.
        list.cameras = e->FindObjectsOfType<Camera>();
        std::stable_sort(list.cameras.begin(), list.cameras.end(), [](Camera* a, Camera* b) {
            return a->gameObject().creationRank() < b->gameObject().creationRank();
        });
        list.version = e->lookupVersion();
    }
    for (Camera* c : list.cameras)
        if (c->gameObject().CompareTag("MainCamera") && c->isActiveAndEnabled() && !c->isOverlay)
            return c;
    return nullptr;
}

bool Camera::AddToStack(Camera* overlay) {
    if (!overlay || overlay == this) return false;
    if (!overlay->isOverlay) {
        Log::Warning("Camera '" + overlay->gameObject().name +
                     "' is not an overlay camera and cannot join the stack of '" +
                     gameObject().name + "'");
        return false;
    }
    // A camera already in the stack counts as success and keeps its place.
    for (auto& r : cameraStack)
        if (r == overlay) return true;
    cameraStack.emplace_back(overlay);
    return true;
}

// Entries that no longer refer to a camera are dropped on the way.
void Camera::RemoveFromStack(Camera* overlay) {
    cameraStack.erase(
        std::remove_if(cameraStack.begin(), cameraStack.end(),
                       [overlay](const Ref<Camera>& r) { return !r || r == overlay; }),
        cameraStack.end());
}

std::vector<Camera*> Camera::StackToDraw() const {
    std::vector<Camera*> out;
    for (auto& r : cameraStack)
        if (Camera* c = r.get(); c && c->isOverlay && c->isActiveAndEnabled()) out.push_back(c);
    return out;
}

// A zero-sized screen (a minimised window) would make every projection divide by zero.
int Camera::pixelWidth() const {
    return std::max(1, Screen::width());
}
int Camera::pixelHeight() const {
    return std::max(1, Screen::height());
}

float Camera::HalfHeightAt(float z) const {
    if (orthographic) return orthographicSize;
    // At 60 degrees and z = 10 this is 10 * tan(30 degrees), about 5.77.
    return z * std::tan(fieldOfView * 0.5f * 3.14159265358979f / 180.f);
}

Vector3 Camera::WorldToCameraPoint(Vector3 world) const {
    // Uses position and rotation only, so scale on the camera's object does not change the view.
    const Transform& t = transform();
    return t.rotation().Inverse() * (world - t.position());
}

Vector3 Camera::CameraToWorldPoint(Vector3 local) const {
    const Transform& t = transform();
    return t.position() + t.rotation() * local;
}

namespace {
// A point in the camera's own plane has no projection; keep it finite rather than dividing by 0.
float SafeDepth(float z) {
    constexpr float kTiny = 1e-6f;
    if (std::abs(z) >= kTiny) return z;
    return z < 0 ? -kTiny : kTiny;
}
}  // namespace

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 p = WorldToCameraPoint(world);
    // Orthographic height ignores z, hence the 0. Behind a perspective camera the half height
    // turns negative, which mirrors x and y; the returned z is negative there too.
    float hh = orthographic ? HalfHeightAt(0) : HalfHeightAt(SafeDepth(p.z));
    float hw = hh * aspect();
    // Maps -hw..hw to 0..1: a point half way to the right edge gives 0.5 * 0.5 + 0.5 = 0.75.
    return {p.x / hw * 0.5f + 0.5f, p.y / hh * 0.5f + 0.5f, p.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    float hh = HalfHeightAt(v.z);
    float hw = hh * aspect();
    return CameraToWorldPoint({(v.x - 0.5f) * 2.f * hw, (v.y - 0.5f) * 2.f * hh, v.z});
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 v = WorldToViewportPoint(world);
    return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint({screen.x / static_cast<float>(pixelWidth()),
                                 screen.y / static_cast<float>(pixelHeight()), screen.z});
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    Vector3 nearPoint = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
    // Any positive depth lies on the same line from a perspective camera, so 1 will do.
    // Orthographic rays all run parallel to the view axis.
    Vector3 dir =
        orthographic
            ? transform().forward()
            : (ScreenToWorldPoint({screen.x, screen.y, 1.f}) - transform().position()).Normalized();
    return {nearPoint, dir};
}
