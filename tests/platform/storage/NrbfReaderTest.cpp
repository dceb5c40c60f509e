#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/state/GameData.h"
#include "platform/storage/NrbfReader.h"

namespace {

// Raw stream bytes, for shapes no writer would make.
struct Stream {
    std::vector<uint8_t> b;
    Stream& U8(uint8_t v) {
        b.push_back(v);
        return *this;
    }
    Stream& I32(int32_t v) {
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
        return *this;
    }
    Stream& Str(std::string_view s) {
        size_t n = s.size();
        do {
            uint8_t c = n & 0x7f;
            n >>= 7;
            U8(static_cast<uint8_t>(c | (n ? 0x80 : 0)));
        } while (n);
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    Stream& Header(int32_t root) { return U8(0).I32(root).I32(-1).I32(1).I32(0); }
    Stream& Library(int32_t id) { return U8(12).I32(id).Str(""); }
    // A class of no members in library 1.
    Stream& EmptyClass(int32_t id) { return U8(5).I32(id).Str("C").I32(0).I32(1); }
};

// The largest stream a load reads: hostile shapes of this size must read in about linear time.
constexpr size_t kLargest = GameData::kMaxSaveFileBytes;

std::string Refusal(const std::vector<uint8_t>& bytes) {
    NrbfDocument doc;
    NrbfError error;
    if (NrbfReader::Parse(bytes, doc, error)) return "";
    return error.message;
}

// Each of these shapes was once read by comparing every entry with every earlier one: minutes at
// this size. No clock is read here; a return to that shows as the test program's timeout.
TEST(NrbfReaderTest, StreamsOfManyLibrariesLayoutsOrMembersReadInLinearTime) {
    {
        SCOPED_TRACE("libraries, the last one's id given twice");
        Stream s;
        s.Header(1);
        const int32_t n = static_cast<int32_t>(kLargest / 6) - 2;
        for (int32_t i = 0; i < n; ++i) s.Library(i + 2);
        s.Library(2).U8(11);
        EXPECT_EQ(Refusal(s.b), "library id 2 given twice");
    }
    {
        SCOPED_TRACE("layouts, each used by a later object");
        Stream s;
        s.Header(2).Library(1);
        const int32_t n = static_cast<int32_t>(kLargest / 23);
        for (int32_t i = 0; i < n; ++i) s.EmptyClass(i + 2);
        for (int32_t i = 0; i < n; ++i) s.U8(1).I32(n + 2 + i).I32(n + 1 - i);
        s.U8(11);
        NrbfDocument doc;
        NrbfError error;
        ASSERT_TRUE(NrbfReader::Parse(s.b, doc, error)) << error.ToString();
        EXPECT_EQ(doc.objectCount(), 2 * static_cast<size_t>(n));
        // The last object names the first layout, the first the last one.
        const NrbfObject* last = doc.Find(2 * n + 1);
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(doc.Layout(*last).objectId, 2);
        EXPECT_EQ(doc.Layout(*doc.Find(n + 2)).objectId, n + 1);
    }
    {
        SCOPED_TRACE("members, the first name given again last");
        Stream s;
        s.Header(1).Library(2);
        const int32_t n = static_cast<int32_t>(kLargest / 11);
        s.U8(5).I32(1).Str("DataVantrel").I32(n + 1);
        auto name = [](int32_t i) {
            return std::string{'m', static_cast<char>(i & 0xff), static_cast<char>((i >> 8) & 0xff),
                               static_cast<char>(i >> 16)};
        };
        for (int32_t i = 0; i < n; ++i) s.Str(name(i));
        s.Str(name(0));
        for (int32_t i = 0; i <= n; ++i) s.U8(0);
        for (int32_t i = 0; i <= n; ++i) s.U8(8);
        s.I32(2);
        for (int32_t i = 0; i <= n; ++i) s.I32(i);
        s.U8(11);
        EXPECT_EQ(Refusal(s.b), "member \"" + name(0) + "\" declared twice");
    }
}

TEST(NrbfReaderTest, ClaimedMemberCountCostsNothingBeyondTheNamesRead) {
    // One name takes up the whole stream after a count that claims a member for every byte: the
    // table holds the one name read, not the million claimed.
    Stream s;
    s.Header(1).Library(2).U8(5).I32(1).Str("Big");
    const size_t name = 1u << 20;
    s.I32(static_cast<int32_t>(name));
    s.Str(std::string(name, 'x'));
    NrbfDocument doc;
    NrbfError error;
    ASSERT_FALSE(NrbfReader::Parse(s.b, doc, error));
    EXPECT_NE(error.message.find("truncated"), std::string::npos) << error.message;
    EXPECT_LT(doc.storageBytes(), 64u * 1024);
}

}  // namespace
