#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/NrbfReader.h"

// A class as the writer declares it: name, members with their types, and whether it lives in the
// runtime's own library (a system class, written without a library id).
struct NrbfClassDecl {
    std::string name;
    bool system = false;
    std::vector<NrbfMemberInfo> members;  // names and class names must outlive the writer's use

    // Encodes the member layout once, so that writing it is one copy; call again after a change.
    void Seal();
    std::vector<uint8_t> encodedLayout;  // filled by Seal(); empty means encode on each use

    // What a reader needs to recognise this layout (after Seal()).
    NrbfKnownLayout Known() const { return {encodedLayout, system, members}; }
};

// Writes the records of one stream in the order the caller gives them, byte for byte as the
// reference serializer lays them out. The caller walks its object graph the way that serializer
// does (the root, then referenced objects in the order their ids were handed out); the writer
// takes care of the record forms: the first object of a class carries the full member layout, any
// later one of the same class refers back to it.
class NrbfWriter {
  public:
    explicit NrbfWriter(std::vector<uint8_t>& out) : out_(out) {}

    void Header(int32_t rootId, int32_t headerId = -1);
    void Library(int32_t libraryId, std::string_view name);
    // Starts a class object; its member values follow, one call per member in member order.
    void BeginClass(int32_t objectId, const NrbfClassDecl& decl, int32_t libraryId = 0);

    void Int32(int32_t v) { Le(static_cast<uint32_t>(v), 4); }
    void Single(float v);
    void Primitive(NrbfPrimitiveType type, uint64_t bits) { Le(bits, NrbfPrimitiveSize(type)); }
    void MemberReference(int32_t id);
    void ObjectNull() { out_.push_back(static_cast<uint8_t>(NrbfRecordType::ObjectNull)); }

    void ArrayOfInt32(int32_t objectId, std::span<const int32_t> values);
    void MessageEnd() { out_.push_back(static_cast<uint8_t>(NrbfRecordType::MessageEnd)); }

    void String(std::string_view s);  // LengthPrefixedString
    // A class's name, member count, names, types and their extra infos, as a class record holds
    // them.
    static void EncodeLayout(const NrbfClassDecl& decl, std::vector<uint8_t>& out);

  private:
    void Le(uint64_t v, size_t n);
    void Append(const void* data, size_t n);

    std::vector<uint8_t>& out_;
    std::vector<std::pair<const NrbfClassDecl*, int32_t>>
        declared_;  // class -> object that declared it
};
