// The output file against its floor, and the decoders' throughput.
//
// BM_SaveTempFile encodes a tree-sized command buffer (32767 segment lines)
// and replaces the file through a temporary flushed to disk; BM_RawWrite
// writes the very same bytes with one open/write/flush/close, so that both
// pay for the disk. The target is a ratio of at most 3.
// BM_DecodeText decodes a 40 MB host file, mostly ASCII with some Japanese.
#include "jww/JwwGaibu.h"
#include "util/TextFile.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

const std::filesystem::path& BenchDir()
{
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("ramus_save_bench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}

std::u16string ToU16(const std::string& ascii)
{
    return std::u16string(ascii.begin(), ascii.end());
}

void FillTreeSizedBuffer(TJGdata& jg, bool utf8)
{
    jg.MojiCode = utf8;
    jg.S_Init();
    for (int k = 0; k < 32767; ++k) {
        const double v = k * 0.731;
        jg.S_Line(v, v * 0.5 + 1.0 / 3.0, v + 12.345678901, v * 0.25 - 7.0);
    }
}

void BM_SaveTempFile(benchmark::State& state)
{
    TJGdata jg;
    FillTreeSizedBuffer(jg, state.range(0) != 0);
    const std::u16string path = ToU16((BenchDir() / "JWC_TEMP.TXT").string());
    for (auto _ : state) {
        if (!jg.SaveTempFile(path)) {
            state.SkipWithError("save failed");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(std::filesystem::file_size(BenchDir() / "JWC_TEMP.TXT")));
}
BENCHMARK(BM_SaveTempFile)->ArgName("utf8")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_RawWrite(benchmark::State& state)
{
    std::string bytes;
    {
        TJGdata jg;
        FillTreeSizedBuffer(jg, false);
        for (std::int32_t k = 0; k < jg.t_MemN; ++k) bytes += ramus::EncodeAnsi(jg.t_Mem[k]) + "\r\n";
    }
    const std::string target = (BenchDir() / "JWC_TEMP_RAW.TXT").string();
    for (auto _ : state) {
        const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        const ssize_t n = fd < 0 ? -1 : ::write(fd, bytes.data(), bytes.size());
        const bool flushed = fd >= 0 && ::fdatasync(fd) == 0;
        if (fd >= 0) ::close(fd);
        if (n != static_cast<ssize_t>(bytes.size()) || !flushed) {
            state.SkipWithError("write failed");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_RawWrite)->Unit(benchmark::kMicrosecond);

// 40 MB of host records; every tenth line carries a Japanese text.
std::string HostFile(bool utf8)
{
    const std::string japanese = utf8 ? "\xE9\x81\x93\xE8\xB7\xAF\xE5\xB9\x85" : "\x93\xB9\x98\x48\x95\x9D";
    std::string out(utf8 ? ramus::kUtf8Bom : "");
    for (int k = 0; out.size() < 40'000'000; ++k) {
        if (k % 10 == 0) {
            out += "ch 12.5 30.25 1 0 \"" + japanese + "\r\n";
        } else {
            out += "123.456789012345 -98.7654321 1000.5 2000.25\r\n";
        }
    }
    return out;
}

void BM_DecodeText(benchmark::State& state)
{
    const std::string bytes = HostFile(state.range(0) != 0);
    for (auto _ : state) {
        ramus::DecodedText d = ramus::DecodeText(bytes);
        benchmark::DoNotOptimize(d.text.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_DecodeText)->ArgName("utf8")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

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
