// The portable forms the browser build reads and writes doubles with, held to the standard
// library's: the same value from the same text, the same refusals, and text that reads back the
// same double.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "platform/core/FloatText.h"

namespace {

// Both parsers run on the same text and the error codes must match for every entry, including
// refusals such as "+1" and " 1", which from_chars does not accept, and out-of-range values such
// as "1e309". Value and stop position are compared only when both succeed.
TEST(FloatTextTest, PortableParseAgreesWithFromChars) {
    const char* cases[] = {
        "0",    "-0",    "1",     "3.25",   "-12.5e3", "1e-5", ".5",
        "5.",   "1e308", "1e309", "1e-400", "-1e-400", "abc",  "",
        "-",    "+1",    " 1",    "0x10",   "1.5x",    "2e",   "inf",
        "-inf", "nan",   "1,5",   "\t3",    "-.5e-2",  "0.1",  "123456789012345678901234"};
    for (const char* text : cases) {
        const char* last = text + std::strlen(text);
        double expected = -7, got = -7;
        const auto want = std::from_chars(text, last, expected);
        const auto have = FloatText::PortableParse(text, last, got);
        EXPECT_EQ(have.ec, want.ec) << '"' << text << '"';
        if (want.ec == std::errc() && have.ec == std::errc()) {
            // Parsing stops at the first character that cannot continue the number, so success may
            // cover only a prefix: "1.5x" stops at offset 3, and "0x10" reads as 0 and stops at
            // offset 1.
            EXPECT_EQ(have.ptr - text, want.ptr - text) << '"' << text << '"';
            // NaN is unequal to itself, so EXPECT_EQ would fail even when both sides agree.
            if (std::isnan(expected))
                EXPECT_TRUE(std::isnan(got)) << text;
            else
                EXPECT_EQ(got, expected) << '"' << text << '"';
        }
    }
}

TEST(FloatTextTest, PortableShortestReadsBackTheSameDoubleAsShortAsToChars) {
    const double cases[] = {0.0,
                            -0.0,
                            1.0,
                            0.1,
                            1.0 / 3,
                            -2.5e-7,
                            123456.789,
                            1e21,
                            5e-324,
                            std::numeric_limits<double>::max(),
                            std::numeric_limits<double>::lowest(),
                            0.30000000000000004};
    for (double d : cases) {
        // The longest shortest form of a double has 24 characters, as in -1.7976931348623157e+308,
        // so 40 leaves room. Neither buffer is read as a C string: the returned end pointer bounds
        // the text.
        char portable[40], standard[40];
        char* end = FloatText::PortableShortest(portable, portable + sizeof portable, d);
        const std::string text(portable, end);
        const auto want = std::to_chars(standard, standard + sizeof standard, d);
        const std::string expected(standard, want.ptr);
        EXPECT_EQ(std::strtod(text.c_str(), nullptr), d) << text;
        // -0.0 == 0.0 holds, so the equality above cannot notice a lost minus sign.
        EXPECT_EQ(std::signbit(std::strtod(text.c_str(), nullptr)), std::signbit(d)) << text;
        // The same significant digits; only the choice of exponent form may differ.
        auto digits = [](const std::string& s) {
            std::string out;
            for (char c : s) {
                if (c == 'e') break;
                if (c >= '0' && c <= '9') out += c;
            }
            const size_t first = out.find_first_not_of('0');
            // Leading and trailing zeros only place the decimal point. Thus 1e+21 and
            // 1000000000000000000000 both reduce to "1", and zero itself stays "0".
            out = first == std::string::npos ? "0" : out.substr(first);
            while (out.size() > 1 && out.back() == '0') out.pop_back();
            return out;
        };
        EXPECT_EQ(digits(text), digits(expected)) << text << " against " << expected;
    }
    char tiny[3];
    EXPECT_EQ(FloatText::PortableShortest(tiny, tiny + sizeof tiny, 0.125), tiny)
        << "no room writes nothing";
}

}  // namespace
