/*
 * Appends records of the binary format to one growing byte buffer, in the order the caller makes
 * the calls. The record methods build on Le and String for numbers and text, and BeginClass
 * remembers declared classes so that later objects can refer back to them.
 */
#include "platform/NrbfWriter.h"

#include <bit>
#include <cstring>

// Array elements are copied as they lie in memory; the format is little-endian.
static_assert(std::endian::native == std::endian::little);

// Lowest byte first: v = 0x0102 with n = 2 appends 02 then 01.
void NrbfWriter::Le(uint64_t v, size_t n) {
    for (size_t i = 0; i < n; ++i) out_.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// The byte length comes first, seven bits per byte from the low end, with the top bit set while
// more follow. A length of 300 gives AC 02; an empty string still writes one 00.
void NrbfWriter::String(std::string_view s) {
    uint32_t n = static_cast<uint32_t>(s.size());
    do {
        uint8_t b = n & 0x7f;
        n >>= 7;
        out_.push_back(n ? (b | 0x80) : b);
    } while (n);
    out_.insert(out_.end(), s.begin(), s.end());
}

void NrbfWriter::Header(int32_t rootId, int32_t headerId) {
    out_.push_back(static_cast<uint8_t>(NrbfRecordType::SerializedStreamHeader));
    Int32(rootId);
    Int32(headerId);
    Int32(1);  // major version
    Int32(0);  // minor version
}

void NrbfWriter::Library(int32_t libraryId, std::string_view name) {
    out_.push_back(static_cast<uint8_t>(NrbfRecordType::BinaryLibrary));
    Int32(libraryId);
    String(name);
}

// The first object of a class writes the full layout; later ones write only their id and the id of
// that first object. Declarations are matched by address, not by name, so the caller must pass the
// same decl object each time and keep it alive while writing.
void NrbfWriter::BeginClass(int32_t objectId, const NrbfClassDecl& decl, int32_t libraryId) {
    for (const auto& [d, declaredBy] : declared_)
        if (d == &decl) {
            out_.push_back(static_cast<uint8_t>(NrbfRecordType::ClassWithId));
            Int32(objectId);
            Int32(declaredBy);
            return;
        }
    declared_.emplace_back(&decl, objectId);
    out_.push_back(static_cast<uint8_t>(decl.system ? NrbfRecordType::SystemClassWithMembersAndTypes
                                                    : NrbfRecordType::ClassWithMembersAndTypes));
    Int32(objectId);
    String(decl.name);
    Int32(static_cast<int32_t>(decl.members.size()));
    // The format wants three separate runs: all names, then all type bytes, then the extra type
    // details. Merging these loops would make the stream unreadable.
    for (const auto& m : decl.members) String(m.name);
    for (const auto& m : decl.members) out_.push_back(static_cast<uint8_t>(m.binaryType));
    for (const auto& m : decl.members) {
        switch (m.binaryType) {
            case NrbfBinaryType::Primitive:
            case NrbfBinaryType::PrimitiveArray: out_.push_back(static_cast<uint8_t>(m.primitiveType)); break;
            case NrbfBinaryType::SystemClass: String(m.className); break;
            case NrbfBinaryType::Class:
                String(m.className);
                Int32(m.classLibraryId);
                break;
            default: break;
        }
    }
    if (!decl.system) Int32(libraryId);
}

void NrbfWriter::Single(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    Le(bits, 4);
}

void NrbfWriter::MemberReference(int32_t id) {
    out_.push_back(static_cast<uint8_t>(NrbfRecordType::MemberReference));
    Int32(id);
}

void NrbfWriter::ArrayOfInt32(int32_t objectId, std::span<const int32_t> values) {
    out_.push_back(static_cast<uint8_t>(NrbfRecordType::ArraySinglePrimitive));
    Int32(objectId);
    Int32(static_cast<int32_t>(values.size()));
    out_.push_back(static_cast<uint8_t>(NrbfPrimitiveType::Int32));
    size_t at = out_.size();
    // The space is added first so the elements can be copied in one block; at marks where they
    // begin.
    out_.resize(at + 4 * values.size());
    if (!values.empty()) std::memcpy(out_.data() + at, values.data(), 4 * values.size());  // little-endian host
}
