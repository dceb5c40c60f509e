// Feeds arbitrary bytes to the content files' JSON reader: the parse, every value read as every
// type, the unread-key check, and the three content files' own readers (catalogue, test levels,
// palette) over the same tree. No text may crash, hang or nest the stack deep, and every fault
// must come out as a "file:line: " message.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "content/Palette.h"
#include "content/flow/LevelTemplates.h"
#include "content/runway/ApparelCatalogue.h"
#include "platform/core/JsonReader.h"
#include "platform/core/Log.h"

namespace {

// Reads every value the ways a loader might, at most kMaxDepth deep (the reader's own limit).
void ReadEverything(const JsonValue& v, int depth) {
    if (depth > JsonDocument::kMaxDepth) std::abort();
    (void)v.String();
    (void)v.Bool();
    (void)v.Int();
    (void)v.Int64();
    (void)v.Double();
    (void)v.Float();
    (void)v.Line();
    (void)v.Find("name");
    for (const JsonValue& item : v.Items()) ReadEverything(item, depth + 1);
    for (const auto& member : v.Members()) ReadEverything(member.second, depth + 1);
}

void CheckMessages(const JsonDocument& doc) {
    for (const std::string& error : doc.Errors())
        if (error.rfind("f.json:", 0) != 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    {
        JsonDocument doc = JsonDocument::Parse(text, "f.json");
        if (doc.Parsed() != doc.Ok()) std::abort();
        if (doc.Parsed()) ReadEverything(doc.Root(), 1);
        doc.CheckAllRead();
        CheckMessages(doc);
    }
    {
        JsonDocument doc = JsonDocument::Parse(text, "f.json");
        ApparelCatalogue::Catalogue catalogue;
        ApparelCatalogue::Read(doc.Root(), catalogue);
        LevelTemplates::Levels levels;
        LevelTemplates::Read(doc.Root(), levels);
        Palette::Colors colors;
        Palette::Read(doc.Root(), colors);
        doc.CheckAllRead();
        CheckMessages(doc);
    }
    Log::Clear();
    return 0;
}
