/*
 * Parses a binary stream of class instances and primitive arrays into flat tables and answers
 * lookups on them. NrbfReader::Parse empties the document and runs an NrbfParser, which reads the
 * records front to back, appends objects, layouts, members and values, and at the end sorts the
 * ids and checks that each reference has a target. The tables refer to one another by index,
 * because they grow while being read. Class names and array elements stay in the caller's bytes,
 * which must therefore outlive the document. The lookups count on a parse that succeeded.
 */
#include "platform/storage/NrbfReader.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

// Array elements are copied as they lie in memory; the format is little-endian.
static_assert(std::endian::native == std::endian::little);

// A size of 0 marks a type the parser does not read: KnownPrimitive refuses it. Giving a type a
// size here is thus enough to make members and arrays of it accepted, and Bits can take at most 8
// bytes.
size_t NrbfPrimitiveSize(NrbfPrimitiveType type) {
    switch (type) {
        case NrbfPrimitiveType::Boolean:
        case NrbfPrimitiveType::Byte:
        case NrbfPrimitiveType::SByte:
            return 1;
        case NrbfPrimitiveType::Int16:
        case NrbfPrimitiveType::UInt16:
            return 2;
        case NrbfPrimitiveType::Int32:
        case NrbfPrimitiveType::UInt32:
        case NrbfPrimitiveType::Single:
            return 4;
        case NrbfPrimitiveType::Int64:
        case NrbfPrimitiveType::UInt64:
        case NrbfPrimitiveType::Double:
        case NrbfPrimitiveType::TimeSpan:
        case NrbfPrimitiveType::DateTime:
            return 8;
        default:
            return 0;
    }
}

const char* NrbfPrimitiveName(NrbfPrimitiveType type) {
    switch (type) {
        case NrbfPrimitiveType::None:
            return "none";
        case NrbfPrimitiveType::Boolean:
            return "Boolean";
        case NrbfPrimitiveType::Byte:
            return "Byte";
        case NrbfPrimitiveType::Char:
            return "Char";
        case NrbfPrimitiveType::Decimal:
            return "Decimal";
        case NrbfPrimitiveType::Double:
            return "Double";
        case NrbfPrimitiveType::Int16:
            return "Int16";
        case NrbfPrimitiveType::Int32:
            return "Int32";
        case NrbfPrimitiveType::Int64:
            return "Int64";
        case NrbfPrimitiveType::SByte:
            return "SByte";
        case NrbfPrimitiveType::Single:
            return "Single";
        case NrbfPrimitiveType::TimeSpan:
            return "TimeSpan";
        case NrbfPrimitiveType::DateTime:
            return "DateTime";
        case NrbfPrimitiveType::UInt16:
            return "UInt16";
        case NrbfPrimitiveType::UInt32:
            return "UInt32";
        case NrbfPrimitiveType::UInt64:
            return "UInt64";
        case NrbfPrimitiveType::Null:
            return "Null";
        case NrbfPrimitiveType::String:
            return "String";
    }
    return "unknown";
}

const char* NrbfBinaryTypeName(NrbfBinaryType type) {
    switch (type) {
        case NrbfBinaryType::Primitive:
            return "Primitive";
        case NrbfBinaryType::String:
            return "String";
        case NrbfBinaryType::Object:
            return "Object";
        case NrbfBinaryType::SystemClass:
            return "SystemClass";
        case NrbfBinaryType::Class:
            return "Class";
        case NrbfBinaryType::ObjectArray:
            return "ObjectArray";
        case NrbfBinaryType::StringArray:
            return "StringArray";
        case NrbfBinaryType::PrimitiveArray:
            return "PrimitiveArray";
    }
    return "unknown";
}

// Reinterprets the low four bytes without converting, so it makes sense only for a value whose
// type is Single. Bits of 0x3f800000 give 1.0.
float NrbfValue::AsSingle() const {
    uint32_t b = static_cast<uint32_t>(bits);
    float f;
    std::memcpy(&f, &b, sizeof f);
    return f;
}

