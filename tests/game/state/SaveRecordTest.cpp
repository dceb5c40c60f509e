// The save record's codec: fixtures from the reference serializer both ways, the reader's
// refusals, the list model and the JSON form.
#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <random>

#include "game/state/DataVantrel.h"
#include "platform/storage/NrbfReader.h"
#include "platform/storage/NrbfWriter.h"
#include "tests/game/state/SaveFiles.h"

using namespace savefiles;

namespace {

// A free function that returns a value cannot use ASSERT, so a refused stream is recorded as a
// failure and the caller goes on with whatever Deserialize left in r.
DataVantrel Load(const std::vector<uint8_t>& bytes) {
    DataVantrel r;
    std::string error;
    EXPECT_TRUE(DataVantrel::Deserialize(bytes, r, error)) << error;
    return r;
}

// Turns acceptance into a text that holds none of the expected reasons, so a test that searches
// the result for its reason also fails when the stream is wrongly read.
std::string Refusal(const std::vector<uint8_t>& bytes) {
    DataVantrel r;
    std::string error;
    if (DataVantrel::Deserialize(bytes, r, error)) return "(accepted)";
    return error;
}

TEST(SaveRecordTest, FixturesReadAsTheirJsonAndWriteBackByteForByte) {
    for (const char* name : {"newgame", "midgame", "nullhair"}) {
        SCOPED_TRACE(name);
        const auto bytes = Fixture(std::string(name) + ".dat");
        DataVantrel r = Load(bytes);
        std::string json, error;
        ASSERT_TRUE(r.ToJson(json, error)) << error;
        // The fixture text ends in a newline that ToJson does not write, hence the one added here.
        EXPECT_EQ(json + "\n", ReadText(FixturePath(std::string(name) + ".json")));
        // JSON carries a list's values but not its capacity, so this byte comparison is what
        // proves that reading kept the spare slots of the backing arrays.
        EXPECT_EQ(r.Serialize(), bytes);
    }
}

TEST(SaveRecordTest, JsonBuiltListsGiveWhatTheReferenceWritesFromJson) {
    // From JSON every list is built by adding, so newgame comes back whole; midgame's skirts array
    // (made with capacity 20) shrinks to 4 and the file by 64 bytes, as the reference tool does.
    for (auto [name, size] :
         {std::pair{"newgame", 1397u}, {"midgame", 1549u}, {"nullhair", 1513u}}) {
        SCOPED_TRACE(name);
        DataVantrel r;
        std::string error;
        ASSERT_TRUE(
            DataVantrel::FromJson(ReadText(FixturePath(std::string(name) + ".json")), r, error))
            << error;
        auto bytes = r.Serialize();
        EXPECT_EQ(bytes.size(), size);
        // Both offsets lie 96 bytes before the end of the rebuilt file (1549 - 1453 and 1513 -
        // 1417) and must hold 4, the capacity a list gets from its first Add. newgame is skipped
        // because its bytes are compared whole after the loop.
        if (std::string(name) != "newgame") {
            EXPECT_EQ(bytes[std::string(name) == "midgame" ? 0x05ad : 0x0589], 4);
        }
        EXPECT_EQ(Load(bytes), r);
    }
    DataVantrel fromNew;
    std::string error;
    ASSERT_TRUE(DataVantrel::FromJson(ReadText(FixturePath("newgame.json")), fromNew, error));
    EXPECT_EQ(fromNew.Serialize(), Fixture("newgame.dat"));
}

// Builds streams by hand: ids with gaps, arrays written before the lists that use them, members
// in another order, another library name, one list named by two members.
TEST(SaveRecordTest, ReaderResolvesIdsByTableNotByPosition) {
    std::vector<uint8_t> b;
    NrbfWriter w(b);
    NrbfClassDecl root;
    root.name = "DataVantrel";
    // Members 0 to 16 are numbers, with floats at 7 and 10, and 17 to 21 are the five lists.
    // Counting down declares the lists first, so a reader that relied on position would put values
    // in the wrong fields.
    for (int i = DataVantrel::kMemberCount - 1; i >= 0; --i) {  // reversed order
        NrbfMemberInfo m;
        m.name = DataVantrel::kMemberNames[i];
        if (i >= 17) {
            m.binaryType = NrbfBinaryType::SystemClass;
            m.className = DataVantrel::kListClassName;
        } else {
            // binaryType stays at its default here, and the number members depend on that default
            // being Primitive.
            m.primitiveType =
                (i == 7 || i == 10) ? NrbfPrimitiveType::Single : NrbfPrimitiveType::Int32;
        }
        root.members.push_back(m);
    }
    NrbfClassDecl list;
    list.name = std::string(DataVantrel::kListClassName);
    list.system = true;
    // The size comes before the array in this layout, so each list body below has to be written as
    // size, array reference, version.
    list.members = {{"_size", NrbfBinaryType::Primitive, NrbfPrimitiveType::Int32, {}, 0},
                    {"_items", NrbfBinaryType::PrimitiveArray, NrbfPrimitiveType::Int32, {}, 0},
                    {"_version", NrbfBinaryType::Primitive, NrbfPrimitiveType::Int32, {}, 0}};
    const int32_t items[] = {9, 8, 7};
    // The header names object 100 as the root, which must match the id given to BeginClass for the
    // record.
    w.Header(100);
    w.ArrayOfInt32(40, items);  // before anyone refers to it
    w.Library(7, "Game.Saves, Version=2.1.0.0");
    w.BeginClass(100, root, 7);
    w.MemberReference(55);  // heels
    w.MemberReference(50);  // skirts
    w.ObjectNull();         // tops
    w.MemberReference(50);  // makeups: the same list as skirts
    w.MemberReference(60);  // hairs
    // Values carry no names, so they must follow the declared order, here 16 down to 0. Each
    // integer is 1000 plus its index, which lets the checks tell fields apart: build is member 0
    // and reads 1000, gems is member 9 and reads 1009, heel is member 16 and reads 1016.
    for (int i = 16; i >= 0; --i) {
        if (i == 7 || i == 10)
            w.Single(i == 7 ? 2.5f : 0.75f);
        else
            w.Int32(1000 + i);
    }
    // List 50 uses two of the three slots in array 40, so it must read as 9, 8 with capacity 3 and
    // version 11.
    w.BeginClass(50, list);
    w.Int32(2);
    w.MemberReference(40);
    w.Int32(11);
    // This list points at the same array 40 but has size 0. It must come out empty although the
    // array holds 9, 8, 7.
    w.BeginClass(55, list);
    w.Int32(0);
    w.MemberReference(40);
    w.Int32(0);
    w.BeginClass(60, list);
    w.Int32(1);
    // Array 61 is written after this reference, so the reader cannot resolve ids while it passes
    // over them; it needs the whole table first.
    w.MemberReference(61);
    w.Int32(1);
    const int32_t more[] = {4, 0, 0, 0};
    w.ArrayOfInt32(61, more);
    w.MessageEnd();

    DataVantrel r = Load(b);
    EXPECT_EQ(r.build, 1000);
    EXPECT_EQ(r.heel, 1016);
    EXPECT_EQ(r.playTime, 2.5f);
    EXPECT_EQ(r.unlockProgression, 0.75f);
    EXPECT_EQ(r.gems, 1009);
    EXPECT_FALSE(r.topsUnlocked.has_value());
    // The optionals are dereferenced below, so the test has to stop here if one is empty.
    ASSERT_TRUE(r.skirtsUnlocked && r.makeupsUnlocked && r.hairsUnlocked && r.heelsUnlocked);
    EXPECT_TRUE(r.skirtsUnlocked->SameValues(Int32List{9, 8}));
    EXPECT_EQ(r.skirtsUnlocked->Capacity(), 3);
    EXPECT_EQ(r.skirtsUnlocked->Version(), 11);
    EXPECT_TRUE(r.hairsUnlocked->SameValues(Int32List{4}));
    EXPECT_TRUE(r.heelsUnlocked->empty());
    // Two members naming one list each get their own copy.
    r.makeupsUnlocked->Add(1);
    EXPECT_TRUE(r.skirtsUnlocked->SameValues(Int32List{9, 8}));
}

// One way to spoil a good file: damage edits the bytes in place, and reason is a part of the
// message the reader must then give.
struct Fault {
    const char* name;
    void (*damage)(std::vector<uint8_t>&);
    const char* reason;
};

// The offsets fit midgame.dat alone and must be worked out again if that fixture changes. Type
// bytes of the number members start at 0x0174, so 0x0174 + 9 is gems and 0x017b, seven on, is
// playTime. At 0x056f stands an array's length, followed at 0x0573 by its element type. The length
// 0x20000000 is chosen with its byte size in mind: times 4 it is 2147483648, one more than a
// signed 32-bit number can hold.
const Fault kFaults[] = {
    {"empty", [](auto& b) { b.clear(); }, "empty stream"},
    {"no header", [](auto& b) { b[0] = 0x0c; }, "does not start with a header"},
    {"other version", [](auto& b) { PutInt32(b, 0x0009, 2); }, "not 1.0"},
    {"truncated in a string", [](auto& b) { b.resize(0x0470); }, "truncated"},
    {"truncated in an array", [](auto& b) { b.resize(0x05c0); }, "truncated"},
    {"no message end", [](auto& b) { b.pop_back(); }, "without a message end"},
    {"bytes after the end", [](auto& b) { b.push_back(0); }, "1 bytes after the message end"},
    {"unknown record", [](auto& b) { b[0x0512] = 0x2a; }, "unknown record type 0x2a"},
    {"string record", [](auto& b) { b[0x0512] = 0x06; },
     "unsupported record type 0x06 (BinaryObjectString)"},
    {"record as a member value", [](auto& b) { b[0x0448] = 0x0d; },
     "as the value of member \"hairsUnlocked\""},
    {"size over the array", [](auto& b) { PutInt32(b, 0x050a, 5); },
     "_size 5 above the array's length 4"},
    {"negative size", [](auto& b) { PutInt32(b, 0x050a, -1); }, "negative _size -1"},
    {"negative array length", [](auto& b) { PutInt32(b, 0x056f, -4); }, "negative array length -4"},
    {"array longer than the file", [](auto& b) { PutInt32(b, 0x056f, 0x20000000); },
     "array length 536870912"},
    {"member count beyond the file", [](auto& b) { PutInt32(b, 0x006e, 0x7fffffff); },
     "member count 2147483647"},
    {"negative member count", [](auto& b) { PutInt32(b, 0x006e, -22); }, "negative member count"},
    {"string longer than the file",
     [](auto& b) {
         // String lengths are stored seven bits to a byte, low bits first, with the top bit
         // meaning that more follows. 0xff 0x7f therefore gives 127 + 127 * 128 = 16383, far more
         // than the file holds. The second byte overwrites the first letter of the class name.
         b[0x0062] = 0xff;
         b[0x0063] = 0x7f;
     },
     "string of 16383 bytes"},
    {"other root class", [](auto& b) { b[0x0063 + 10] = 'x'; }, "\"DataVantrex\", not DataVantrel"},
    {"missing member", [](auto& b) { b[0x00da] = 'G'; }, "member \"gems\" missing"},
    {"int member of another type", [](auto& b) { b[0x0174 + 9] = 0x0b; },
     "member \"gems\" is Single, not Int32"},
    {"float member of another type", [](auto& b) { b[0x017b] = 0x08; },
     "member \"playTime\" is Int32, not Single"},
    {"dangling reference", [](auto& b) { PutInt32(b, 0x0449, 99); }, "refers to object 99"},
    {"duplicate id", [](auto& b) { PutInt32(b, 0x0585, 8); }, "object id 8 given twice"},
    {"undeclared library", [](auto& b) { PutInt32(b, 0x0400, 5); }, "names library 5"},
    {"unknown class layout", [](auto& b) { PutInt32(b, 0x0517, 44); }, "class layout of object 44"},
    {"list of another element type", [](auto& b) { b[0x0573] = 0x0b; }, "not an Int32 array"},
    {"unsupported primitive", [](auto& b) { b[0x0174] = 0x12; },
     "unsupported primitive type String"},
};

TEST(SaveRecordTest, ReaderRefusesDamagedStreamsWithAReason) {
    for (const auto& f : kFaults) {
        SCOPED_TRACE(f.name);
        // Each fault needs a new copy, since the damage would otherwise pile up and an earlier
        // fault would hide the later ones.
        auto b = Fixture("midgame.dat");
        f.damage(b);
        EXPECT_NE(Refusal(b).find(f.reason), std::string::npos) << Refusal(b);
    }
}

// A stream of the record with one member declared (and written) differently.
std::vector<uint8_t> StreamWithMember(std::string_view member, NrbfMemberInfo info,
                                      void (*value)(NrbfWriter&),
                                      void (*tail)(NrbfWriter&) = nullptr) {
    std::vector<uint8_t> b;
    NrbfWriter w(b);
    NrbfClassDecl root;
    root.name = "DataVantrel";
    for (int i = 0; i < DataVantrel::kMemberCount; ++i) {
        NrbfMemberInfo m;
        m.name = DataVantrel::kMemberNames[i];
        if (i >= 17) {
            m.binaryType = NrbfBinaryType::SystemClass;
            m.className = DataVantrel::kListClassName;
        } else {
            m.primitiveType =
                (i == 7 || i == 10) ? NrbfPrimitiveType::Single : NrbfPrimitiveType::Int32;
        }
        // The name is filled in from the table, which is why the cases can leave it empty. A
        // member that matches no table entry changes nothing and yields a plain record of zeros
        // and nulls.
        if (m.name == member) {
            info.name = m.name;
            m = info;
        }
        root.members.push_back(m);
    }
    w.Header(1);
    w.Library(2, DataVantrel::kLibraryName);
    w.BeginClass(1, root, 2);
    // Values go out in declared order. Int32(0) also serves the float members, because zero is the
    // same four bytes in both types.
    for (const auto& m : root.members) {
        if (m.name == member)
            value(w);
        else if (m.binaryType == NrbfBinaryType::Primitive)
            w.Int32(0);
        else
            w.ObjectNull();
    }
    // The tail adds objects that the replaced value refers to. Ids 1 and 2 are taken by the root
    // and the library, so the cases use 3.
    if (tail) tail(w);
    w.MessageEnd();
    return b;
}

TEST(SaveRecordTest, MembersOfTheWrongTypeAreRefused) {
    using BT = NrbfBinaryType;
    using PT = NrbfPrimitiveType;
    // The first four cases declare a wrong type. The last declares the right list type but refers
    // to a bare array, so it can be caught only by looking at the object behind the reference.
    const struct {
        const char* member;
        NrbfMemberInfo info;
        void (*value)(NrbfWriter&);
        void (*tail)(NrbfWriter&);
        const char* reason;
    } cases[] = {
        // A 64-bit number in the file is not narrowed: the record never held one.
        {"gems",
         {{}, BT::Primitive, PT::Int64, {}, 0},
         [](NrbfWriter& w) { w.Primitive(PT::Int64, 5); },
         nullptr,
         "member \"gems\" is Int64, not Int32"},
        {"playTime",
         {{}, BT::Primitive, PT::Double, {}, 0},
         [](NrbfWriter& w) { w.Primitive(PT::Double, 0); },
         nullptr,
         "member \"playTime\" is Double, not Single"},
        {"hairsUnlocked",
         {{}, BT::Primitive, PT::Int32, {}, 0},
         [](NrbfWriter& w) { w.Int32(0); },
         nullptr,
         "member \"hairsUnlocked\" is Int32, not a list of Int32"},
        {"hairsUnlocked",
         {{}, BT::PrimitiveArray, PT::Int32, {}, 0},
         [](NrbfWriter& w) { w.MemberReference(3); },
         [](NrbfWriter& w) { w.ArrayOfInt32(3, {}); },
         "member \"hairsUnlocked\" is Int32[], not a list of Int32"},
        {"hairsUnlocked",
         {{}, BT::SystemClass, PT::None, DataVantrel::kListClassName, 0},
         [](NrbfWriter& w) { w.MemberReference(3); },
         [](NrbfWriter& w) { w.ArrayOfInt32(3, {}); },
         "member \"hairsUnlocked\": object 3 is not a list of Int32"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        auto b = StreamWithMember(c.member, c.info, c.value, c.tail);
        EXPECT_NE(Refusal(b).find(c.reason), std::string::npos) << Refusal(b);
    }
    // The same builder with the right type is accepted, so the refusals above are about the type.
    auto ok = StreamWithMember("gems", {{}, BT::Primitive, PT::Int32, {}, 0},
                               [](NrbfWriter& w) { w.Int32(5); });
    EXPECT_EQ(Load(ok).gems, 5);
}

TEST(SaveRecordTest, EveryPrefixOfAFileIsRefused) {
    const auto full = Fixture("midgame.dat");
    // Runs from the empty stream to the file without its last byte. ASSERT ends the test at the
    // first accepted prefix, and n tells its length.
    for (size_t n = 0; n < full.size(); ++n) {
        std::vector<uint8_t> b(full.begin(), full.begin() + static_cast<long>(n));
        ASSERT_NE(Refusal(b), "(accepted)") << n;
    }
}

TEST(SaveRecordTest, RandomDamageIsRefusedOrReadNeverCrashes) {
    // Byte flips anywhere; the reader must stay within the input and give an answer. Run under the
    // sanitizer preset this also catches reads past the buffer.
    const auto full = Fixture("midgame.dat");
    // The fixed seed makes each run damage the same bytes, so a failure can be repeated.
    std::mt19937 rng(1234);
    int refused = 0;
    for (int i = 0; i < 3000; ++i) {
        auto b = full;
        // Overwrites one to four bytes: one for i = 0, four for i = 3, then one again. A new value
        // may equal the old one or land in plain data, so a damaged copy may still be readable and
        // acceptance is no failure.
        for (int k = 0; k < 1 + i % 4; ++k) b[rng() % b.size()] = static_cast<uint8_t>(rng());
        DataVantrel r;
        std::string error;
        refused += DataVantrel::Deserialize(b, r, error) ? 0 : 1;
    }
    // Guards against a reader that accepts whatever it is given, which the loop alone would not
    // notice.
    EXPECT_GT(refused, 0);
}

TEST(SaveRecordTest, DeepInlineNestingIsRefused) {
    // Objects written inline as member values, each holding the next: bounded, not recursed into
    // without end.
    std::vector<uint8_t> b;
    NrbfWriter w(b);
    NrbfClassDecl box;
    box.name = "Box";
    box.system = true;
    box.members = {{"next", NrbfBinaryType::SystemClass, NrbfPrimitiveType::None, "Box", 0}};
    w.Header(1);
    w.BeginClass(1, box);
    // With the root this makes 199 levels. The null and the message end below close the stream
    // properly, so the depth is the one thing left to refuse.
    for (int id = 2; id < 200; ++id) w.BeginClass(id, box);  // ClassWithId records, inline
    w.ObjectNull();
    w.MessageEnd();
    NrbfDocument doc;
    NrbfError error;
    // The parser is called directly because DataVantrel would turn down a root class named Box
    // whatever its depth.
    EXPECT_FALSE(NrbfReader::Parse(b, doc, error));
    EXPECT_NE(error.message.find("nested deeper"), std::string::npos) << error.message;
}

TEST(SaveRecordTest, ListModelFollowsTheRuntimeList) {
    // Sequences and results observed from the reference runtime's List<int>.
    Int32List grown;
    std::vector<int32_t> capacities;
    for (int i = 0; i < 17; ++i) {
        // Capacity is noted before each Add, so growth shows up one entry late: the first Add
        // takes it from 0 to 4, the fifth to 8, the ninth to 16 and the seventeenth to 32, which
        // is checked after the loop.
        capacities.push_back(grown.Capacity());
        grown.Add(i);
    }
    EXPECT_EQ(capacities,
              (std::vector<int32_t>{0, 4, 4, 4, 4, 8, 8, 8, 8, 16, 16, 16, 16, 16, 16, 16, 16}));
    EXPECT_EQ(grown.Capacity(), 32);
    EXPECT_EQ(grown.Version(), 17);

    // Building from three values counts as three Adds, giving version 3 and capacity 4. Clear adds
    // one to the version and resets the count but leaves the old values in the array, and they are
    // written to the file with it.
    Int32List cleared{1, 2, 3};
    cleared.Clear();
    EXPECT_EQ(cleared.Count(), 0);
    EXPECT_EQ(cleared.Version(), 4);
    EXPECT_EQ(std::vector<int32_t>(cleared.backingArray().begin(), cleared.backingArray().end()),
              (std::vector<int32_t>{1, 2, 3, 0}));

    // The backing array goes from 7 8 9 0 to 7 9 9 0 after RemoveAt, 9 9 9 0 after Remove(7), 5 9
    // 9 0 after Insert and 6 9 9 0 after Set. Slots past the count keep stale values. The version
    // starts at 3 and rises by one for each of these four edits; the failed Remove(42) leaves it
    // alone.
    Int32List edited{7, 8, 9};
    edited.RemoveAt(1);
    EXPECT_TRUE(edited.Remove(7));
    EXPECT_FALSE(edited.Remove(42));
    edited.Insert(0, 5);
    edited.Set(0, 6);
    EXPECT_EQ(edited.Count(), 2);
    EXPECT_EQ(edited.Version(), 7);
    EXPECT_EQ(std::vector<int32_t>(edited.backingArray().begin(), edited.backingArray().end()),
              (std::vector<int32_t>{6, 9, 9, 0}));
    EXPECT_TRUE(edited.Contains(9));
    EXPECT_EQ(edited.IndexOf(8), -1);
}

TEST(SaveRecordTest, ListsOfCapacityZeroShareOneArray) {
    DataVantrel r;
    r.hairsUnlocked = Int32List{};
    r.makeupsUnlocked = Int32List{1};
    r.topsUnlocked = Int32List{};
    auto cleared = Int32List{2};
    cleared.Clear();  // empty but with capacity 4: its own array
    r.skirtsUnlocked = cleared;
    r.heelsUnlocked = Int32List{};
    auto bytes = r.Serialize();
    NrbfDocument doc;
    NrbfError error;
    ASSERT_TRUE(NrbfReader::Parse(bytes, doc, error)) << error.ToString();
    // hairs, tops and heels have capacity 0 and share one array; makeups and the cleared skirts
    // have their own. One array per list would make 11 objects instead of 9.
    EXPECT_EQ(doc.objectCount(), 1u + 5u + 3u);  // root, five lists, three arrays
    EXPECT_EQ(Load(bytes), r);
}

TEST(SaveRecordTest, FloatsPrintAsTheReferenceRuntimePrintsThem) {
    // Expected texts as the reference tool printed them for the same bits.
    const std::pair<uint32_t, const char*> cases[] = {
        {0x00000000, "0"},
        {0x80000000, "0"},
        {0x3f800000, "1"},
        {0x42f68000, "123.25"},
        {0x3f000000, "0.5"},
        {0x7f7fffff, "3.40282347E+38"},
        {0x00000001, "1.401298E-45"},
        {0x80000001, "-1.401298E-45"},
        {0x007fffff, "1.17549421E-38"},
        {0x3dcccccd, "0.1"},
        {0x3eaaaaab, "0.333333343"},
        {0x4b800001, "16777218"},
        {0x358637bd, "1E-06"},
        {0x37a7c5ac, "2E-05"},
        {0x38d1b717, "0.0001"},
        {0x47641ce8, "58396.9063"},
        {0x5fe1dc66, "3.254999E+19"},
        {0x49742400, "1000000"},
    };
    // Negative zero loses its sign. Seven digits are used where they read back to the same float,
    // as in 0.1, and up to nine where they do not, as in 0.333333343. Small numbers turn to
    // exponent form between 0.0001 and 2E-05.
    for (auto [bits, text] : cases) {
        float f;
        std::memcpy(&f, &bits, sizeof f);
        EXPECT_EQ(DataVantrel::FormatFloat(f), text) << std::hex << bits;
    }
}

TEST(SaveRecordTest, JsonOfAFloatJsonCannotHoldIsRefused) {
    DataVantrel r;
    // JSON has no way to write infinity, so ToJson must fail and name the member rather than
    // produce text that cannot be read back.
    r.playTime = std::numeric_limits<float>::infinity();
    std::string json, error;
    EXPECT_FALSE(r.ToJson(json, error));
    EXPECT_NE(error.find("playTime"), std::string::npos);
}

// Puts value, unquoted and unchecked, in place of the member's value in midgame.json. That lets a
// case pass 1,"coins":2 to slip in a further member. The member must exist in the text.
std::string WithMember(const std::string& member, const std::string& value) {
    std::string text = ReadText(FixturePath("midgame.json"));
    // Steps over the name, its two quotes and the colon: for gems that is 4 + 3 = 7 characters.
    // The value must follow the colon with no space, or the test for '[' below would miss an
    // array.
    size_t at = text.find("\"" + member + "\":") + member.size() + 3;
    // For an array the search for the end starts at its closing bracket, since the commas between
    // its elements would otherwise cut it short.
    size_t end = text.find_first_of(",}", text[at] == '[' ? text.find(']', at) : at);
    return text.substr(0, at) + value + text.substr(end);
}

TEST(SaveRecordTest, JsonIntsNarrowToTheirLow32Bits) {
    // Only the low 32 bits count: 4294967297 is 2^32 + 1 and gives 1, while -2147483649 wraps
    // round to 2147483647. The lowest int32 is written as a subtraction because 2147483648 by
    // itself does not fit an int.
    const struct {
        const char* member;
        const char* value;
        int32_t expected;
    } cases[] = {
        {"gems", "4294967297", 1},
        {"gems", "-2147483649", 2147483647},
        {"level", "9223372036854775807", -1},
        {"level", "-9223372036854775808", 0},
        {"hair", "2147483648", -2147483647 - 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.member) + "=" + c.value);
        DataVantrel r;
        std::string error;
        ASSERT_TRUE(DataVantrel::FromJson(WithMember(c.member, c.value), r, error)) << error;
        // A member other than gems or level is read from hair, so a case for a new member needs
        // its own branch here.
        int32_t got = std::string(c.member) == "gems"    ? r.gems
                      : std::string(c.member) == "level" ? r.level
                                                         : r.hair;
        EXPECT_EQ(got, c.expected);
    }
    DataVantrel r;
    std::string error;
    ASSERT_TRUE(
        DataVantrel::FromJson(WithMember("heelsUnlocked", "[4294967296,-1,8589934595]"), r, error))
        << error;
    // List elements narrow by the same rule: 8589934595 is 2 * 2^32 + 3 and becomes 3.
    EXPECT_TRUE(r.heelsUnlocked->SameValues(Int32List{0, -1, 3}));
}

TEST(SaveRecordTest, JsonThatDoesNotFitTheRecordIsRefused) {
    // 18446744073709551616 is 2^64, too large even for the 64-bit numbers that are narrowed, and
    // 1e39 lies above the largest float32, about 3.4e38. A repeated member is an error instead of
    // the last one winning.
    const struct {
        std::string text;
        const char* reason;
    } cases[] = {
        {WithMember("gems", "1.5"), "member \"gems\": 1.5 is not an int32"},
        {WithMember("gems", "18446744073709551616"), "is not an int32"},
        {WithMember("gems", "\"5\""), "member \"gems\": a string is not an int32"},
        {WithMember("playTime", "1e39"), "member \"playTime\": 1e+39 is not a finite float32"},
        {WithMember("playTime", "null"), "is not a finite float32"},
        {WithMember("topsUnlocked", "[1,2.5]"), "member \"topsUnlocked\": 2.5 is not an int32"},
        {WithMember("topsUnlocked", "{}"), "not an array of int32 or null"},
        {"{\"build\":1}", "missing members: gifNumber"},
        {WithMember("gems", "1,\"coins\":2"), "unknown members: coins"},
        {WithMember("gems", "1,\"gems\":2"), "given twice"},
        {"[1]", "expected an object"},
        {"{\"build\":1", "expected ',' or '}'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        DataVantrel r;
        std::string error;
        EXPECT_FALSE(DataVantrel::FromJson(c.text, r, error));
        // Reasons are matched as parts of the message, so the missing-members case pins only the
        // start of the list of names.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

}  // namespace
