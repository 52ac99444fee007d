// A fuzz target without libFuzzer, for the test suite's sanitizer build: every file of the
// folders named (our content, and inputs that once broke a target) is run, then `-runs=N`
// inputs made from them by blind changes (bits flipped, bytes put in, taken out, repeated or
// spliced in from another file), drawn from a fixed seed so that a failure repeats. A crash, a
// sanitizer report or a broken property fails the run; scripts/fuzz does the guided fuzzing.
//
//   fuzz_NAME [-runs=N] FOLDER_OR_FILE...

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

using Bytes = std::vector<std::uint8_t>;

void run(const Bytes& input) {
    LLVMFuzzerTestOneInput(input.data(), input.size());
}

void addFile(const std::filesystem::path& file, std::vector<Bytes>& inputs) {
    std::ifstream in(file, std::ios::binary);
    inputs.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<Bytes> readInputs(const std::vector<std::filesystem::path>& paths) {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    for (const fs::path& path : paths) {
        if (fs::is_directory(path)) {
            for (const auto& entry : fs::recursive_directory_iterator(path)) {
                if (entry.is_regular_file())
                    files.push_back(entry.path());
            }
        } else {
            files.push_back(path);
        }
    }
    std::sort(files.begin(), files.end());
    std::vector<Bytes> inputs;
    for (const fs::path& file : files)
        addFile(file, inputs);
    return inputs;
}

// One blind change of `input`, kept within `most` bytes.
void change(Bytes& input, const std::vector<Bytes>& inputs, std::size_t most,
            std::mt19937& random) {
    const auto pick = [&](std::size_t below) {
        return below ? std::uniform_int_distribution<std::size_t>(0, below - 1)(random) : 0;
    };
    const auto byte = [&] { return static_cast<std::uint8_t>(random()); };
    switch (pick(6)) {
        case 0:  // flip a bit
            if (!input.empty())
                input[pick(input.size())] ^= static_cast<std::uint8_t>(1u << pick(8));
            break;
        case 1:  // one byte anything, often a digit, a quote or a bracket of JSON
            if (!input.empty()) {
                static constexpr std::string_view kSpecial = "0123456789-.eE\"[]{},:\\;% \xFF";
                input[pick(input.size())] = pick(2) ? byte() : kSpecial[pick(kSpecial.size())];
            }
            break;
        case 2:  // put bytes in
            input.insert(input.begin() + static_cast<std::ptrdiff_t>(pick(input.size() + 1)),
                         pick(8) + 1, byte());
            break;
        case 3:  // take a piece out
            if (!input.empty()) {
                const std::size_t from = pick(input.size());
                const std::size_t count = pick(std::min<std::size_t>(input.size() - from, 64)) + 1;
                input.erase(input.begin() + static_cast<std::ptrdiff_t>(from),
                            input.begin() + static_cast<std::ptrdiff_t>(from + count));
            }
            break;
        case 4:  // repeat a piece
            if (!input.empty()) {
                const std::size_t from = pick(input.size());
                const std::size_t count = pick(std::min<std::size_t>(input.size() - from, 64)) + 1;
                const Bytes piece(input.begin() + static_cast<std::ptrdiff_t>(from),
                                  input.begin() + static_cast<std::ptrdiff_t>(from + count));
                input.insert(input.begin() + static_cast<std::ptrdiff_t>(from), piece.begin(),
                             piece.end());
            }
            break;
        default: {  // the tail of another input after the head of this one
            const Bytes& other = inputs[pick(inputs.size())];
            input.resize(pick(input.size() + 1));
            input.insert(input.end(),
                         other.begin() + static_cast<std::ptrdiff_t>(pick(other.size() + 1)),
                         other.end());
            break;
        }
    }
    if (input.size() > most)
        input.resize(most);
}

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// As libFuzzer's -malloc_limit_mb: one request for more than a gigabyte is a finding.
extern "C" const char* __asan_default_options() {
    return "max_allocation_size_mb=1024";
}
#endif

int main(int argc, char** argv) {
    long runs = 0;
    std::vector<std::filesystem::path> paths;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument.starts_with("-runs="))
            runs = std::stol(std::string(argument.substr(6)));
        else
            paths.emplace_back(argument);
    }
    std::vector<Bytes> inputs = readInputs(paths);
    if (inputs.empty())
        inputs.emplace_back();
    std::size_t most = 4096;
    for (const Bytes& input : inputs) {
        run(input);
        most = std::max(most, input.size());
    }
    std::mt19937 random(1);
    for (long i = 0; i < runs; ++i) {
        Bytes input = inputs[random() % inputs.size()];
        for (int k = 0, changes = 1 + static_cast<int>(random() % 4); k < changes; ++k)
            change(input, inputs, most, random);
        run(input);
    }
    std::printf("%zu inputs and %ld changed ones ran\n", inputs.size(), runs);
    return 0;
}