double NrbfValue::AsDouble() const {
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

// The offset is padded to four hex digits, so byte 26 reads as 0x001a.
std::string NrbfError::ToString() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "at byte 0x%04zx: ", offset);
    return buf + message;
}

// Uses the direct table when Resolve built one, and otherwise a binary search that needs byId_
// sorted, which Resolve also does. An unknown id gives nullptr. The pointer goes stale when the
// document is parsed into again.
const NrbfObject* NrbfDocument::Find(int32_t id) const {
    if (!dense_.empty()) {
        // Widened first, so that ids at opposite ends of the int32 range cannot overflow the
        // subtraction. With a base of 3, id 5 is slot 2; a slot holding -1 is a gap between ids.
        int64_t slot = static_cast<int64_t>(id) - denseBase_;
        if (slot < 0 || slot >= static_cast<int64_t>(dense_.size()) ||
            dense_[static_cast<size_t>(slot)] < 0)
            return nullptr;
        return &objects_[static_cast<size_t>(dense_[static_cast<size_t>(slot)])];
    }
    auto it = std::lower_bound(byId_.begin(), byId_.end(), id,
                               [](const auto& e, int32_t v) { return e.first < v; });
    if (it == byId_.end() || it->first != id) return nullptr;
    return &objects_[it->second];
}

// An id that was not declared gives an empty view.
std::string_view NrbfDocument::LibraryName(int32_t id) const {
    for (const auto& [libId, name] : libraries_)
        if (libId == id) return name;
    return {};
}

// Objects with the same layout share one run of members_. An array has no layout, so it gives an
// empty span.
std::span<const NrbfMemberInfo> NrbfDocument::Members(const NrbfObject& o) const {
    if (o.kind != NrbfObject::Kind::Class) return {};
    const auto& l = layouts_[o.layout];
    return {members_.data() + l.firstMember, l.memberCount};
}

// Runs parallel to Members: value i belongs to member i, which is why the count comes from the
// layout and is not stored in the object.
std::span<const NrbfValue> NrbfDocument::Values(const NrbfObject& o) const {
    if (o.kind != NrbfObject::Kind::Class) return {};
    return {values_.data() + o.firstValue, layouts_[o.layout].memberCount};
}

// The index found also fits Values of the same object. An array has no members and gives -1.
int NrbfDocument::MemberIndex(const NrbfObject& o, std::string_view name) const {
    auto members = Members(o);
    for (size_t i = 0; i < members.size(); ++i)
        if (members[i].name == name) return static_cast<int>(i);
    return -1;
}

// Counts capacity, not size, so room kept from an earlier, larger parse is included. The stream's
// own bytes are not.
size_t NrbfDocument::storageBytes() const {
    return objects_.capacity() * sizeof(NrbfObject) + byId_.capacity() * sizeof(byId_[0]) +
           dense_.capacity() * sizeof(int32_t) + layouts_.capacity() * sizeof(NrbfClassLayout) +
           members_.capacity() * sizeof(NrbfMemberInfo) + values_.capacity() * sizeof(NrbfValue) +
           libraries_.capacity() * sizeof(libraries_[0]);
}

// The caller must keep index between 0 and length - 1 and pass an array of four-byte elements;
// neither is checked here. With a dataOffset of 100, index 3 reads bytes 112 to 115. memcpy is
// used because the elements can start at an unaligned address.
int32_t NrbfDocument::Int32At(const NrbfObject& array, int32_t index) const {
    uint32_t v;
    std::memcpy(&v, bytes_.data() + array.dataOffset + 4 * static_cast<size_t>(index), 4);
    return static_cast<int32_t>(v);  // the format and every target here are little-endian
}

