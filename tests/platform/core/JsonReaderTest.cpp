// The JSON reader content files go through: every fault a person can type is refused with
// "file:line: what" at the right line, and no text, however broken or deep, crashes it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/JsonReader.h"

namespace {

// Reads a catalogue the way a content loader would and returns the faults found. Get marks a key
// as required and reports it when missing; Find lets it be absent, so scale and locked raise no
// error then. The order of the reads fixes the order of the errors expected below.
std::vector<std::string> ReadAll(JsonDocument& doc) {
    JsonValue root = doc.Root();
    for (const JsonValue& piece : root.Get("pieces").Items()) {
        piece.Get("name").String();
        piece.Get("price").Int();
        piece.Find("scale").Float(1.0f);
        piece.Find("locked").Bool();
    }
    // Has to come after the reads: it reports keys that nobody asked for, so calling it earlier
    // would call good keys unknown.
    doc.CheckAllRead();
    return doc.Errors();
}

TEST(JsonReaderTest, ValuesKnowTheirLines) {
    JsonDocument doc = JsonDocument::Parse(
        "{\n"
        "  \"pieces\": [\n"
        "    {\"name\": \"wig\",\n"
        "     \"price\": 250\n"
        "    },\n"
        "    {\"name\": \"heels\", \"price\": -3, \"scale\": 0.5, \"locked\": true}\n"
        "  ]\n"
        "}\n",
        "catalogue.json");
    // A failed parse leaves no tree, and the size and index checks below need one.
    ASSERT_TRUE(doc.Parsed());
    JsonValue pieces = doc.Root().Get("pieces");
    ASSERT_EQ(pieces.Size(), 2u);
    EXPECT_EQ(pieces.Line(), 2);
    JsonValue first = pieces.Items()[0];
    EXPECT_EQ(first.Line(), 3);
    EXPECT_EQ(first.Get("name").String(), "wig");
    EXPECT_EQ(first.Get("name").Line(), 3);
    // A number followed by its line's end: the lexer reads the newline before it reports.
    EXPECT_EQ(first.Get("price").Int(), 250);
    EXPECT_EQ(first.Get("price").Line(), 4);
    JsonValue second = pieces.Items()[1];
    EXPECT_EQ(second.Get("price").Int(), -3);
    EXPECT_FLOAT_EQ(second.Get("scale").Float(), 0.5f);
    EXPECT_TRUE(second.Get("locked").Bool());
    EXPECT_EQ(second.Get("name").String(), "heels");
    // Name gives the path from the root with indexes counted from 0, the same form the error
    // messages use.
    EXPECT_EQ(second.Get("price").Name(), "pieces[1].price");
    doc.CheckAllRead();
    // gtest evaluates the streamed part only when the check fails, so front() is not called on an
    // empty error list.
    EXPECT_TRUE(doc.Ok()) << doc.Errors().front();
}

TEST(JsonReaderTest, BadInputsAreRefusedWithFileAndLine) {
    struct Case {
        // A plain C string ends at its first NUL, so text containing one cannot be a case here and
        // has a test of its own below. The pointer is borrowed: the long strings must outlive the
        // table.
        const char* text;
        std::vector<std::string> errors;
    };
    // Far more levels than a parser that calls itself per level could be expected to survive on
    // the stack, so the depth limit has to stop it early. The 50000 open objects below do the same
    // through keys.
    const std::string deep(100000, '[');
    const std::string deepObjects = [] {
        std::string s;
        for (int i = 0; i < 50000; ++i) {
            s += "{\"a\":";
        }
        return s;
    }();
    // Exactly at the limit of 100: the outer object is one level and the 99 arrays are the rest.
    // It parses, and its only fault is the unread key "x". The 101 arrays of tooDeep are refused.
    const std::string justDeepEnough =
        "{\"pieces\": [], \"x\": " + std::string(JsonDocument::kMaxDepth - 1, '[') +
        std::string(JsonDocument::kMaxDepth - 1, ']') + "}";
    const std::string tooDeep = std::string(JsonDocument::kMaxDepth + 1, '[') +
                                std::string(JsonDocument::kMaxDepth + 1, ']');
    // The number cases fail at different stages. 1e999 does not fit a double, so the parse itself
    // stops. 3000000000 and 1e300 parse, but are beyond a 32-bit int (2147483647) and a float
    // (about 3.4e38), so they are reported when read, along with the other faults.
    const Case cases[] = {
        // Syntax: the parse gives one error and no tree.
        {"",
         {"f.json:1: syntax error while parsing value - unexpected end of input; expected "
          "'[', '{', or a literal"}},
        {"{\"pieces\": [\n  {\"name\": \"wig\",\n",
         {"f.json:2: syntax error while parsing object key - unexpected end of input; expected "
          "string literal"}},
        {"{\"pieces\": [] \"x\": 1}",
         {"f.json:1: syntax error while parsing object - unexpected string literal; expected "
          "'}'"}},
        {"{\"pieces\": [],}",
         {"f.json:1: syntax error while parsing object key - unexpected '}'; expected string "
          "literal"}},
        {"{\"pieces\": []} trailing",
         {"f.json:1: syntax error while parsing value - invalid literal; last read: '\"pieces\": "
          "[]} tra'; expected end of input"}},
        {"{\"pieces\": [\n{\"name\": \"wi\xff\"}]}",
         {"f.json:2: syntax error while parsing value - invalid string: ill-formed UTF-8 byte; "
          "last read: '\"wi\xff'"}},
        {"{\"pieces\": [], \"pieces\": []}", {"f.json:1: duplicate key \"pieces\""}},
        {"{\"pieces\": [{\"name\": \"a\", \"price\": 1e999}]}",
         {"f.json:1: number overflow parsing '1e999'"}},
        {deep.c_str(), {"f.json:1: nested deeper than 100 levels"}},
        {deepObjects.c_str(), {"f.json:1: nested deeper than 100 levels"}},
        {tooDeep.c_str(), {"f.json:1: nested deeper than 100 levels"}},
        {justDeepEnough.c_str(), {"f.json:1: unknown key \"x\""}},
        // Reading: every fault in the file is reported, each at its own line.
        {"{\"pieces\": {}}", {"f.json:1: pieces: expected an array, found an object"}},
        {"[]", {"f.json:1: expected an object, found an array"}},
        {"{\"pieces\": [\n"
         "  {\"name\": 3, \"price\": \"cheap\"},\n"
         "  {\"price\": 1.5},\n"
         "  {\"name\": \"a\", \"price\": 99999999999999999999},\n"
         "  {\"name\": \"a\", \"price\": 3000000000, \"scale\": 1e300, \"locked\": 1}\n"
         "]}",
         {"f.json:2: pieces[0].name: expected a string, found a number",
          "f.json:2: pieces[0].price: expected a number, found a string",
          "f.json:3: pieces[1]: missing key \"name\"",
          "f.json:3: pieces[1].price: expected an integer, found a fraction",
          "f.json:4: pieces[2].price: integer out of range",
          "f.json:5: pieces[3].price: integer out of range",
          "f.json:5: pieces[3].scale: number out of range",
          "f.json:5: pieces[3].locked: expected a boolean, found a number"}},
        {"{\"pieces\": [\n"
         "  {\"name\": \"a\", \"price\": 1,\n"
         "   \"prise\": 2}],\n"
         " \"extra\": {\"deep\": 1}}",
         {"f.json:3: unknown key \"prise\"", "f.json:4: unknown key \"extra\""}},
        {"{}", {"f.json:1: missing key \"pieces\""}},
    };
    for (const Case& c : cases) {
        // Cut to 80 characters so that a failure does not print the 100000 brackets.
        SCOPED_TRACE(std::string(c.text).substr(0, 80));
        JsonDocument doc = JsonDocument::Parse(c.text, "f.json");
        // Compares the whole list, so an extra error fails as well. After a failed parse ReadAll
        // still runs its reads, and they must add nothing to the one syntax error.
        EXPECT_EQ(ReadAll(doc), c.errors);
    }
}

// nlohmann's lexer reads a NUL as the end of the text: what follows one would be dropped unseen.
TEST(JsonReaderTest, ANulInTheTextIsAnErrorNotTheEnd) {
    const std::string text("{\"pieces\": []}\n\0{", 17);
    JsonDocument doc = JsonDocument::Parse(text, "f.json");
    EXPECT_FALSE(doc.Parsed());
    EXPECT_EQ(doc.Errors(), std::vector<std::string>{"f.json:2: a NUL character in the text"});
}

TEST(JsonReaderTest, AFileThatCannotBeReadIsOneError) {
    // The first argument is the path to open, the second the name shown in errors. With no text
    // read there is no line to give, so the message has none.
    JsonDocument doc = JsonDocument::Load("/nonexistent/catalogue.json", "content/catalogue.json");
    EXPECT_FALSE(doc.Parsed());
    EXPECT_EQ(doc.Errors(), std::vector<std::string>{"content/catalogue.json: cannot read"});
    // Reading an unparsed document gives fallbacks and no more errors.
    EXPECT_EQ(doc.Root().Get("pieces").Get("price").Int(7), 7);
    EXPECT_EQ(doc.Errors().size(), 1u);
}

}  // namespace
