#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

/// One of the certificates of tests/data/.
inline std::string derCertificate(const std::string& name)
{
    std::ifstream file(TEST_DATA "/" + name + ".der", std::ios::binary);
    file.exceptions(std::ios::failbit);
    return {std::istreambuf_iterator<char>(file), {}};
}

inline std::string legacyCertificate(uint32_t groupId, char fill)
{
    std::string record(392, fill);
    for (size_t i = 0; i < 4; ++i)
        record[7 - i] = static_cast<char>(groupId >> 8 * i);
    return record;
}
