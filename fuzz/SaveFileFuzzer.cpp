// Feeds arbitrary bytes to the save-file reader the way a load does: the stream parser on its own
// (every record kind, no known layouts to take a short cut through), then the save record's strict
// reading and the game state taken from it. A record that reads must write back to bytes that read
// and write back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "game/state/DataVantrel.h"
#include "game/state/GameData.h"
#include "platform/core/Log.h"
#include "platform/storage/NrbfReader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::span<const uint8_t> bytes(data, size);

    NrbfDocument doc;
    NrbfError nrbfError;
    if (NrbfReader::Parse(bytes, doc, nrbfError)) {
        // What the document hands out must lie inside the input.
        std::vector<int32_t> ints;
        if (const NrbfObject* root = doc.root()) {
            for (const NrbfValue& v : doc.Values(*root)) {
                if (v.kind != NrbfValue::Kind::Reference) continue;
                const NrbfObject* o = doc.Find(v.reference);
                if (!o) std::abort();  // the reader promised every reference resolves
                if (o->kind == NrbfObject::Kind::PrimitiveArray &&
                    o->elementType == NrbfPrimitiveType::Int32) {
                    doc.CopyInt32s(*o, ints);
                    if (o->length > 0) (void)doc.Int32At(*o, o->length - 1);
                }
                (void)doc.Members(*o);
                (void)doc.Values(*o);
            }
        }
    } else {
        (void)nrbfError.ToString();
    }

    DataVantrel record;
    std::string error;
    if (DataVantrel::Deserialize(bytes, record, error)) {
        // Compared as bytes: a NaN float reads and writes back alike but never equals itself.
        std::vector<uint8_t> again = record.Serialize();
        DataVantrel back;
        std::string backError;
        if (!DataVantrel::Deserialize(again, back, backError) || back.Serialize() != again)
            std::abort();
        GameData::ApplyRecord(record);
        (void)GameData::ToRecord();
        std::string json;
        if (record.ToJson(json, error)) {
            DataVantrel fromJson;
            if (!DataVantrel::FromJson(json, fromJson, error)) std::abort();
        }
    }
    Log::Clear();
    return 0;
}