// Replaces what out held and reuses its storage where it is large enough. The array must have
// four-byte elements, as the parser checked the data's extent against the element type's own size.
// An empty vector may have a null data pointer, hence the test before the copy.
void NrbfDocument::CopyInt32s(const NrbfObject& array, std::vector<int32_t>& out) const {
    out.resize(static_cast<size_t>(array.length));
    if (array.length > 0) std::memcpy(out.data(), bytes_.data() + array.dataOffset, 4 * out.size());
}

namespace {

std::string Hex(unsigned v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%02x", v);
    return buf;
}

// nullptr means the number has no record name, which Unexpected uses to tell an unknown type from
// a known one that is not supported.
const char* RecordName(uint8_t type) {
    switch (type) {
        case 0:
            return "SerializedStreamHeader";
        case 1:
            return "ClassWithId";
        case 2:
            return "SystemClassWithMembers";
        case 3:
            return "ClassWithMembers";
        case 4:
            return "SystemClassWithMembersAndTypes";
        case 5:
            return "ClassWithMembersAndTypes";
        case 6:
            return "BinaryObjectString";
        case 7:
            return "BinaryArray";
        case 8:
            return "MemberPrimitiveTyped";
        case 9:
            return "MemberReference";
        case 10:
            return "ObjectNull";
        case 11:
            return "MessageEnd";
        case 12:
            return "BinaryLibrary";
        case 13:
            return "ObjectNullMultiple256";
        case 14:
            return "ObjectNullMultiple";
        case 15:
            return "ArraySinglePrimitive";
        case 16:
            return "ArraySingleObject";
        case 17:
            return "ArraySingleString";
        case 21:
            return "MethodCall";
        case 22:
            return "MethodReturn";
        default:
            return nullptr;
    }
}

}  // namespace

// Walks the stream once, front to back; the only recursion is into objects written inline as
// member values, and that is bounded by kMaxNesting.
class NrbfParser {
  public:
    // Appends to doc without clearing it, so the tables must be empty at the start;
    // NrbfReader::Parse sees to that.
    NrbfParser(std::span<const uint8_t> bytes, NrbfDocument& doc, NrbfError& error,
               std::span<const NrbfKnownLayout> known)
        : b_(bytes), doc_(doc), error_(error), known_(known) {}

    // Reads the header, then records until the message end, then resolves. References are checked
    // last because an object may refer to one that comes later in the stream.
    bool Run() {
        uint8_t type = 0;
        if (b_.empty()) return Fail(0, "empty stream, no header");
        if (!U8(type)) return false;
        if (type != static_cast<uint8_t>(NrbfRecordType::SerializedStreamHeader))
            return Fail(0, "stream does not start with a header (record type " + Hex(type) + ")");
        int32_t rootId = 0, headerId = 0, major = 0, minor = 0;
        if (!I32(rootId) || !I32(headerId) || !I32(major) || !I32(minor)) return false;
        // The major version starts at byte 9, after the type byte and two four-byte ids.
        if (major != 1 || minor != 0)
            return Fail(9, "format version " + std::to_string(major) + "." + std::to_string(minor) +
                               ", not 1.0");
        doc_.rootId_ = rootId;

        for (;;) {
            // Offset of the record's type byte. It is handed down because errors about a record
            // point at its start, while p_ has moved on.
            size_t at = p_;
            if (p_ >= b_.size()) return Fail(at, "stream ends without a message end");
            // The size check above leaves at least one byte, so this read cannot fail.
            U8(type);
            if (type == static_cast<uint8_t>(NrbfRecordType::MessageEnd)) break;
            if (type == static_cast<uint8_t>(NrbfRecordType::BinaryLibrary)) {
                if (!Library(at)) return false;
                continue;
            }
            if (IsObjectRecord(type)) {
                int32_t id = 0;
                if (!Object(type, at, 0, id)) return false;
                continue;
            }
            return Unexpected(type, at, "between objects");
        }
        if (p_ != b_.size())
            return Fail(p_, std::to_string(b_.size() - p_) + " bytes after the message end");
        return Resolve();
    }

