#pragma once
// The game's scene files: the registry of every component they may name (the engine's and the
// game's, each field declared once) and the one library that parses them, once per process,
// from the checkout's content folder or else from the copies built into the program.
#include <functional>
#include <string>
#include <vector>

class ComponentRegistry;
class SceneLibrary;
class SceneObject;
class Transform;

namespace SceneFiles {
const ComponentRegistry& Registry();
SceneLibrary& Library();
// Builds the file's tree under `parent`, logging what it refuses ("file:line: what"); null when
// the file could not be read at all.
SceneObject* Instance(const std::string& path, Transform* parent);
// The same, with code that finishes the tree (entries made for the catalogue): run on it before
// it wakes, and again when the reload key rebuilds it.
SceneObject* Instance(const std::string& path, Transform* parent,
                      std::function<void(SceneObject&)> complete);
// Builds the file's root onto `root`, an object the game spawned from a template, logging what
// it refuses; false when the file could not be read at all.
bool BuildOnto(const std::string& path, SceneObject& root);
// Every scene file there is (paths under content/), from the folder or the built-in copies.
std::vector<std::string> AllFiles();
// Checks every content file: a scene file (under ui/ or scenes/) is read and built on a fresh
// engine of its own; the catalogue, the test levels and the palette are read by the game's own
// readers; any other is read as JSON. Returns each problem as "content/file:line:
// what", none when all is well.
std::vector<std::string> Check();
// Where files are read from: $STRUT_CONTENT_DIR when it names a folder, else the checkout's
// content folder when it is there, else "" (only the built-in copies).
std::string Folder();
}  // namespace SceneFiles
