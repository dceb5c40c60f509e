#pragma once
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// A whole file as text (empty when it cannot be read), for tests that look at what a program
// wrote.
inline std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
