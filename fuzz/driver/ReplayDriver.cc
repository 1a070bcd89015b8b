// Stand-in for libFuzzer when the harnesses are built with gcc: replays every file of the corpus
// folder given as argument, then a bounded number of deterministic mutations of each, so a harness
// runs as an ordinary test. A crash or sanitizer report fails the test.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

std::vector<uint8_t> readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void mutate(std::vector<uint8_t>& bytes, std::mt19937& rng) {
    const int edits = 1 + static_cast<int>(rng() % 8);
    for (int i = 0; i < edits; ++i) {
        const uint32_t op = rng() % 4;
        if (bytes.empty() || op == 0) {
            const size_t at = bytes.empty() ? 0 : rng() % (bytes.size() + 1);
            bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), static_cast<uint8_t>(rng()));
        } else if (op == 1) {
            bytes[rng() % bytes.size()] = static_cast<uint8_t>(rng());
        } else if (op == 2) {
            const size_t at = rng() % bytes.size();
            const size_t len = std::min<size_t>(bytes.size() - at, 1 + rng() % 16);
            bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                        bytes.begin() + static_cast<std::ptrdiff_t>(at + len));
        } else {
            bytes.resize(rng() % (bytes.size() + 1));
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::vector<uint8_t>> corpus;
    if (argc > 1 && std::filesystem::is_directory(argv[1])) {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(argv[1]))
            if (entry.is_regular_file()) files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (const auto& f : files) corpus.push_back(readAll(f));
    }
    if (corpus.empty()) corpus.push_back({});
    // 300 mutations of each seed, spread over the seeds once a corpus has grown past ten files, so a
    // corpus grown by libFuzzer keeps the replay as quick as a handful of seeds.
    constexpr int kRounds = 300, kSpreadFrom = 10;
    const int seeds = static_cast<int>(corpus.size());
    const int rounds = argc > 2 ? std::atoi(argv[2])
                                : seeds > kSpreadFrom ? std::max(1, kRounds * kSpreadFrom / seeds) : kRounds;

    std::mt19937 rng(12345);
    size_t runs = 0;
    for (const auto& input : corpus) {
        LLVMFuzzerTestOneInput(input.data(), input.size());
        ++runs;
        for (int r = 0; r < rounds; ++r) {
            std::vector<uint8_t> bytes = input;
            mutate(bytes, rng);
            LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
            ++runs;
        }
    }
    std::printf("replayed %zu inputs from %zu corpus files\n", runs, corpus.size());
    return 0;
}
