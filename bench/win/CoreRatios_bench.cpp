// The core's speed ratios with a plain timing loop, so that the same program
// runs natively and, cross-built, under wine: FToS and ramus::AppendFToS against
// std::to_chars (15 digits, general format; the ratio in brackets), SToF
// against std::from_chars, reading a host file (OpenTempFile) against
// decoding and splitting it alone, and decoding Japanese CP932 text through
// the code page table against the platform's converter called per run or
// sequence of non-ASCII bytes. Each figure is the best of several rounds.
//
//   CoreRatios_bench [FOLDER]     FOLDER: where the host file is written
#include "ConverterPerRun.h"
#include "JapaneseText.h"
#include "jww/JwwGaibu.h"
#include "util/MyFunc.h"
#include "util/TextFile.h"
#include "util/internal/AnsiCodePage.h"

#include "support/Cp932.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

volatile std::size_t g_sink = 0;  // keeps each loop's result alive

// Best time of `rounds` calls of `fn`, in seconds.
double Best(int rounds, const std::function<void()>& fn)
{
    double best = 1e300;
    for (int r = 0; r < rounds; ++r) {
        const auto t0 = Clock::now();
        fn();
        best = std::min(best, std::chrono::duration<double>(Clock::now() - t0).count());
    }
    return best;
}

std::vector<double> Values(int kind)
{
    std::mt19937_64 rng(static_cast<unsigned>(kind) + 1);
    std::vector<double> v;
    while (v.size() < (1u << 16)) {
        double x = 0;
        if (kind == 0) {
            x = std::bit_cast<double>(rng());  // the whole finite range
            if (!std::isfinite(x)) continue;
        } else if (kind == 1) {
            x = std::uniform_real_distribution<double>(-10000.0, 10000.0)(rng);  // computed coordinates
        } else {
            const double divisors[] = {1, 10, 100, 1000};  // as the host writes them
            x = std::uniform_int_distribution<int>(-9999999, 9999999)(rng) / divisors[rng() % 4];
        }
        v.push_back(x);
    }
    return v;
}

void NumberTexts()
{
    const char* const names[] = {"random bits", "coordinates", "host values"};
    for (int kind = 0; kind < 3; ++kind) {
        const std::vector<double> values = Values(kind);
        std::vector<std::u16string> wide;
        std::vector<std::string> narrow;
        for (double x : values) wide.push_back(FToS(x));
        for (const auto& w : wide) narrow.emplace_back(w.begin(), w.end());
        const double n = static_cast<double>(values.size());

        const double toChars = Best(7, [&] {
            char buf[64];
            std::size_t sum = 0;
            for (double x : values) {
                sum += static_cast<std::size_t>(
                    std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general, 15).ptr - buf);
            }
            g_sink = sum;
        });
        const double fToS = Best(7, [&] {
            std::size_t sum = 0;
            for (double x : values) sum += FToS(x).size();
            g_sink = sum;
        });
        // Into one reused buffer: the digits alone, without a string's heap block.
        const double appendFToS = Best(7, [&] {
            std::u16string out;
            out.reserve(64 * 1024);
            std::size_t sum = 0;
            for (double x : values) {
                if (out.size() > 60 * 1024) {
                    sum += out.size();
                    out.clear();
                }
                ramus::AppendFToS(out, x);
            }
            g_sink = sum + out.size();
        });
        const double fromChars = Best(7, [&] {
            std::size_t sum = 0;
            for (const std::string& t : narrow) {
                double v = 0;
                std::from_chars(t.data(), t.data() + t.size(), v);
                sum += static_cast<std::size_t>(v != 0);
            }
            g_sink = sum;
        });
        const double sToF = Best(7, [&] {
            std::size_t sum = 0;
            for (const std::u16string& t : wide) sum += static_cast<std::size_t>(SToF(t) != 0);
            g_sink = sum;
        });
        std::printf(
            "%-12s to_chars %6.1f ns, FToS %6.1f ns (%.2f), ramus::AppendFToS %6.1f ns (%.2f); "
            "from_chars %6.1f ns, SToF %6.1f ns (%.2f)\n",
            names[kind], toChars / n * 1e9, fToS / n * 1e9, fToS / toChars, appendFToS / n * 1e9, appendFToS / toChars,
            fromChars / n * 1e9, sToF / n * 1e9, sToF / fromChars);
    }
}