  private:
    std::span<const uint8_t> b_;
    NrbfDocument& doc_;
    NrbfError& error_;
    std::span<const NrbfKnownLayout> known_;
    // Never beyond the end of b_: each read checks what is left first. The subtractions in Need
    // and Left depend on that, as they would wrap around otherwise.
    size_t p_ = 0;
    std::vector<std::string_view> names_;  // a layout's member names, sorted
    // Libraries and layouts by id, so that a stream of many of them is read in linear time.
    std::unordered_set<int32_t> libraryIds_;
    std::unordered_map<int32_t, size_t> layoutByObject_;  // the first layout an object declared

    // Returns false so that a reader can report and leave in one statement.
    bool Fail(size_t at, std::string message) {
        error_.offset = at;
        error_.message = std::move(message);
        return false;
    }
    // Compares with the bytes left instead of adding n to p_, a sum that could overflow.
    bool Need(size_t n) {
        if (b_.size() - p_ >= n) [[likely]]
            return true;
        return Truncated(n);
    }
    // Kept out of line so that building the message does not weigh on the check made for nearly
    // every read.
    [[gnu::noinline, gnu::cold]] bool Truncated(size_t n) {
        return Fail(p_, "truncated: " + std::to_string(n) + " bytes needed, " +
                            std::to_string(b_.size() - p_) + " left");
    }
    size_t Left() const { return b_.size() - p_; }
    bool U8(uint8_t& v) {
        if (!Need(1)) return false;
        v = b_[p_++];
        return true;
    }
    // n must be at most 8. The bytes above n stay zero, with no sign extension: an Int16 of -2 is
    // stored as 0xfffe, so a reader has to narrow the bits to the value's type.
    bool Bits(size_t n, uint64_t& v) {
        if (!Need(n)) return false;
        v = 0;
        std::memcpy(&v, b_.data() + p_, n);  // little-endian host: the low n bytes
        p_ += n;
        return true;
    }
    bool I32(int32_t& v) {
        if (!Need(4)) return false;
        std::memcpy(&v, b_.data() + p_, 4);
        p_ += 4;
        return true;
    }
    // LengthPrefixedString: the byte count in 7-bit groups, low group first, at most 5 bytes.
    bool String(std::string_view& out) {
        // Bytes 0xac 0x02 give 0x2c, that is 44, plus 2 shifted left by seven, that is 256: a
        // length of 300.
        size_t at = p_;
        uint32_t length = 0;
        for (int i = 0;; ++i) {
            uint8_t byte = 0;
            if (!U8(byte)) return false;
            // The fifth byte is shifted by 28, so only its low three bits may be set. That keeps
            // the length below 2^31, and since the continuation bit is refused too, the loop ends
            // here at the latest.
            if (i == 4 && (byte & 0xf8) != 0) return Fail(at, "string length out of range");
            length |= static_cast<uint32_t>(byte & 0x7f) << (7 * i);
            if ((byte & 0x80) == 0) break;
        }
        if (length > Left())
            return Fail(at, "truncated or impossible: string of " + std::to_string(length) +
                                " bytes, " + std::to_string(Left()) + " left");
        // A view into the stream, neither copied nor null-terminated, and not checked for valid
        // UTF-8.
        out = std::string_view(reinterpret_cast<const char*>(b_.data() + p_), length);
        p_ += length;
        return true;
    }
    // A count that is about to size a table: not negative and no more than the bytes left, each
    // entry taking at least one byte.
    bool Count(size_t at, int32_t n, const char* what) {
        if (n < 0) return Fail(at, std::string("negative ") + what + " " + std::to_string(n));
        if (static_cast<size_t>(n) > Left())
            return Fail(
                at, std::string(what) + " " + std::to_string(n) + " is more than the stream holds");
        return true;
    }

