#pragma once
#include <map>
#include <string>

#include "platform/core/Math.h"

// A surface description the renderer reads: a shader name, a main colour, and named colour and
// float parameters (a sky's tints and exposure, a garment's gloss). Plain value: copying a
// material copies its look.
struct Material {
    std::string name;
    std::string shader = "Standard";
    Color color{1, 1, 1, 1};
    std::map<std::string, Color> colors;
    std::map<std::string, float> floats;

    Material() = default;
    explicit Material(std::string n, Color c = {1, 1, 1, 1}) : name(std::move(n)), color(c) {}

    bool HasColor(const std::string& key) const { return colors.count(key) != 0; }
    bool HasFloat(const std::string& key) const { return floats.count(key) != 0; }
    Color GetColor(const std::string& key, Color fallback = {}) const {
        auto it = colors.find(key);
        return it == colors.end() ? fallback : it->second;
    }
    float GetFloat(const std::string& key, float fallback = 0) const {
        auto it = floats.find(key);
        return it == floats.end() ? fallback : it->second;
    }
    Material& SetColor(const std::string& key, Color c) {
        colors[key] = c;
        return *this;
    }
    Material& SetFloat(const std::string& key, float v) {
        floats[key] = v;
        return *this;
    }
    bool operator==(const Material&) const = default;
};
