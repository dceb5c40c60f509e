#pragma once
#include <string>

// The models the renderer holds, by mesh name, so content can choose between a model and the
// stand-in it builds from shapes before anything is drawn (a figure's skinned body or its
// procedural one). The renderer fills it when it reads its models folder; without a renderer
// (the headless runs) it stays empty and every figure takes its stand-in, as the game's state
// does not depend on which is drawn. Process-wide, and kept across resets like the renderer's
// own meshes: it describes what was read from disk, not the game.
namespace ModelCatalog {

void Add(const std::string& mesh);
bool Has(const std::string& mesh);
// Whether a renderer read a models folder at all (a model missing from a read folder is worth a
// log line; a headless run is not).
bool Read();
void MarkRead();
// Empties it (tests).
void Clear();

}  // namespace ModelCatalog