    // The records that Object can read, both between objects and as member values. A type added
    // here needs its own branch in Object, which takes whatever is not an array or a ClassWithId
    // for a class that declares its layout.
    static bool IsObjectRecord(uint8_t type) {
        return type == static_cast<uint8_t>(NrbfRecordType::ClassWithMembersAndTypes) ||
               type == static_cast<uint8_t>(NrbfRecordType::SystemClassWithMembersAndTypes) ||
               type == static_cast<uint8_t>(NrbfRecordType::ClassWithId) ||
               type == static_cast<uint8_t>(NrbfRecordType::ArraySinglePrimitive);
    }

    bool Unexpected(uint8_t type, size_t at, const std::string& where) {
        const char* name = RecordName(type);
        if (!name) return Fail(at, "unknown record type " + Hex(type) + " " + where);
        return Fail(
            at, std::string("unsupported record type ") + Hex(type) + " (" + name + ") " + where);
    }

    // Accepts exactly the types that have a size, and writes out only then. The range test merely
    // chooses the wording: a type that has a name is reported by it, any other by number.
    bool KnownPrimitive(uint8_t raw, size_t at, NrbfPrimitiveType& out) {
        auto t = static_cast<NrbfPrimitiveType>(raw);
        if (NrbfPrimitiveSize(t) == 0) {
            if (raw <= 18 && raw != 4 && raw != 0)
                return Fail(at, std::string("unsupported primitive type ") + NrbfPrimitiveName(t));
            return Fail(at, "unknown primitive type " + Hex(raw));
        }
        out = t;
        return true;
    }

    // A library has to come before the first class that names it, because FinishLayout looks the
    // id up at once.
    bool Library(size_t at) {
        int32_t id = 0;
        std::string_view name;
        if (!I32(id) || !String(name)) return false;
        if (!libraryIds_.insert(id).second)
            return Fail(at, "library id " + std::to_string(id) + " given twice");
        doc_.libraries_.emplace_back(id, name);
        return true;
    }

    // Used for an object's own id and for references alike. Negative ids pass.
    bool ObjectId(size_t at, int32_t id) {
        if (id == 0) return Fail(at, "object id 0");
        return true;
    }

    // The layout bytes match one the caller knows: take its members as they are.
    bool KnownLayout(bool system, NrbfClassLayout& layout) {
        // The bytes compared run from the class name to the last member's type information. The
        // library id is not among them, as FinishLayout reads it afterwards. The checks in
        // ClassLayout are not repeated for a match, so the caller's members must describe the
        // encoded bytes truly.
        for (const auto& k : known_) {
            // The length test must come before memcmp, which would otherwise read past the end of
            // the stream.
            if (k.system != system || k.encoded.size() > Left() ||
                std::memcmp(b_.data() + p_, k.encoded.data(), k.encoded.size()) != 0)
                continue;
            const size_t start = p_;
            if (!String(layout.name)) return false;  // the name as it stands in the stream
            layout.firstMember = doc_.members_.size();
            layout.memberCount = k.members.size();
            doc_.members_.insert(doc_.members_.end(), k.members.begin(), k.members.end());
            // String moved only past the name; this skips the rest of the matched bytes.
            p_ = start + k.encoded.size();
            return true;
        }
        return false;
    }

