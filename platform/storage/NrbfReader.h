#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The binary object serialisation format (MS-NRBF) as far as classes of primitives, lists and
// primitive arrays need it: the records below and nothing else. Anything outside this set is
// refused with a reason rather than guessed at.

enum class NrbfRecordType : uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ArraySinglePrimitive = 15,
};

enum class NrbfBinaryType : uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum class NrbfPrimitiveType : uint8_t {
    None = 0,
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

// Byte size of a fixed-size primitive; 0 for the variable-size and invalid ones (Char, Decimal,
// String, Null), which this codec does not carry.
size_t NrbfPrimitiveSize(NrbfPrimitiveType type);
const char* NrbfPrimitiveName(NrbfPrimitiveType type);
const char* NrbfBinaryTypeName(NrbfBinaryType type);

// One member of a class layout as the class record declares it.
struct NrbfMemberInfo {
    std::string_view name;
    NrbfBinaryType binaryType = NrbfBinaryType::Primitive;
    NrbfPrimitiveType primitiveType = NrbfPrimitiveType::None;  // Primitive and PrimitiveArray
    std::string_view className;                                 // SystemClass and Class
    int32_t classLibraryId = 0;                                 // Class
};

// A value as read: an inline primitive (its little-endian bits), a null, or a reference to an
// object by id (nested objects written inline are also held in the object table and referred to
// by their id here).
struct NrbfValue {
    enum class Kind : uint8_t { Primitive, Null, Reference };
    Kind kind = Kind::Null;
    NrbfPrimitiveType type = NrbfPrimitiveType::None;
    uint64_t bits = 0;
    int32_t reference = 0;

    int32_t AsInt32() const { return static_cast<int32_t>(static_cast<uint32_t>(bits)); }
    int64_t AsInt64() const { return static_cast<int64_t>(bits); }
    float AsSingle() const;
    double AsDouble() const;
    bool AsBool() const { return bits != 0; }
};

struct NrbfClassLayout {
    int32_t objectId = 0;  // the object whose record declared this layout
    std::string_view name;
    int32_t libraryId = 0;  // 0 for a system class
    size_t firstMember = 0, memberCount = 0;
};

struct NrbfObject {
    enum class Kind : uint8_t { Class, PrimitiveArray };
    Kind kind = Kind::Class;
    int32_t id = 0;
    size_t offset = 0;  // of its record in the stream, for messages
    // Class: its layout and its values (one per member, in member order).
    size_t layout = 0;
    size_t firstValue = 0;
    // PrimitiveArray: element type, length and where the elements start in the stream.
    NrbfPrimitiveType elementType = NrbfPrimitiveType::None;
    int32_t length = 0;
    size_t dataOffset = 0;
};

// A class layout the caller expects, as its encoded bytes (name, count, names, types, infos) and
// the members they stand for. A class record whose layout bytes equal these is taken without
// parsing its names one by one; anything else is parsed and checked in full.
struct NrbfKnownLayout {
    std::span<const uint8_t> encoded;
    bool system = false;
    std::span<const NrbfMemberInfo> members;  // must outlive the document
};

struct NrbfError {
    size_t offset = 0;
    std::string message;
    std::string ToString() const;  // "at byte 0x0123: message"
};

// A parsed stream. Names and array elements are read in place: the document refers into the bytes
// given to Parse, which must outlive it. Parsing into a used document replaces its contents.
class NrbfDocument {
  public:
    int32_t rootId() const { return rootId_; }
    const NrbfObject* root() const { return Find(rootId_); }
    const NrbfObject* Find(int32_t id) const;
    std::string_view LibraryName(int32_t id) const;  // "" for an unknown id

    const NrbfClassLayout& Layout(const NrbfObject& o) const { return layouts_[o.layout]; }
    std::span<const NrbfMemberInfo> Members(const NrbfObject& o) const;
    std::span<const NrbfValue> Values(const NrbfObject& o) const;
    // The member of that name, or -1.
    int MemberIndex(const NrbfObject& o, std::string_view name) const;

    int32_t Int32At(const NrbfObject& array, int32_t index) const;
    void CopyInt32s(const NrbfObject& array, std::vector<int32_t>& out) const;

    size_t objectCount() const { return objects_.size(); }
    // Bytes held by the tables (what a kept document costs between parses).
    size_t storageBytes() const;

  private:
    friend class NrbfReader;
    friend class NrbfParser;
    std::span<const uint8_t> bytes_;
    int32_t rootId_ = 0;
    std::vector<NrbfObject> objects_;
    std::vector<std::pair<int32_t, size_t>> byId_;  // sorted by id
    std::vector<int32_t> dense_;                    // object index by id - denseBase_, -1 for none
    int64_t denseBase_ = 0;
    std::vector<NrbfClassLayout> layouts_;
    std::vector<NrbfMemberInfo> members_;
    std::vector<NrbfValue> values_;
    std::vector<std::pair<int32_t, std::string_view>> libraries_;
};

// Reads one whole stream: header, records, message end, and nothing after it. Every length is
// checked against the bytes left before anything is allocated for it, and inline nesting is
// bounded, so neither memory nor stack grows beyond what the input's size justifies. Every
// reference must name an object of the stream; forward references and gaps in ids are fine.
class NrbfReader {
  public:
    static constexpr int kMaxNesting = 32;

    static bool Parse(std::span<const uint8_t> bytes, NrbfDocument& doc, NrbfError& error,
                      std::span<const NrbfKnownLayout> knownLayouts = {});
};
