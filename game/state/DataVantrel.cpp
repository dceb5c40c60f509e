/*
 * Turns the save record into the game's binary stream and into one line of JSON, and reads either
 * back. Tables built from the saved-field list give each member's name, kind and place at one
 * index, and the four conversions walk them in that order. Writing sends the root's values first,
 * then the lists they refer to, then the lists' arrays, so references go out before the objects
 * they name. Both readers fill a fresh record and move it to the caller's after the last check, so
 * refused input leaves that one as it was.
 */
#include "game/state/DataVantrel.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/storage/Json.h"
#include "platform/storage/NrbfReader.h"
#include "platform/storage/NrbfWriter.h"

// Index i here and in kFields means the same member, as both expand the same list; the loops below
// rely on it.
const std::string_view DataVantrel::kMemberNames[kMemberCount] = {
#define STRUT_MEMBER_NAME(kind, name, startUp, newGame) #name,
    STRUT_SAVED_FIELDS(STRUT_MEMBER_NAME)
#undef STRUT_MEMBER_NAME
};

namespace {

using saved::Kind;

// Where each member lives in the class, in file order. One table serves the writer, the reader
// and the JSON both ways, so they cannot drift apart.
struct Field {
    // Tells which one of the three pointers is set; the other two are null, so test it before
    // using one.
    Kind kind;
    int32_t DataVantrel::*i = nullptr;
    float DataVantrel::*f = nullptr;
    std::optional<Int32List> DataVantrel::*l = nullptr;
};

// The overload chosen by the member's declared type sets the kind, so a table row cannot name a
// kind its member does not have.
constexpr Field FieldOf(int32_t DataVantrel::*m) {
    return {Kind::Int, m, nullptr, nullptr};
}
constexpr Field FieldOf(float DataVantrel::*m) {
    return {Kind::Float, nullptr, m, nullptr};
}
constexpr Field FieldOf(std::optional<Int32List> DataVantrel::*m) {
    return {Kind::List, nullptr, nullptr, m};
}

constexpr Field kFields[DataVantrel::kMemberCount] = {
#define STRUT_MEMBER_FIELD(kind, name, startUp, newGame) FieldOf(&DataVantrel::name),
    STRUT_SAVED_FIELDS(STRUT_MEMBER_FIELD)
#undef STRUT_MEMBER_FIELD
};

// Each comparison adds 1 or 0, at compile time, so the result can size the fixed arrays in
// Serialize.
constexpr int CountLists() {
    int n = 0;
    for (const Field& f : kFields) n += f.kind == Kind::List;
    return n;
}
constexpr int kListCount = CountLists();

// Describes the root class for the writer and as a known layout for the reader; members must stand
// in table order, because Serialize writes the bare values in that order.
NrbfClassDecl MakeRootDecl() {
    NrbfClassDecl d;
    d.name = "DataVantrel";
    for (int i = 0; i < DataVantrel::kMemberCount; ++i) {
        NrbfMemberInfo m;
        m.name = DataVantrel::kMemberNames[i];
        if (kFields[i].kind == Kind::List) {
            m.binaryType = NrbfBinaryType::SystemClass;
            m.className = DataVantrel::kListClassName;
        } else {
            m.binaryType = NrbfBinaryType::Primitive;
            m.primitiveType =
                kFields[i].kind == Kind::Int ? NrbfPrimitiveType::Int32 : NrbfPrimitiveType::Single;
        }
        d.members.push_back(m);
    }
    d.Seal();
    return d;
}

// The order _items, _size, _version must match the three values Serialize writes after each list's
// header.
NrbfClassDecl MakeListDecl() {
    NrbfClassDecl d;
    d.name = std::string(DataVantrel::kListClassName);
    d.system = true;
    NrbfMemberInfo items{"_items", NrbfBinaryType::PrimitiveArray, NrbfPrimitiveType::Int32, {}, 0};
    NrbfMemberInfo size{"_size", NrbfBinaryType::Primitive, NrbfPrimitiveType::Int32, {}, 0};
    NrbfMemberInfo version{"_version", NrbfBinaryType::Primitive, NrbfPrimitiveType::Int32, {}, 0};
    d.members = {items, size, version};
    d.Seal();
    return d;
}

const NrbfClassDecl& RootDecl() {
    static const NrbfClassDecl d = MakeRootDecl();
    return d;
}
const NrbfClassDecl& ListDecl() {
    static const NrbfClassDecl d = MakeListDecl();
    return d;
}

constexpr int32_t kRootId = 1;
constexpr int32_t kLibraryId = 2;

std::string Quoted(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

std::string TypeText(const NrbfMemberInfo& m) {
    if (m.binaryType == NrbfBinaryType::Primitive) return NrbfPrimitiveName(m.primitiveType);
    if (m.binaryType == NrbfBinaryType::PrimitiveArray)
        return std::string(NrbfPrimitiveName(m.primitiveType)) + "[]";
    if (m.binaryType == NrbfBinaryType::SystemClass || m.binaryType == NrbfBinaryType::Class)
        return "class " + Quoted(m.className);
    return NrbfBinaryTypeName(m.binaryType);
}

// Both fields are compared because an Int32 array also carries Int32 as its primitive type.
bool IsPrimitive(const NrbfMemberInfo& m, NrbfPrimitiveType t) {
    return m.binaryType == NrbfBinaryType::Primitive && m.primitiveType == t;
}

// The lists of a file share one layout; it is checked once and its member positions kept.
struct ListLayout {
    // Stands for no layout yet, so the first list goes through the full check.
    size_t layout = SIZE_MAX;
    size_t items = 0, size = 0, version = 0;
};

bool ReadList(const NrbfDocument& doc, const NrbfObject& list, std::string_view member,
              ListLayout& known, Int32List& out, std::string& error) {
    auto where = [member] {
        return "member " + Quoted(member) + ": ";
    };  // built only for a refusal
    // Any version of the runtime's list of Int32 will do; the assembly details after the element
    // type vary between runtimes.
    constexpr std::string_view kListOfInt32 = "System.Collections.Generic.List`1[[System.Int32,";
    if (list.kind != NrbfObject::Kind::Class) {
        error = where() + "object " + std::to_string(list.id) + " is not a list of Int32";
        return false;
    }
    if (list.layout != known.layout) {
        // The compared text ends in a comma, so an element type whose name merely begins with
        // System.Int32 does not pass. A shorter name compares unequal.
        if (doc.Layout(list).name.substr(0, kListOfInt32.size()) != kListOfInt32) {
            error = where() + "object " + std::to_string(list.id) + " is not a list of Int32";
            return false;
        }
        auto members = doc.Members(list);
        int items = doc.MemberIndex(list, "_items"), size = doc.MemberIndex(list, "_size"),
            version = doc.MemberIndex(list, "_version");
        // Tested before the casts below, which would turn a negative index into a huge one.
        if (items < 0 || size < 0 || version < 0) {
            error = where() + "the list lacks _items, _size or _version";
            return false;
        }
        const auto& im = members[static_cast<size_t>(items)];
        if (im.binaryType != NrbfBinaryType::PrimitiveArray ||
            im.primitiveType != NrbfPrimitiveType::Int32 ||
            !IsPrimitive(members[static_cast<size_t>(size)], NrbfPrimitiveType::Int32) ||
            !IsPrimitive(members[static_cast<size_t>(version)], NrbfPrimitiveType::Int32)) {
            error = where() + "the list's members have the wrong types";
            return false;
        }
        // Remembered once the layout's checks have passed; a later list with this layout skips to
        // its values, one with another layout is checked and takes its place.
        known = {list.layout, static_cast<size_t>(items), static_cast<size_t>(size),
                 static_cast<size_t>(version)};
    }
    auto values = doc.Values(list);
    const size_t size = known.size, version = known.version;
    const auto& iv = values[known.items];
    // The member's declared type does not prove what the reference leads to, so the object found
    // is checked too; a null _items leaves the pointer null and is refused.
    const NrbfObject* array =
        iv.kind == NrbfValue::Kind::Reference ? doc.Find(iv.reference) : nullptr;
    if (!array || array->kind != NrbfObject::Kind::PrimitiveArray ||
        array->elementType != NrbfPrimitiveType::Int32) {
        error = where() + "the list's _items is not an Int32 array";
        return false;
    }
    int32_t count = values[size].AsInt32();
    if (count < 0) {
        error = where() + "negative _size " + std::to_string(count);
        return false;
    }
    // An array of length 4 may have a _size from 0 to 4; a _size of 5 would count elements that
    // are not there.
    if (count > array->length) {
        error = where() + "_size " + std::to_string(count) + " above the array's length " +
                std::to_string(array->length);
        return false;
    }
    // The whole array is copied, past _size too, and the version kept, so that writing the record
    // again gives the same list contents.
    std::vector<int32_t> backing;
    doc.CopyInt32s(*array, backing);
    out = Int32List::FromParts(std::move(backing), count, values[version].AsInt32());
    return true;
}

// The reference runtime's round-trip float notation: 7 significant digits when they read back to
// the same float, else 9; digits rounded half away from zero on the exact value; plain notation
// for decimal exponents -4 to precision-1, else d.dddE+XX with at least two exponent digits.
std::string GeneralFormat(float f, int precision) {
    // Holds the longest result: a sign, 121 digits, a point, four exponent characters and the end
    // mark make 128. The input must be finite; FormatFloat deals with NaN and infinity first.
    char buf[160];
    std::snprintf(buf, sizeof buf, "%.120e",
                  static_cast<double>(f));  // exact: a float has few digits
    const char* s = buf;
    std::string out;
    if (*s == '-') {
        out += '-';
        ++s;
    }
    std::string all;
    for (; *s && *s != 'e'; ++s)
        if (*s != '.') all += *s;
    // s stands on the e here, so atoi reads the signed exponent: e-05 gives -5.
    int exp = std::atoi(s + 1);
    std::string digits = all.substr(0, static_cast<size_t>(precision));
    // The digits are exact, so the first dropped one alone decides: 5 or more is at least half and
    // rounds up in magnitude.
    if (all[static_cast<size_t>(precision)] >= '5') {
        int i = precision - 1;
        // Carries through nines: 1299999 followed by 7 becomes 1300000.
        while (i >= 0 && digits[static_cast<size_t>(i)] == '9')
            digits[static_cast<size_t>(i--)] = '0';
        if (i < 0) {
            // Every kept digit was 9: 9999999 has become 0000000, turns into 1000000, and the
            // exponent grows by one to match.
            digits.insert(digits.begin(), '1');
            digits.pop_back();
            ++exp;
        } else {
            ++digits[static_cast<size_t>(i)];
        }
    }
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    const size_t n = digits.size();
    if (exp > -5 && exp < precision) {
        if (exp < 0) {
            out += "0.";
            // For 0.00012 the exponent is -4, so three zeros go between the point and the digits
            // 12.
            out.append(static_cast<size_t>(-exp - 1), '0');
            out += digits;
        } else if (n <= static_cast<size_t>(exp) + 1) {
            out += digits;
            out.append(static_cast<size_t>(exp) + 1 - n, '0');
        } else {
            out += digits.substr(0, static_cast<size_t>(exp) + 1);
            out += '.';
            out += digits.substr(static_cast<size_t>(exp) + 1);
        }
    } else {
        // With precision 7, ten million has exponent 7 and comes out as 1E+07.
        out += digits[0];
        if (n > 1) {
            out += '.';
            out += digits.substr(1);
        }
        char e[16];
        std::snprintf(e, sizeof e, "E%c%02d", exp < 0 ? '-' : '+', std::abs(exp));
        out += e;
    }
    return out;
}

}  // namespace

std::string DataVantrel::FormatFloat(float f) {
    if (std::isnan(f)) return "NaN";
    if (std::isinf(f)) return f > 0 ? "Infinity" : "-Infinity";
    if (f == 0) return "0";  // negative zero too, as the reference runtime prints it
    // Seven digits are tried first: 0.5 reads back and stays short. 16777216 becomes 1.677722E+07,
    // a different float, so nine digits are used, which are enough for any float32, and give
    // 16777216.
    std::string s = GeneralFormat(f, 7);
    if (std::strtof(s.c_str(), nullptr) == f) return s;
    return GeneralFormat(f, 9);
}

void DataVantrel::Serialize(std::vector<uint8_t>& out) const {
    out.reserve(out.size() + 1536);
    NrbfWriter w(out);
    w.Header(kRootId);
    w.Library(kLibraryId, kLibraryName);
    w.BeginClass(kRootId, RootDecl(), kLibraryId);

    // Ids go out in the order the reference serializer hands them out: root 1, library 2, the
    // lists as the root refers to them, then their arrays as the lists refer to them.
    int32_t nextId = 3;
    struct PendingList {
        int32_t id;
        const Int32List* list;
    };
    PendingList lists[kListCount];
    int listCount = 0;
    for (int i = 0; i < kMemberCount; ++i) {
        const Field& f = kFields[i];
        if (f.kind == Kind::Int) {
            w.Int32(this->*f.i);
        } else if (f.kind == Kind::Float) {
            w.Single(this->*f.f);
        } else if (const auto& list = this->*f.l; list.has_value()) {
            // An absent list takes no id: if the first list is null and the second present, the
            // second gets 3.
            lists[listCount] = {nextId++, &*list};
            w.MemberReference(lists[listCount++].id);
        } else {
            w.ObjectNull();
        }
    }

    struct PendingArray {
        int32_t id;
        std::span<const int32_t> values;
    };
    PendingArray arrays[kListCount];
    int arrayCount = 0;
    int32_t sharedEmptyId = 0;
    for (int i = 0; i < listCount; ++i) {
        const Int32List& list = *lists[i].list;
        w.BeginClass(lists[i].id, ListDecl());
        int32_t arrayId;
        // Capacity decides, not the count: an emptied list that kept its room still writes its own
        // array.
        if (list.Capacity() == 0) {
            // Every list of capacity 0 holds the runtime's one empty array.
            if (sharedEmptyId == 0) {
                sharedEmptyId = nextId++;
                arrays[arrayCount++] = {sharedEmptyId, {}};
            }
            arrayId = sharedEmptyId;
        } else {
            // With capacities 4, 0 and 0, lists 3, 4 and 5 refer to arrays 6, 7 and 7.
            arrayId = nextId++;
            arrays[arrayCount++] = {arrayId, list.backingArray()};
        }
        w.MemberReference(arrayId);
        w.Int32(list.Count());
        w.Int32(list.Version());
    }
    for (int i = 0; i < arrayCount; ++i) w.ArrayOfInt32(arrays[i].id, arrays[i].values);
    w.MessageEnd();
}

std::vector<uint8_t> DataVantrel::Serialize() const {
    std::vector<uint8_t> out;
    Serialize(out);
    return out;
}

// Parses the stream, checks the root, then takes the members by name; extra members in the root
// are passed over without an error.
bool DataVantrel::Deserialize(std::span<const uint8_t> bytes, DataVantrel& out,
                              std::string& error) {
    // One document per thread is kept between loads; a big (hostile) file's tables are let go.
    thread_local NrbfDocument doc;
    // Runs on each way out, early refusals included, so tables over 64 KiB do not stay with the
    // thread.
    struct Release {
        ~Release() {
            if (doc.storageBytes() > 64 * 1024) doc = NrbfDocument{};
        }
    } release;
    // Files from the game carry these two layouts; recognising them saves reading every name.
    static const NrbfKnownLayout known[] = {RootDecl().Known(), ListDecl().Known()};
    NrbfError e;
    if (!NrbfReader::Parse(bytes, doc, e, known)) {
        error = e.ToString();
        return false;
    }
    const NrbfObject* root = doc.root();
    if (root->kind != NrbfObject::Kind::Class) {
        error = "root object is an array, not DataVantrel";
        return false;
    }
    if (doc.Layout(*root).name != "DataVantrel") {
        error = "root object is a " + Quoted(doc.Layout(*root).name) + ", not DataVantrel";
        return false;
    }
    auto members = doc.Members(*root);
    auto values = doc.Values(*root);
    DataVantrel r;
    // Shared by the lists of this one file; a layout number from another document would mean
    // nothing here.
    ListLayout listLayout;
    for (int i = 0; i < kMemberCount; ++i) {
        const Field& f = kFields[i];
        const std::string_view name = kMemberNames[i];
        // Members are found by name; files from the game have them in this order, so look there
        // first.
        int at =
            static_cast<size_t>(i) < members.size() && members[static_cast<size_t>(i)].name == name
                ? i
                : doc.MemberIndex(*root, name);
        if (at < 0) {
            error = "member " + Quoted(name) + " missing";
            return false;
        }
        const NrbfMemberInfo& m = members[static_cast<size_t>(at)];
        const NrbfValue& v = values[static_cast<size_t>(at)];
        if (f.kind == Kind::Int || f.kind == Kind::Float) {
            const NrbfPrimitiveType want =
                f.kind == Kind::Int ? NrbfPrimitiveType::Int32 : NrbfPrimitiveType::Single;
            // No conversion between number types: a member stored as another primitive is refused
            // even if its value would fit.
            if (!IsPrimitive(m, want)) {
                error = "member " + Quoted(name) + " is " + TypeText(m) + ", not " +
                        NrbfPrimitiveName(want);
                return false;
            }
            if (f.kind == Kind::Int)
                r.*f.i = v.AsInt32();
            else
                r.*f.f = v.AsSingle();
            continue;
        }
        if (m.binaryType != NrbfBinaryType::SystemClass && m.binaryType != NrbfBinaryType::Class) {
            error = "member " + Quoted(name) + " is " + TypeText(m) + ", not a list of Int32";
            return false;
        }
        if (v.kind == NrbfValue::Kind::Null) continue;  // stays absent
        Int32List list;
        if (!ReadList(doc, *doc.Find(v.reference), name, listLayout, list, error)) return false;
        r.*f.l = std::move(list);
    }
    out = std::move(r);
    return true;
}

bool DataVantrel::ToJson(std::string& out, std::string& error) const {
    std::string s;
    s.reserve(512);
    for (int i = 0; i < kMemberCount; ++i) {
        const Field& f = kFields[i];
        s += i == 0 ? "{\"" : ",\"";
        // Names are C++ identifiers and need no JSON escaping.
        s += kMemberNames[i];
        s += "\":";
        if (f.kind == Kind::Int) {
            s += std::to_string(this->*f.i);
        } else if (f.kind == Kind::Float) {
            float v = this->*f.f;
            if (!std::isfinite(v)) {
                error = "member " + Quoted(kMemberNames[i]) + " is " + FormatFloat(v) +
                        ", which JSON cannot hold";
                return false;
            }
            s += FormatFloat(v);
        } else if (const auto& list = this->*f.l; !list) {
            s += "null";
        } else {
            s += '[';
            bool first = true;
            for (int32_t v : *list) {
                if (!first) s += ',';
                first = false;
                s += std::to_string(v);
            }
            s += ']';
        }
    }
    s += '}';
    out = std::move(s);
    return true;
}

namespace {

// JSON integers for int32 members: anything that fits in 64 bits keeps its low 32 bits.
bool NarrowInt(const Json& v, std::string_view member, int32_t& out, std::string& error) {
    if (!v.isInt()) {
        error = "member " + Quoted(member) + ": " +
                (v.isNumber() ? v.Dump() : Json::TypeName(v.type())) + " is not an int32";
        return false;
    }
    // The cast through unsigned drops the high bits: 4294967297 becomes 1 and 2147483648 becomes
    // -2147483648.
    out = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v.asInt())));
    return true;
}

}  // namespace