    // The stream keeps a layout in columns: the class name, the member count, all names, all
    // member types, then the extra information of those types that have some. Hence one loop per
    // column, each going over the same members.
    bool ClassLayout(bool system, int32_t objectId, size_t& layoutIndex) {
        NrbfClassLayout layout;
        layout.objectId = objectId;
        size_t at = p_;
        if (KnownLayout(system, layout)) return FinishLayout(system, layout, layoutIndex);
        if (!String(layout.name)) return false;
        int32_t count = 0;
        size_t countAt = p_;
        if (!I32(count) || !Count(countAt, count, "member count")) return false;
        layout.firstMember = doc_.members_.size();
        layout.memberCount = static_cast<size_t>(count);
        // The table grows with the names actually read: a count is only a claim, and a short
        // stream that claims many members would otherwise cost its whole table at once.
        auto member = [&](size_t i) -> NrbfMemberInfo& {
            return doc_.members_[layout.firstMember + i];
        };
        for (size_t i = 0; i < layout.memberCount; ++i) {
            std::string_view name;
            if (!String(name)) return false;
            doc_.members_.emplace_back().name = name;
        }
        // Duplicate names are found by sorting them, so a class of many members costs no more
        // than n log n comparisons.
        names_.clear();
        for (size_t i = 0; i < layout.memberCount; ++i) names_.push_back(member(i).name);
        std::sort(names_.begin(), names_.end());
        if (auto twice = std::adjacent_find(names_.begin(), names_.end()); twice != names_.end())
            return Fail(at, "member \"" + std::string(*twice) + "\" declared twice");
        for (size_t i = 0; i < layout.memberCount; ++i) {
            uint8_t t = 0;
            size_t tAt = p_;
            if (!U8(t)) return false;
            // Checked before the cast, so that binaryType always holds one of the eight known
            // types.
            if (t > 7)
                return Fail(tAt, "unknown member type " + Hex(t) + " for \"" +
                                     std::string(member(i).name) + "\"");
            member(i).binaryType = static_cast<NrbfBinaryType>(t);
        }
        for (size_t i = 0; i < layout.memberCount; ++i) {
            auto& m = member(i);
            size_t infoAt = p_;
            switch (m.binaryType) {
                case NrbfBinaryType::Primitive:
                case NrbfBinaryType::PrimitiveArray: {
                    uint8_t raw = 0;
                    if (!U8(raw) || !KnownPrimitive(raw, infoAt, m.primitiveType)) return false;
                    break;
                }
                case NrbfBinaryType::SystemClass:
                    if (!String(m.className)) return false;
                    break;
                case NrbfBinaryType::Class:
                    if (!String(m.className) || !I32(m.classLibraryId)) return false;
                    break;
                default:
                    break;  // String, Object, ObjectArray, StringArray carry no extra info
            }
        }
        return FinishLayout(system, layout, layoutIndex);
    }

    bool FinishLayout(bool system, NrbfClassLayout& layout, size_t& layoutIndex) {
        if (!system) {
            size_t libAt = p_;
            if (!I32(layout.libraryId)) return false;
            // The library id closes a non-system class layout and must already be declared. A
            // system class has none.
            if (!libraryIds_.count(layout.libraryId))
                return Fail(libAt, "class \"" + std::string(layout.name) + "\" names library " +
                                       std::to_string(layout.libraryId) +
                                       ", which the stream has not declared");
        }
        layoutIndex = doc_.layouts_.size();
        // emplace keeps an existing entry, so a repeated object id does not replace the first
        // layout. Resolve refuses such a stream later.
        layoutByObject_.emplace(layout.objectId, layoutIndex);
        doc_.layouts_.push_back(layout);
        return true;
    }