// A drawing of `lines` entity lines: mostly lines, with circles, arcs,
// texts, points and attribute changes in between.
std::string HostFile(int lines)
{
    std::string s = "\xEF\xBB\xBF";
    s += "hzs 841 594\r\nlg1 2\r\nlyn\"壁 芯\r\nlc3\r\nlt1\r\nlw1\r\nhp1 100 200\r\nhp2 300 200\r\n";
    std::mt19937 rng(7);
    const auto c = [&rng] { return std::to_string(rng() % 16000000 / 1000.0); };
    for (int i = 0; i < lines; ++i) {
        if (i % 97 == 0) s += "lc" + std::to_string(1 + rng() % 9) + "\r\n";
        switch (i % 25) {
            case 0:
                s += "ci " + c() + " " + c() + " " + c() + "\r\n";
                break;
            case 1:
                s += "ci " + c() + " " + c() + " " + c() + " 0.5 2.25 1 0\r\n";
                break;
            case 2:
                s += "ch " + c() + " " + c() + " 1 0 \"居間 " + std::to_string(rng() % 20) + "畳\r\n";
                break;
            case 3:
                s += "pt " + c() + " " + c() + "\r\n";
                break;
            default:
                s += c() + " " + c() + " " + c() + " " + c() + "\r\n";
                break;
        }
    }
    return s;
}

void Reading(const std::filesystem::path& folder)
{
    const std::string bytes = HostFile(1'000'000);
    const std::filesystem::path file = folder / "JWC_TEMP_BENCH.TXT";
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    const std::u16string path = file.u16string();

    const double split = Best(5, [&] {
        const ramus::DecodedText d = ramus::DecodeText(bytes);
        std::size_t n = 0;
        ramus::ForEachLine(d.text, [&n](std::u16string_view) { ++n; });
        g_sink = n;
    });
    std::int32_t entities = 0;
    const double read = Best(5, [&] {
        TJGdata jg;
        jg.OpenTempFile(path);
        entities = jg.EntN;
    });
    std::filesystem::remove(file);
    std::printf(
        "reading %.1f MB (%d entities): OpenTempFile %.0f ms, decode+split %.0f ms, "
        "decode+split/reading %.3f\n",
        static_cast<double>(bytes.size()) / 1e6, entities, read * 1e3, split * 1e3, split / read);
}

using test_support::DecodeCp932;
using test_support::EncodeCp932;

// The same Japanese text on every platform; the first decoding fills the
// table (nothing before it in this program uses the code page).
void Cp932Decoding()
{
    const auto t0 = Clock::now();
    g_sink = DecodeCp932("\x93\xFA").size();
    const double fill = std::chrono::duration<double>(Clock::now() - t0).count();

    const std::u16string text = bench_text::JapaneseHostText(500'000);
    const std::string bytes = EncodeCp932(text);
    if (DecodeCp932(bytes) != text || bench_per_run::Decode(bytes) != text) {
        std::printf("CP932: the decoders disagree on the text\n");
        return;
    }
    const double table = Best(7, [&] { g_sink = DecodeCp932(bytes).size(); });
    const double perRun = Best(7, [&] { g_sink = bench_per_run::Decode(bytes).size(); });
    const double mb = static_cast<double>(bytes.size()) / 1e6;
    std::printf(
        "decoding %.1f MB of Japanese CP932: table %.1f ms (%.0f MB/s), converter per run %.1f ms (%.0f MB/s), "
        "per run/table %.2f; filling the table %.2f ms\n",
        mb, table * 1e3, mb / table, perRun * 1e3, mb / perRun, perRun / table, fill * 1e3);
}

}  // namespace

int main(int argc, char** argv)
{
    Cp932Decoding();
    NumberTexts();
    Reading(argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::temp_directory_path());
    return 0;
}
