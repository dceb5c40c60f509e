#include "platform/scene/EngineTypes.h"

#include "platform/graphics/MeshRenderer.h"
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

void RegisterEngineTypes(ComponentRegistry& r) {
    // The anchors and the pivot come before the size and the position: each setter keeps the
    // anchored position, so the position given last is where the rectangle stays.
    r.Add<RectTransform>("RectTransform")
        .Property("anchorMin", &RectTransform::anchorMin, &RectTransform::SetAnchorMin)
        .Property("anchorMax", &RectTransform::anchorMax, &RectTransform::SetAnchorMax)
        .Property("pivot", &RectTransform::pivot, &RectTransform::SetPivot)
        .Property("sizeDelta", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta)
        .Property("anchoredPosition", &RectTransform::anchoredPosition,
                  &RectTransform::SetAnchoredPosition);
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
                std::vector<std::string> texts;
                for (const auto& o : d.options) texts.push_back(o.text);
                return texts;
            },
            [](Dropdown& d, const std::vector<std::string>& texts) {
                d.ClearOptions();
                d.AddOptions(texts);
            })
        .Field("interactable", &Dropdown::interactable)
        .Field("captionText", &Dropdown::captionText)
        .Field("onValueChanged", &Dropdown::onValueChanged);
    r.Add<ScrollRect>("ScrollRect")
        .Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("onValueChanged", &ScrollRect::onValueChanged);
    // A library mesh by its name, and its material's name, shader and colour.
    r.Add<MeshRenderer>("MeshRenderer")
        .Value<std::string>(
            "mesh", [](const MeshRenderer& m) { return m.sharedMesh().name; },
            [](MeshRenderer& m, const std::string& name) { m.SetSharedMesh(name); })
        .Value<std::string>(
            "materialName", [](const MeshRenderer& m) { return m.material.name; },
            [](MeshRenderer& m, const std::string& name) { m.material.name = name; })
        .Value<std::string>(
            "shader", [](const MeshRenderer& m) { return m.material.shader; },
            [](MeshRenderer& m, const std::string& shader) { m.material.shader = shader; })
        .Value<Color>(
            "color", [](const MeshRenderer& m) { return m.material.color; },
            [](MeshRenderer& m, const Color& c) { m.material.color = c; })
        .Field("castShadows", &MeshRenderer::castShadows);
}