// Parses, then compares the keys both ways, then converts by kind; unlike Deserialize it refuses
// members it does not know.
bool DataVantrel::FromJson(std::string_view text, DataVantrel& out, std::string& error) {
    Json root;
    JsonError je;
    if (!Json::Parse(text, root, je)) {
        error = je.ToString();
        return false;
    }
    if (!root.isObject()) {
        error = "expected an object, found " + std::string(Json::TypeName(root.type()));
        return false;
    }
    // Both lists are gathered in full before refusing, so one error names every key at fault.
    std::string missing, unknown;
    for (int i = 0; i < kMemberCount; ++i)
        if (!root.Find(kMemberNames[i]))
            missing += (missing.empty() ? "" : ", ") + std::string(kMemberNames[i]);
    for (const auto& [key, value] : root.asObject()) {
        bool known = false;
        for (auto name : kMemberNames) known = known || name == key;
        if (!known) unknown += (unknown.empty() ? "" : ", ") + key;
    }
    if (!missing.empty() || !unknown.empty()) {
        error = !missing.empty() ? "missing members: " + missing : "";
        if (!unknown.empty())
            error += (error.empty() ? "" : "; ") + std::string("unknown members: ") + unknown;
        return false;
    }

    DataVantrel r;
    for (int i = 0; i < kMemberCount; ++i) {
        const Field& f = kFields[i];
        const std::string_view name = kMemberNames[i];
        // Find cannot come back null here, since a missing key has already ended the call.
        const Json& v = *root.Find(name);
        if (f.kind == Kind::Int) {
            if (!NarrowInt(v, name, r.*f.i, error)) return false;
        } else if (f.kind == Kind::Float) {
            float x = static_cast<float>(v.asDouble());
            // A number such as 1e39 does not fit a float32 and is refused, so ToJson can write any
            // float accepted here.
            if (!v.isNumber() || !std::isfinite(x)) {
                error = "member " + Quoted(name) + ": " +
                        (v.isNumber() ? v.Dump() : Json::TypeName(v.type())) +
                        " is not a finite float32";
                return false;
            }
            r.*f.f = x;
        } else if (v.isNull()) {
            // Null and an empty array stay different: the first leaves the list absent, the second
            // gives a present list of no elements.
            r.*f.l = std::nullopt;
        } else if (!v.isArray()) {
            error = "member " + Quoted(name) + ": " + Json::TypeName(v.type()) +
                    " is not an array of int32 or null";
            return false;
        } else {
            Int32List list;
            for (const Json& e : v.asArray()) {
                int32_t x = 0;
                if (!NarrowInt(e, name, x, error)) return false;
                // Capacity and version come from these adds, not from the save the JSON was made
                // from, so its bytes may differ when written again.
                list.Add(x);
            }
            r.*f.l = std::move(list);
        }
    }
    out = std::move(r);
    return true;
}
