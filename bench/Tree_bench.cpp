// The largest tree (15 levels, 32767 segments) drawn into an exchange object
// and saved as the temp file, next to the floor of that job: writing the same
// bytes to a file with a single write call.
#include "app/TreeLine.h"
#include "jww/JwwGaibu.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

const std::filesystem::path& BenchDir()
{
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("ramus_tree_bench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}

std::u16string ToU16(const std::string& ascii)
{
    return std::u16string(ascii.begin(), ascii.end());
}

void DrawLargestTree(TJGdata& jg)
{
    jg.S_Init();
    jg.IPoints[1] = TJwwIndPoint{true, 10.0, 20.0, 1};
    jg.IPoints[2] = TJwwIndPoint{true, 110.0, 70.0, 1};
    DrawTreeLine(jg, TreeParams{15, 0, 20.0, 100.0, 0.8});
}

void BM_TreeDrawAndSave(benchmark::State& state)
{
    const std::u16string path = ToU16((BenchDir() / "JWC_TEMP.TXT").string());
    for (auto _ : state) {
        TJGdata jg;
        DrawLargestTree(jg);
        jg.SaveTempFile(path);
        benchmark::DoNotOptimize(jg.t_MemN);
    }
}
BENCHMARK(BM_TreeDrawAndSave)->Unit(benchmark::kMillisecond);

// The drawing alone, to show how the whole splits between building the
// command lines and saving them.
void BM_TreeDrawOnly(benchmark::State& state)
{
    for (auto _ : state) {
        TJGdata jg;
        DrawLargestTree(jg);
        benchmark::DoNotOptimize(jg.t_MemN);
    }
}
BENCHMARK(BM_TreeDrawOnly)->Unit(benchmark::kMillisecond);

void BM_WriteSameBytesOnce(benchmark::State& state)
{
    // The bytes that the tree's save produces, read back once.
    const std::filesystem::path source = BenchDir() / "JWC_TEMP_SOURCE.TXT";
    {
        TJGdata jg;
        DrawLargestTree(jg);
        jg.SaveTempFile(ToU16(source.string()));
    }
    std::ifstream in(source, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    state.counters["bytes"] = static_cast<double>(bytes.size());

    const std::string target = (BenchDir() / "JWC_TEMP_PLAIN.TXT").string();
    for (auto _ : state) {
        const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd < 0) {
            state.SkipWithError("cannot create the file");
            break;
        }
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        ::close(fd);
        if (n != static_cast<ssize_t>(bytes.size())) {
            state.SkipWithError("short write");
            break;
        }
    }
}
BENCHMARK(BM_WriteSameBytesOnce)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(BenchDir(), ec);
    return 0;
}
