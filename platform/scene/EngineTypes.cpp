/*
 * Fills a component registry with the engine's types, so that keys in JSON can reach C++ members.
 * Each type gets a chain of entries that tie a key to a member, a getter and setter pair, two
 * lambdas or a callable method. SceneParser looks types and fields up by these names, Build and
 * Wire write through the entries, and SceneDump reads back through them. The order of a type's
 * entries matters, because parsed values are sorted into it before they are set. Two helpers let a
 * name and a length that live in one shared clip be set as separate fields.
 */
#include "platform/scene/EngineTypes.h"

#include <memory>
#include <string>

#include "platform/animation/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Light.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/ComponentRegistry.h"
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

// Keeps the length the clip had, so a clip of 2.5 seconds renamed from "a" to "b" still lasts 2.5.
// With no clip to start from, the length is 0 until SetClipLength gives one. An empty name drops
// the length with the clip. The AudioSource table therefore lists "clip" before "clipLength": the
// other way round, a fresh source would have no clip to take the length, and it would be lost.
void SetClipName(std::shared_ptr<AudioClip>& clip, const std::string& name) {
    if (name.empty())
        clip = nullptr;
    else
        clip = AudioClip::Create(name, clip ? clip->length : 0);
}

// The seconds are not remembered when there is no clip, so the name has to be set first. The
// parser's sort by table order sees to that even when a file writes "clipLength" above "clip".
void SetClipLength(std::shared_ptr<AudioClip>& clip, float seconds) {
    if (clip) clip = AudioClip::Create(clip->name, seconds);
}

