// Whole files read and written in one go.
#pragma once
#include <fstream>
#include <sstream>
#include <string>

inline std::string slurp(const std::string& aPath) {
    std::ifstream in(aPath, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void spit(const std::string& aPath, const std::string& aText) {
    std::ofstream(aPath, std::ios::binary) << aText;
}
