#pragma once
#include <charconv>

// Doubles to and from decimal text, as std::from_chars and std::to_chars do them: no locale, no
// leading blanks or '+', no hexadecimal, and the shortest text that reads back the same. The
// browser build's C++ library has these for integers only, so there the portable forms stand in;
// they are built everywhere so that the tests hold them to the standard ones.
namespace FloatText {
std::from_chars_result Parse(const char* first, const char* last, double& out);
// Writes into [first, last) (32 characters always suffice); returns the end of the text.
char* Shortest(char* first, char* last, double d);

std::from_chars_result PortableParse(const char* first, const char* last, double& out);
char* PortableShortest(char* first, char* last, double d);
}  // namespace FloatText
