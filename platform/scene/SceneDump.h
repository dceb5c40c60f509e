#pragma once
// A live object tree written back in the scene files' own form, through the component registry:
// the same table the loader reads through, so what a file sets and what the dump shows cannot
// drift apart. Tests compare a loaded tree with a built one this way; a tool writes a screen
// built by code out as its first file.
#include "platform/storage/Json.h"

class ComponentRegistry;
class SceneObject;

namespace SceneDump {
struct Options {
    // Every declared field and every transform value, defaults too (for comparing two trees);
    // otherwise only what differs from a new component's value (for writing a file).
    bool everything = true;
};
// References are written as paths from `root` ("." for the root itself, "/a/b" for an object
// outside it); an event as its number of listeners, which are code a tree cannot show; a template
// as the file it was read from (one made by code as "code:" and its name, when writing
// everything). A
// component of a type the registry lacks is written as {"component": "?"}.
Json Write(const SceneObject& root, const ComponentRegistry& registry, const Options& options);
// The text of a file: two spaces a level, arrays of numbers and short objects on one line.
std::string Pretty(const Json& json);
}  // namespace SceneDump