    // The type byte at offset at is already consumed. Run passes depth 0 and OtherValue one more
    // than its own, so only inline objects add depth. The id goes back to the caller, who stores
    // it as the reference to an inline object.
    bool Object(uint8_t type, size_t at, int depth, int32_t& id) {
        if (depth > NrbfReader::kMaxNesting)
            return Fail(at,
                        "objects nested deeper than " + std::to_string(NrbfReader::kMaxNesting));
        NrbfObject o;
        o.offset = at;
        if (!I32(o.id) || !ObjectId(at, o.id)) return false;
        id = o.id;
        if (type == static_cast<uint8_t>(NrbfRecordType::ArraySinglePrimitive)) {
            o.kind = NrbfObject::Kind::PrimitiveArray;
            size_t lengthAt = p_;
            uint8_t raw = 0;
            if (!I32(o.length)) return false;
            size_t typeAt = p_;
            if (!U8(raw) || !KnownPrimitive(raw, typeAt, o.elementType)) return false;
            if (o.length < 0)
                return Fail(lengthAt, "negative array length " + std::to_string(o.length));
            // The length is known not to be negative here, and below 2^31 times at most 8 bytes
            // fits a 64-bit size_t. 1000 elements of Int32 need 4000 bytes.
            size_t bytes = static_cast<size_t>(o.length) * NrbfPrimitiveSize(o.elementType);
            if (bytes > Left())
                return Fail(lengthAt, "truncated or impossible: array length " +
                                          std::to_string(o.length) + " needs " +
                                          std::to_string(bytes) + " bytes, " +
                                          std::to_string(Left()) + " left");
            // Only the position is recorded and the elements are skipped in one step; Int32At and
            // CopyInt32s read them from the stream on demand.
            o.dataOffset = p_;
            p_ += bytes;
            Add(o);
            return true;
        }

        if (type == static_cast<uint8_t>(NrbfRecordType::ClassWithId)) {
            int32_t metadataId = 0;
            size_t metaAt = p_;
            if (!I32(metadataId)) return false;
            // Only objects that declared a layout are in the map, so a record cannot name one that
            // itself borrowed its layout.
            auto found = layoutByObject_.find(metadataId);
            if (found == layoutByObject_.end())
                return Fail(metaAt, "class layout of object " + std::to_string(metadataId) +
                                        " is not declared before");
            o.layout = found->second;
        } else {
            bool system =
                type == static_cast<uint8_t>(NrbfRecordType::SystemClassWithMembersAndTypes);
            if (!ClassLayout(system, o.id, o.layout)) return false;
        }

        // Claim this object's value slots before reading them: inline objects among the values
        // append their own slots behind.
        const size_t count = doc_.layouts_[o.layout].memberCount;
        const size_t firstMember = doc_.layouts_[o.layout].firstMember;
        // Each value takes at least one byte, so more members than bytes left cannot be right.
        // This matters most for a ClassWithId, whose nine bytes can name a layout with many
        // members: the slots are not allocated on its word alone.
        if (count > Left())
            return Fail(p_, "truncated: " + std::to_string(count) + " member values announced");
        // If values_ holds 10 entries and this object has 3 members, it takes slots 10 to 12, and
        // the first inline object starts at 13. The values of one object thus stay together, as
        // Values requires.
        o.firstValue = doc_.values_.size();
        doc_.values_.resize(o.firstValue + count);
        // Added before its values are read, so objects_ follows the order in which the records
        // start, an outer object before its inline ones.
        Add(o);
        for (size_t i = 0; i < count; ++i)
            if (!MemberValue(firstMember + i, depth, doc_.values_[o.firstValue + i])) return false;
        return true;
    }

    // `v` may be a slot of values_; an inline object among the values can grow that table, so the
    // slot is written through a local and copied back by index.
    bool MemberValue(size_t memberIndex, int depth, NrbfValue& slot) {
        // This reference is good only until OtherValue runs, since an inline class can grow
        // members_. That is why the index is passed on.
        const NrbfMemberInfo& m = doc_.members_[memberIndex];
        if (m.binaryType == NrbfBinaryType::Primitive) {
            slot.kind = NrbfValue::Kind::Primitive;
            slot.type = m.primitiveType;
            // A primitive has no record type byte in front of it, and reading it grows no table,
            // so it can go straight into the slot.
            return Bits(NrbfPrimitiveSize(m.primitiveType), slot.bits);
        }
        // Taken while slot is still valid; once OtherValue has run, the table may have moved.
        const size_t slotIndex = static_cast<size_t>(&slot - doc_.values_.data());
        NrbfValue v;
        bool ok = OtherValue(memberIndex, depth, v);
        doc_.values_[slotIndex] = v;
        return ok;
    }

