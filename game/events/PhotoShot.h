#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class Camera;
class MeshRenderer;
class SceneObject;

// The photographer's picture: at his first flash the screen cuts to the view from where he
// stands, framing the model, whitens with the flash, and holds the shot inside a white print's
// border for a moment before the show goes on. The view is a camera of its own drawn over the
// scene's, so the scene's camera (and the photoshoot's handles, placed by it on the screen)
// never moves.
class PhotoShot : public Component {
  public:
    // A base camera drawn after the main one; hidden until a shot.
    Ref<Camera> shotCamera;
    // Under the camera, laid out as a unit square that the shot stretches over its view at
    // printDistance: the print's white border, and the flash's white a little nearer, which
    // fades as the flash dies.
    Ref<SceneObject> print;
    Ref<MeshRenderer> flash;
    float printDistance = 0.3f;
    float holdSeconds = 1.2f;
    float flashSeconds = 0.35f;

    // Cuts to a view from `eye` looking at `subject`; a shot during a hold starts it again.
    void Take(Vector3 eye, Vector3 subject);
    bool holding() const { return left_ > 0; }

    void Start() override;
    void Update() override;

  private:
    void Show(bool shown);
    void SetFlash(float alpha);
    float left_ = 0;
};
