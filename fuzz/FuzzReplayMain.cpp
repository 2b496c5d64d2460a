// Replay driver for a fuzz target in builds without libFuzzer: runs
// LLVMFuzzerTestOneInput once on every file named on the command line and on
// every file under every folder named, in sorted order. CTest runs the seed
// corpus through it, and an input that libFuzzer reported can be replayed
// under any compiler or debugger. Arguments starting with '-' (libFuzzer's
// options) are ignored. Fails when an argument cannot be read or when no
// input was found at all, so that a wrong path does not pass as a test.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

namespace fs = std::filesystem;

bool ReadAll(const fs::path& path, std::vector<std::uint8_t>& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// The files to run for one argument: the file itself, or every regular file
// under the folder.
bool Collect(const fs::path& arg, std::vector<fs::path>& inputs)
{
    std::error_code ec;
    if (fs::is_directory(arg, ec)) {
        std::vector<fs::path> found;
        for (fs::recursive_directory_iterator it(arg, ec), end; !ec && it != end; it.increment(ec)) {
            if (it->is_regular_file(ec)) found.push_back(it->path());
        }
        if (ec) return false;
        std::sort(found.begin(), found.end());
        inputs.insert(inputs.end(), found.begin(), found.end());
        return true;
    }
    if (!fs::is_regular_file(arg, ec)) return false;
    inputs.push_back(arg);
    return true;
}

}  // namespace

int main(int argc, char* argv[])
{
    std::vector<fs::path> inputs;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (!arg.empty() && arg[0] == '-') continue;
        if (!Collect(arg, inputs)) {
            std::fprintf(stderr, "cannot read %s\n", arg.c_str());
            return 1;
        }
    }
    if (inputs.empty()) {
        std::fprintf(stderr, "usage: %s FILE_OR_FOLDER...  (no input found)\n", argc > 0 ? argv[0] : "replay");
        return 1;
    }

    std::vector<std::uint8_t> bytes;
    for (const fs::path& input : inputs) {
        if (!ReadAll(input, bytes)) {
            std::fprintf(stderr, "cannot read %s\n", input.string().c_str());
            return 1;
        }
        std::printf("Running: %s (%zu bytes)\n", input.string().c_str(), bytes.size());
        std::fflush(stdout);  // the name is out before a crash in the target
        // libFuzzer never passes a null pointer, not even for an empty input.
        static const std::uint8_t empty = 0;
        LLVMFuzzerTestOneInput(bytes.empty() ? &empty : bytes.data(), bytes.size());
    }
    std::printf("Executed %zu inputs\n", inputs.size());
    return 0;
}
