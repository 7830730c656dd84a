#include "fuzz/Fuzzer.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

void require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "Does not hold: %s\n", what);
        std::abort();
    }
}

Script::Script(const sim::Bytes& input, size_t choiceCount) : choices(input)
{
    choices.resize(choiceCount);
    for (size_t at = choiceCount; at + 2 <= input.size(); at += 2 + pieces.back().size())
        pieces.push_back(input.slice(at + 2, std::min<size_t>(input.u16(at), input.size() - at - 2)));
}

sim::Bytes Script::encode() const
{
    sim::Bytes input = choices;
    for (const sim::Bytes& piece : pieces)
        input.u16(input.size(), piece.size()).append(piece);
    return input;
}

sim::Bytes Script::next()
{
    if (pieces.empty())
        return {};
    sim::Bytes piece = std::move(pieces.front());
    pieces.pop_front();
    return piece;
}

/// The seeds go to the folder that SEEDS names, before libFuzzer reads its corpus.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (const char* folder = std::getenv("SEEDS")) {
        std::filesystem::create_directories(folder);
        int number = 0;
        for (const sim::Bytes& seed : seeds()) {
            std::ofstream(std::filesystem::path(folder) / ("seed-" + std::to_string(number++)), std::ios::binary)
                << std::string(seed.begin(), seed.end());
        }
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz({data, data + size});
    return 0;
}