    bool OtherValue(size_t memberIndex, int depth, NrbfValue& v) {
        size_t at = p_;
        uint8_t type = 0;
        if (!U8(type)) return false;
        if (type == static_cast<uint8_t>(NrbfRecordType::ObjectNull)) {
            v.kind = NrbfValue::Kind::Null;
            return true;
        }
        if (type == static_cast<uint8_t>(NrbfRecordType::MemberReference)) {
            v.kind = NrbfValue::Kind::Reference;
            // Whether the target exists is left to Resolve, because it may still be ahead in the
            // stream.
            return I32(v.reference) && ObjectId(at, v.reference);
        }
        if (IsObjectRecord(type)) {
            // An inline object is stored as a reference to its id, so a reader of the document
            // need not tell it from a separate one.
            v.kind = NrbfValue::Kind::Reference;
            return Object(type, at, depth + 1, v.reference);
        }
        // A string record, type 6, for example, ends here as unsupported.
        return Unexpected(
            type, at,
            "as the value of member \"" + std::string(doc_.members_[memberIndex].name) + "\"");
    }

    void Add(const NrbfObject& o) {
        // The size before the push is the index the object is about to get.
        doc_.byId_.emplace_back(o.id, doc_.objects_.size());
        doc_.objects_.push_back(o);
    }

    // Runs once all records are read. Each step needs the one before: sorting brings equal ids
    // together and makes the binary search work, and Find must be ready before references are
    // looked up.
    bool Resolve() {
        auto& ids = doc_.byId_;
        // Equal ids are ordered by object index, so the error below points at the later of the two
        // records.
        std::sort(ids.begin(), ids.end());
        for (size_t i = 1; i < ids.size(); ++i)
            if (ids[i].first == ids[i - 1].first)
                return Fail(doc_.objects_[ids[i].second].offset,
                            "object id " + std::to_string(ids[i].first) + " given twice");
        // Ids are usually small and close together: then a direct table finds them, sized by the
        // object count so that far-apart ids cannot make it large.
        if (!ids.empty()) {
            int64_t span = static_cast<int64_t>(ids.back().first) - ids.front().first + 1;
            // Ids 1 to 10 span 10 slots, within the limit of 104, and get a table. Ids 1, 2 and
            // 1000000 span a million against a limit of 76, so dense_ stays empty and Find
            // searches byId_.
            if (span <= 4 * static_cast<int64_t>(ids.size()) + 64) {
                doc_.denseBase_ = ids.front().first;
                doc_.dense_.assign(static_cast<size_t>(span), -1);
                for (const auto& [id, index] : ids)
                    doc_.dense_[static_cast<size_t>(id - doc_.denseBase_)] =
                        static_cast<int32_t>(index);
            }
        }
        for (const auto& o : doc_.objects_) {
            // Arrays give an empty span and are passed over.
            for (const auto& v : doc_.Values(o))
                if (v.kind == NrbfValue::Kind::Reference && !doc_.Find(v.reference))
                    return Fail(o.offset, "object " + std::to_string(o.id) + " refers to object " +
                                              std::to_string(v.reference) +
                                              ", which the stream does not hold");
        }
        // Byte 1 is where the header's root id starts.
        if (!doc_.root())
            return Fail(1, "root object " + std::to_string(doc_.rootId_) + " is not in the stream");
        return true;
    }
};

// On failure doc keeps whatever was read up to the error, so it is of use only after true. error
// is written only on failure.
bool NrbfReader::Parse(std::span<const uint8_t> bytes, NrbfDocument& doc, NrbfError& error,
                       std::span<const NrbfKnownLayout> knownLayouts) {
    // A document parsed into again keeps its tables' storage, so a caller that reads many streams
    // allocates once.
    doc.bytes_ = bytes;
    doc.rootId_ = 0;
    doc.objects_.clear();
    doc.byId_.clear();
    doc.dense_.clear();
    doc.layouts_.clear();
    doc.members_.clear();
    doc.values_.clear();
    doc.libraries_.clear();
    // reserve never shrinks, so these sizes matter only for a document whose tables are smaller.
    doc.objects_.reserve(16);
    doc.byId_.reserve(16);
    doc.layouts_.reserve(4);
    doc.members_.reserve(32);
    doc.values_.reserve(48);
    return NrbfParser(bytes, doc, error, knownLayouts).Run();
}
