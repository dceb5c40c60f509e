#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

struct Ray {
    Vector3 origin{};
    Vector3 direction{0, 0, 1};  // unit length
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

// A view of the scene. It looks down its transform's +Z with +Y up (left-handed, X to the right).
// Screen points are pixels with the origin at the bottom left, over Screen::width() × height();
// their z is the depth in front of the camera along its view axis. A base camera draws on its
// own, followed by the overlay cameras of its stack; an overlay camera draws only as part of a
// base camera's stack.
class Camera : public Component {
  public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    bool orthographic = false;
    float orthographicSize = 5;  // half the view height in world units
    float depth = 0;             // base cameras draw in ascending depth
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    bool isOverlay = false;
    // Non-empty: draws into the named render texture (picture-in-picture views) instead of the
    // screen.
    std::string targetTexture;

    // The shown, enabled, non-overlay camera tagged "MainCamera" of the current engine; null if
    // none.
    static Camera* main();

    // Overlay cameras drawn after this one, in order. Only overlay cameras are accepted.
    std::vector<Ref<Camera>> cameraStack;
    bool AddToStack(Camera* overlay);
    void RemoveFromStack(Camera* overlay);
    // The stack's live, shown, enabled overlay cameras: what the renderer draws after this one.
    std::vector<Camera*> StackToDraw() const;

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const {
        return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
    }

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;  // x, y in 0..1 across the view
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    // From the near plane through the pixel, away from the camera.
    Ray ScreenPointToRay(Vector3 screen) const;

    // Camera space: x right, y up, z forward (depth).
    Vector3 WorldToCameraPoint(Vector3 world) const;
    Vector3 CameraToWorldPoint(Vector3 local) const;

  private:
    // Half the view's height and width at depth z (world units).
    float HalfHeightAt(float z) const;
};
