// The JSON value used by strut-save (and by remote configuration and analytics later).
#include <gtest/gtest.h>

#include <string>

#include "platform/storage/Json.h"

namespace {

Json ParseOk(const std::string& text) {
    Json v;
    JsonError e;
    EXPECT_TRUE(Json::Parse(text, v, e)) << text << ": " << e.ToString();
    return v;
}

TEST(JsonTest, ValuesRoundTripInCompactForm) {
    const std::pair<const char*, const char*> cases[] = {
        {" { \"b\" : [1, -2, 3.5, true, false, null], \"a\" : {} } ",
         "{\"b\":[1,-2,3.5,true,false,null],\"a\":{}}"},
        {"\"tab\\t quote\\\" back\\\\ nl\\n \\u00e9 \\ud83d\\ude00 \\/\"",
         "\"tab\\t quote\\\" back\\\\ nl\\n \xc3\xa9 \xf0\x9f\x98\x80 /\""},
        {"\"\\u0001\"", "\"\\u0001\""},
        {"9007199254740993", "9007199254740993"},  // beyond a double's exact integers
        {"-9223372036854775808", "-9223372036854775808"},
        {"9223372036854775808", "9223372036854775808.0"},  // past int64: a double
        {"0.1", "0.1"},
        {"5.0", "5.0"},  // stays a double when read back
        {"1E300", "1e+300"},
        {"-0.0", "-0.0"},
        {"1e-400", "0.0"},
    };
    for (auto [text, dumped] : cases) {
        SCOPED_TRACE(text);
        Json v = ParseOk(text);
        EXPECT_EQ(v.Dump(), dumped);
        EXPECT_EQ(ParseOk(v.Dump()), v);
    }
    EXPECT_TRUE(ParseOk("9007199254740993").isInt());
    EXPECT_EQ(ParseOk("9007199254740993").asInt(), 9007199254740993);
    EXPECT_TRUE(ParseOk("5.0").isDouble());
}

TEST(JsonTest, ObjectsKeepKeyOrderAndSetReplacesInPlace) {
    Json o = ParseOk("{\"z\":1,\"a\":2,\"m\":3}");
    o.Set("a", Json("two"));
    o.Set("new", Json(nullptr));
    EXPECT_EQ(o.Dump(), "{\"z\":1,\"a\":\"two\",\"m\":3,\"new\":null}");
    ASSERT_NE(o.Find("m"), nullptr);
    EXPECT_EQ(o.Find("m")->asInt(), 3);
    EXPECT_EQ(o.Find("missing"), nullptr);
    EXPECT_EQ(o.Find("z")->asString(), "");  // typed reads fall back
    EXPECT_EQ(o.Find("z")->asDouble(), 1.0);
}

TEST(JsonTest, RefusalsSayWhatAndWhere) {
    const struct {
        std::string text;
        size_t offset;
        const char* message;
    } cases[] = {
        {"", 0, "unexpected end"},
        {"[1,]", 3, "expected a value"},
        {"{\"a\":1,\"a\":2}", 7, "key \"a\" given twice"},
        {"{\"a\" 1}", 5, "expected ':'"},
        {"{a:1}", 1, "expected a string key"},
        {"[1 2]", 3, "expected ',' or ']'"},
        {"01", 1, "leading zero"},
        {"-", 1, "expected a digit"},
        {"1.", 2, "after '.'"},
        {"1e", 2, "exponent"},
        {"1e999", 0, "out of range"},
        {"\"abc", 4, "unterminated"},
        {"\"a\x01\"", 2, "control character"},
        {"\"\\ud800\"", 1, "without its low half"},
        {"\"\\udc00\"", 1, "lone low surrogate"},
        {"\"\\x\"", 1, "bad escape"},
        {"\"\\u12g4\"", 3, "bad \\u escape"},
        {"\"\xff\"", 1, "invalid UTF-8"},
        {"\"\xc0\xaf\"", 1, "invalid UTF-8"},  // overlong
        {"[1] x", 4, "text after the value"},
        {"nul", 0, "expected a value"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Json v(7);
        JsonError e;
        EXPECT_FALSE(Json::Parse(c.text, v, e));
        EXPECT_EQ(e.offset, c.offset);
        EXPECT_NE(e.message.find(c.message), std::string::npos) << e.message;
        EXPECT_EQ(v, Json(7));  // untouched
    }
    Json v;
    JsonError e;
    EXPECT_FALSE(Json::Parse("{\n  \"a\": tru\n}", v, e));
    EXPECT_EQ(e.line, 2u);
    EXPECT_EQ(e.column, 8u);
    EXPECT_EQ(e.ToString(), "at character 9 (line 2, column 8): expected a value");
}

TEST(JsonTest, NestingIsBounded) {
    Json::ParseOptions options;
    options.maxDepth = 64;
    Json v;
    JsonError e;
    EXPECT_TRUE(Json::Parse(std::string(64, '[') + std::string(64, ']'), v, e, options));
    EXPECT_FALSE(Json::Parse(std::string(65, '[') + std::string(65, ']'), v, e, options));
    EXPECT_NE(e.message.find("nested deeper than 64"), std::string::npos);
    // Far deeper input is refused without running the stack out.
    EXPECT_FALSE(Json::Parse(std::string(1000000, '['), v, e));
    EXPECT_FALSE(Json::Parse(std::string(500000, '{'), v, e));
}

// Objects of many keys, as a remote configuration file of the largest size read can hold: each key
// was once compared with every earlier one, seconds of work at this size. No clock is read here; a
// return to that shows as the test program's timeout.
TEST(JsonTest, ObjectsOfManyKeysAreCheckedForRepeatsInLinearTime) {
    for (size_t keys : {size_t{15}, size_t{17}, size_t{300000}}) {
        SCOPED_TRACE(keys);
        std::string text = "{";
        for (size_t i = 0; i < keys; ++i) text += "\"k" + std::to_string(i) + "\":0,";
        Json v = ParseOk(text.substr(0, text.size() - 1) + "}");
        EXPECT_EQ(v.size(), keys);
        // The first key again, and one repeated just after the small-object search ends.
        for (const std::string& again : {std::string("k0"), "k" + std::to_string(keys - 1)}) {
            JsonError e;
            const std::string repeat = text + "\"" + again + "\":1}";
            EXPECT_FALSE(Json::Parse(repeat, v, e));
            EXPECT_EQ(e.message, "key \"" + again + "\" given twice");
            EXPECT_EQ(e.offset, text.size());
        }
    }
}

TEST(JsonTest, NonFiniteDoublesAreWrittenAsNull) {
    Json a = Json::MakeArray();
    a.Push(Json(std::numeric_limits<double>::infinity()));
    a.Push(Json(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_EQ(a.Dump(), "[null,null]");
}

}  // namespace
