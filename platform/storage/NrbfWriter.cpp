/*
 * Appends the records of one NRBF stream straight to a vector the caller owns, so call order is
 * stream order and nothing already written is patched later. The writer does not check that order.
 * Between calls it remembers only which class declarations it has written, which is how BeginClass
 * picks the full or the short record.
 */
#include "platform/storage/NrbfWriter.h"

#include <bit>
#include <cstring>

// Array elements are copied as they lie in memory; the format is little-endian.
static_assert(std::endian::native == std::endian::little);

void NrbfWriter::Append(const void* data, size_t n) {
    const uint8_t* p = static_cast<const uint8_t*>(data);
    out_.insert(out_.end(), p, p + n);
}

void NrbfWriter::Le(uint64_t v, size_t n) {
    Append(&v, n);
}  // little-endian host: the low n bytes

// The length goes first, seven bits to a byte, lowest group first, with the top bit set on each
// byte but the last: 300 becomes 0xAC 0x02. An empty string still gets one zero byte, and five
// bytes hold any 32-bit length.
void NrbfWriter::String(std::string_view s) {
    uint8_t prefix[5];
    size_t len = 0;
    uint32_t n = static_cast<uint32_t>(s.size());
    do {
        uint8_t b = n & 0x7f;
        n >>= 7;
        prefix[len++] = n ? (b | 0x80) : b;
    } while (n);
    Append(prefix, len);
    Append(s.data(), s.size());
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

void NrbfWriter::BeginClass(int32_t objectId, const NrbfClassDecl& decl, int32_t libraryId) {
    // Declarations are matched by address, not by name, so each instance of a class must pass the
    // same, unmoved object. If object 1 carried the layout, object 5 of that class is written as
    // the tag, 5 and 1.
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
    if (!decl.encodedLayout.empty())
        Append(decl.encodedLayout.data(), decl.encodedLayout.size());
    else
        EncodeLayout(decl, out_);
    if (!decl.system) Int32(libraryId);
}

void NrbfWriter::EncodeLayout(const NrbfClassDecl& decl, std::vector<uint8_t>& out) {
    NrbfWriter w(out);
    w.String(decl.name);
    w.Int32(static_cast<int32_t>(decl.members.size()));
    for (const auto& m : decl.members) w.String(m.name);
    // The types form one run after all the names, and the extra infos a third; members such as
    // strings add nothing to that last run.
    for (const auto& m : decl.members) out.push_back(static_cast<uint8_t>(m.binaryType));
    for (const auto& m : decl.members) {
        switch (m.binaryType) {
            case NrbfBinaryType::Primitive:
            case NrbfBinaryType::PrimitiveArray:
                out.push_back(static_cast<uint8_t>(m.primitiveType));
                break;
            case NrbfBinaryType::SystemClass:
                w.String(m.className);
                break;
            case NrbfBinaryType::Class:
                w.String(m.className);
                w.Int32(m.classLibraryId);
                break;
            default:
                break;
        }
    }
}

void NrbfClassDecl::Seal() {
    // EncodeLayout appends, so sealing again without this would leave two layouts end to end.
    encodedLayout.clear();
    NrbfWriter::EncodeLayout(*this, encodedLayout);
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
    Append(values.data(), 4 * values.size());  // little-endian host
}