// Call it before a library parses with this registry, as the parser reports a type it cannot find
// and leaves the component out. The strings are the keys that scene files write: after a rename,
// files with the old key get an "unknown field" problem and lose the value. Put a new entry after
// those its setter depends on.
void RegisterEngineTypes(ComponentRegistry& r) {
    // The anchors and the pivot come before the size and the position: each setter keeps the
    // anchored position, so the position given last is where the rectangle stays.
    r.Add<RectTransform>("RectTransform")
        .Property("anchorMin", &RectTransform::anchorMin, &RectTransform::SetAnchorMin)
        .Property("anchorMax", &RectTransform::anchorMax, &RectTransform::SetAnchorMax)
        .Property("pivot", &RectTransform::pivot, &RectTransform::SetPivot)
        .Property("sizeDelta", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta)
        .Property("anchoredPosition", &RectTransform::anchoredPosition,
                  &RectTransform::SetAnchoredPosition)
        // Laid out once, not once a field: most of what building a screen from a file costs.
        .SetAll([](RectTransform& rt, const ComponentType::Values& values) {
            // Starts from the rectangle's present values, so what the file leaves out stays as it
            // is. With only "sizeDelta" given, the size changes and the anchors and the pivot go
            // back in as they were read.
            Vector2 min = rt.anchorMin(), max = rt.anchorMax(), pivot = rt.pivot(),
                    size = rt.sizeDelta(), at{};
            // Tells a position that was given from one that was not: `at` holds a value either
            // way, and (0, 0) is a position a file may really ask for.
            bool placed = false;
            for (const auto& [field, value] : values) {
                // The five fields of this type are all Vector2, and std::get throws
                // std::bad_variant_access for anything else, so a property of another type has to
                // be told apart by name before this line. A new Vector2 property needs a branch
                // below, or its value is dropped silently: once a type has setAll, Build no longer
                // calls the fields' own setters.
                const Vector2 v = std::get<Vector2>(*value);
                if (field->name == "anchorMin")
                    min = v;
                else if (field->name == "anchorMax")
                    max = v;
                else if (field->name == "pivot")
                    pivot = v;
                else if (field->name == "sizeDelta")
                    size = v;
                else if (field->name == "anchoredPosition") {
                    at = v;
                    placed = true;
                }
            }
            rt.SetLayout(min, max, pivot, size, placed ? &at : nullptr);
        });
    // "fillAmount" is the one key here that goes through a setter; the others name the members
    // themselves.
    r.Add<Image>("Image")
        .Field("sprite", &Image::sprite)
        .Field("overrideSprite", &Image::overrideSprite)
        .Field("color", &Image::color)
        .Field("type", &Image::type, {"Simple", "Sliced", "Filled"})
        .Field("fillMethod", &Image::fillMethod,
               {"Horizontal", "Vertical", "Radial360", "Radial180"})
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Property("fillAmount", &Image::fillAmount, &Image::SetFillAmount)
        .Field("preserveAspect", &Image::preserveAspect)
        .Field("raycastTarget", &Image::raycastTarget);
    r.Add<Text>("Text")
        .Field("text", &Text::text)
        .Field("color", &Text::color)
        .Field("fontSize", &Text::fontSize)
        .Field("font", &Text::font)
        .Field("alignment", &Text::alignment,
               {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"})
        .Field("outlineColor", &Text::outlineColor)
        .Field("outlineWidth", &Text::outlineWidth)
        .Field("raycastTarget", &Text::raycastTarget);
    // Method makes Press callable from files. An action such as "menu/ok:Button.Press" is split at
    // the colon and the dot, and the type is found by "Button" and the call by "Press", so both
    // strings are part of the file format.
    r.Add<Button>("Button")
        .Field("interactable", &Button::interactable)
        .Field("onClick", &Button::onClick)
        .Method("Press", &Button::Press);
    r.Add<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
    r.Add<Canvas>("Canvas")
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("screenMatchMode", &Canvas::screenMatchMode, {"MatchWidthOrHeight", "Expand"})
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("overrideSorting", &Canvas::overrideSorting)
        .Field("overlay", &Canvas::overlay);
    // Has no fields: a file can add the component, but the parser reports any key on it other than
    // "component" as unknown.
    r.Add<EventSystem>("EventSystem");
    r.Add<InputField>("InputField")
        .Field("contentType", &InputField::contentType, {"Standard", "IntegerNumber", "Password"})
        .Field("characterLimit", &InputField::characterLimit)
        .Field("interactable", &InputField::interactable)
        .Field("textComponent", &InputField::textComponent)
        .Field("placeholder", &InputField::placeholder)
        .Field("onValueChanged", &InputField::onValueChanged)
        .Field("onEndEdit", &InputField::onEndEdit);
    // The options as their texts (a file's dropdowns have no pictures).
    r.Add<Dropdown>("Dropdown")
        .Value<std::vector<std::string>>(
            "options",
            [](const Dropdown& d) {
                // Reads only the texts, in the options' order, so dropdowns whose options differ
                // in some other way look equal in a dump.
                std::vector<std::string> texts;
                for (const auto& o : d.options) texts.push_back(o.text);
                return texts;
            },
            [](Dropdown& d, const std::vector<std::string>& texts) {
                // Clearing first makes the write replace the list. Without it, three texts given
                // to a dropdown that holds two would be added to them, and reading "options" back
                // would not return what was set.
                d.ClearOptions();
                d.AddOptions(texts);
            })
        .Field("interactable", &Dropdown::interactable)
        .Field("captionText", &Dropdown::captionText)
        .Field("onValueChanged", &Dropdown::onValueChanged);
    // The user interface's trigger boxes, for pieces that meet on the screen (a song's notes and
    // its ring).
    r.Add<BoxCollider2D>("BoxCollider2D")
        .Value<bool>(
            "isTrigger", [](const BoxCollider2D& c) { return c.isTrigger; },
            [](BoxCollider2D& c, const bool& v) { c.isTrigger = v; })
        .Value<Vector2>(
            "offset", [](const BoxCollider2D& c) { return c.offset; },
            [](BoxCollider2D& c, const Vector2& v) { c.offset = v; })
        .Field("size", &BoxCollider2D::size);
    r.Add<Rigidbody2D>("Rigidbody2D").Field("isKinematic", &Rigidbody2D::isKinematic);
    // Bursts are left to code.
    r.Add<ParticleSystem>("ParticleSystem")
        .Field("duration", &ParticleSystem::duration)
        .Field("loop", &ParticleSystem::loop)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("rateOverTime", &ParticleSystem::rateOverTime)
        .Field("simulationSpeed", &ParticleSystem::simulationSpeed)
        .Field("useUnscaledTime", &ParticleSystem::useUnscaledTime);
    // A controller is code (its states move the object by functions), so a file places the
    // animator and the game gives it its controller before it wakes.
    r.Add<Animator>("Animator")
        .Field("speed", &Animator::speed)
        .Field("updateMode", &Animator::updateMode, {"Normal", "UnscaledTime"})
        .Field("keepAnimatorStateOnDisable", &Animator::keepAnimatorStateOnDisable);
    // What the camera sees through; the stack of overlays a base camera draws is the game's.
    r.Add<Camera>("Camera")
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("depth", &Camera::depth)
        .Field("clearFlags", &Camera::clearFlags, {"Skybox", "SolidColor", "Depth", "Nothing"})
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("isOverlay", &Camera::isOverlay)
        .Field("targetTexture", &Camera::targetTexture);
    r.Add<Light>("Light")
        .Field("type", &Light::type, {"Spot", "Directional", "Point"})
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("range", &Light::range)
        .Field("spotAngle", &Light::spotAngle);
    // A clip is a sound's name and its length in seconds (as the sound list gives it).
    r.Add<AudioSource>("AudioSource")
        .Value<std::string>(
            "clip", [](const AudioSource& a) { return a.clip ? a.clip->name : std::string{}; },
            [](AudioSource& a, const std::string& name) { SetClipName(a.clip, name); })
        .Value<float>(
            "clipLength", [](const AudioSource& a) { return a.clip ? a.clip->length : 0.f; },
            [](AudioSource& a, const float& seconds) { SetClipLength(a.clip, seconds); })
        .Field("loop", &AudioSource::loop)
        .Field("mute", &AudioSource::mute)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("spatialBlend", &AudioSource::spatialBlend)
        .Field("ignoreListenerVolume", &AudioSource::ignoreListenerVolume);
    r.Add<ScrollRect>("ScrollRect")
        .Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("onValueChanged", &ScrollRect::onValueChanged);
    // A library shape ("Box", "PickupGem") and its material's name, shader and colour.
    r.Add<MeshRenderer>("MeshRenderer")
        .Value<std::string>(
            "mesh", [](const MeshRenderer& m) { return m.sharedMesh().name; },
            [](MeshRenderer& m, const std::string& name) { m.SetSharedMesh(name); })
        .Value<std::string>(
            "material", [](const MeshRenderer& m) { return m.material.name; },
            [](MeshRenderer& m, const std::string& name) { m.material.name = name; })
        .Value<std::string>(
            "shader", [](const MeshRenderer& m) { return m.material.shader; },
            [](MeshRenderer& m, const std::string& shader) { m.material.shader = shader; })
        .Value<Color>(
            "color", [](const MeshRenderer& m) { return m.material.color; },
            [](MeshRenderer& m, const Color& c) { m.material.color = c; })
        .Field("castShadows", &MeshRenderer::castShadows);
    // The first two members are named through the base class, so `&Collider::isTrigger` has the
    // type bool Collider::*. The language converts a base member pointer to a derived one, but not
    // while template arguments are being deduced, hence the casts.
    r.Add<BoxCollider>("BoxCollider")
        .Field("isTrigger", static_cast<bool BoxCollider::*>(&Collider::isTrigger))
        .Field("center", static_cast<Vector3 BoxCollider::*>(&Collider::center))
        .Field("size", &BoxCollider::size);
}
