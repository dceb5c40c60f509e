#pragma once
#include "platform/core/Math.h"
#include "platform/graphics/Material.h"

enum class FogMode { Linear, Exponential, ExponentialSquared };

// The look of the 3D scene as a whole: sky material, fog and ambient light. Process-wide, so a
// sky chosen by one scene stays until something else sets it (the developer menu's forced theme
// relies on that across reloads); ProcessState::Reset returns the start-up look.
class RenderSettings {
  public:
    // Back to the start-up value, as a fresh launch would have it.
    static void ResetProcessState();
    // An empty name means no sky: the cameras clear to their background colour.
    static const Material& skybox() { return s.skybox; }
    static void SetSkybox(const Material& sky) {
        s.skybox = sky;
        ++s.skyboxVersion;
    }
    // Bumped on every SetSkybox so the renderer can rebuild its sky only when it changed.
    static unsigned long skyboxVersion() { return s.skyboxVersion; }

    static bool fog() { return s.fog; }
    static void SetFog(bool on) { s.fog = on; }
    static Color fogColor() { return s.fogColor; }
    static void SetFogColor(Color c) { s.fogColor = c; }
    static FogMode fogMode() { return s.fogMode; }
    static void SetFogMode(FogMode m) { s.fogMode = m; }
    static float fogDensity() { return s.fogDensity; }
    static void SetFogDensity(float d) { s.fogDensity = d < 0 ? 0 : d; }
    static float fogStartDistance() { return s.fogStart; }
    static float fogEndDistance() { return s.fogEnd; }
    static void SetFogDistances(float start, float end) {
        s.fogStart = start;
        s.fogEnd = end;
    }

    static Color ambientLight() { return s.ambient; }
    static void SetAmbientLight(Color c) { s.ambient = c; }

    struct State {
        Material skybox;
        unsigned long skyboxVersion = 0;
        bool fog = false;
        Color fogColor{0.5f, 0.5f, 0.5f, 1};
        FogMode fogMode = FogMode::ExponentialSquared;
        float fogDensity = 0.01f;
        float fogStart = 0, fogEnd = 300;
        Color ambient{0.21f, 0.23f, 0.26f, 1};
    };
    static State s;
};
