#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/SkinnedMeshRenderer.h"

class Animator;

// A figure drawn with the art pipeline's skinned body (figures.glb: FigureSkin, FigureFace and
// the hair pieces) instead of the shapes hung on its bones. The shapes stay in the hierarchy,
// shown and hidden and measured by the game as before, with their renderers off; each frame this
// carries what they say onto the body: the measuring shapes (bust, waist, hips) of whichever
// torso and legs are shown, the muscled build while a muscled torso is, and a face that blinks,
// smiles when the moment is good and is surprised when it is not: by the animator's state, and
// for a moment on the messages "Delighted" (a pick-up) and "Startled" (a hit) sent to its object.
class FigureSkin : public Component {
  public:
    // The body's blend shapes, in the order its renderer names them.
    enum Shape { Broad, Bust, Waist, Hips };
    enum Expression { Smile, Blink, Surprise };
    static const std::vector<std::string>& BodyShapes();
    static const std::vector<std::string>& FaceShapes();
    // Whether the models are there to draw with (and, once per run, a log line when a read
    // models folder lacks them).
    static bool Available();

    Ref<SkinnedMeshRenderer> body, face;

    // A stand-in shape: its renderer is turned off for good.
    void Hide(SceneObject& piece);
    void HideAll(SceneObject& root);
    // The body's shape `shape` follows `source`'s blend shape `sourceShape` while it is shown.
    void Follow(SkinnedMeshRenderer& source, int sourceShape, Shape shape);
    // The body takes the muscled build while `torso` is shown.
    void BroadWhile(SceneObject& torso);
    // How muscled the build itself is (0 to 100), whatever torso it shows.
    float broad = 0;
    // A skinned garment worn on the body (a skirt, a top) with the body's shapes in the same
    // order (BodyShapes): it takes the body's weights from now on, so it widens and narrows
    // with the build under it.
    void Wear(SkinnedMeshRenderer& garment);

    // The expression a state of the animator calls for: 1 smile, -1 surprise, 0 neither.
    static int MoodOf(const std::string& state);
    // How long a moment's expression holds over the animator's, in seconds.
    static constexpr float kMomentSeconds = 0.9f;
    // The face of a moment (1 smile, -1 surprise), held for kMomentSeconds.
    void Moment(int mood);

    void Awake() override;
    void LateUpdate() override;

  private:
    struct Link {
        Ref<SkinnedMeshRenderer> source;
        int sourceShape;
        Shape shape;
    };
    // The body's weights onto the garments worn on it (the gone ones dropped).
    void Dress();

    std::vector<Link> links_;
    std::vector<Ref<SceneObject>> broad_;
    std::vector<Ref<SkinnedMeshRenderer>> worn_;
    float clock_ = 0, smile_ = 0, surprise_ = 0;
    int momentMood_ = 0;
    float momentLeft_ = 0;
};
