// The storage of large counted lists is advised for large pages where they
// are going to be filled, and only there: the advice shows as the "hg" flag
// of the memory area in /proc/self/smaps.
#include "jww/JwwGaibu.h"
#include "jww/internal/CountedList.h"

#include <gtest/gtest.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Whether the memory area that holds `address` carries the huge-page advice;
// false also when no area holds it.
bool AdvisedForHugePages(const void* address)
{
    const auto a = reinterpret_cast<std::uintptr_t>(address);
    std::ifstream smaps("/proc/self/smaps");
    bool inside = false;
    for (std::string line; std::getline(smaps, line);) {
        unsigned long long lo = 0, hi = 0;
        if (std::sscanf(line.c_str(), "%llx-%llx ", &lo, &hi) == 2 && line.find(':') > line.find(' ')) {
            inside = a >= lo && a < hi;
            continue;
        }
        if (inside && line.rfind("VmFlags:", 0) == 0) {
            std::istringstream flags(line.substr(8));
            for (std::string f; flags >> f;) {
                if (f == "hg") return true;
            }
            return false;
        }
    }
    return false;
}

class ListMemory : public ::testing::Test {
protected:
    void SetUp() override
    {
#if !defined(__linux__)
        GTEST_SKIP() << "the advice is given on Linux only";
#else
        if (!std::filesystem::exists("/sys/kernel/mm/transparent_hugepage")) {
            GTEST_SKIP() << "this kernel has no transparent huge pages";
        }
#if defined(__GLIBC__)
        // Every large block in fresh memory of its own: by default the C
        // library raises its threshold after a large block is freed and
        // serves the next one from reused memory that earlier advice marked.
        mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
#endif
    }
};

TEST_F(ListMemory, ReservedRoomIsAdvisedWhereItIsLikelyToBeFilled)
{
    constexpr std::size_t kRoom = 400'000;  // about 19 MB of lines
    struct Case {
        const char* name;
        std::size_t likely;
        bool firstQuarterAdvised;
        bool lastQuarterAdvised;
    };
    const Case cases[] = {
        {"filled whole", kRoom, true, true},
        {"filled half", kRoom / 2, true, false},
        {"filled hardly at all", 1000, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<TJwwEntLine> list;
        ReserveCounted(list, kRoom, c.likely);
        ASSERT_GE(list.capacity(), kRoom);
        EXPECT_TRUE(list.empty());  // the block rule's size is not touched
        EXPECT_EQ(AdvisedForHugePages(list.data() + kRoom / 4), c.firstQuarterAdvised);
        EXPECT_EQ(AdvisedForHugePages(list.data() + kRoom * 7 / 8), c.lastQuarterAdvised);
    }
}

TEST_F(ListMemory, SmallListsAreLeftAlone)
{
    std::vector<TJwwEntLine> list;
    ReserveCounted(list, 10'000, 10'000);  // under 0.5 MB
    EXPECT_FALSE(AdvisedForHugePages(list.data() + 5'000));
}

TEST_F(ListMemory, AListThatGrowsWithoutReservedRoomIsAdvisedOnceLarge)
{
    std::vector<TJwwEntLine> list;
    std::int32_t count = 0;
    for (int i = 0; i < 300'000; ++i) AppendCounted(count, list).x1 = i;
    EXPECT_EQ(list.size(), 300'000u);
    EXPECT_TRUE(AdvisedForHugePages(list.data() + 150'000));
    EXPECT_EQ(list[299'999].x1, 299'999.0);
}

}  // namespace
