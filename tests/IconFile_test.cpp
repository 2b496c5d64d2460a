// The Windows program's icon file as app/win32/make_icon.py packs it: every
// size Windows asks for, each in true colour with alpha at 8 bits per
// channel, the bitmaps of the small sizes and the PNG of the large one.
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

namespace {

// Assembles a little-endian number from the last byte down, so the byte at `at` ends up lowest:
// bytes 00 01 read with bytes = 2 give 256. It does no bounds check, so the test asserts the size
// before each group of reads.
std::uint32_t Little(const std::string& b, std::size_t at, int bytes)
{
    std::uint32_t v = 0;
    // The cast matters where char is signed: a byte such as 0x89 would otherwise sign-extend and
    // set the higher bits of v.
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    return v;
}

// PNG stores its numbers most significant byte first, unlike the icon directory and bitmap
// headers.
std::uint32_t Big32(const std::string& b, std::size_t at)
{
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

TEST(IconFileTest, EverySizeIsTrueColourWithAlphaAtEightBitsPerChannel)
{
    const std::filesystem::path icon =
        std::filesystem::path(RAMUS_TEST_DATA_DIR) / ".." / ".." / "app" / "win32" / "Ramus.ico";
    const std::optional<std::string> file = test_support::ReadFile(icon);
    ASSERT_TRUE(file.has_value()) << icon;
    const std::string& f = *file;
    ASSERT_GE(f.size(), 6u);
    ASSERT_EQ(Little(f, 0, 2), 0u);  // reserved
    ASSERT_EQ(Little(f, 2, 2), 1u);  // an icon
    const std::uint32_t count = Little(f, 4, 2);
    // The directory takes 6 bytes plus 16 per entry, so six entries need 102 bytes.
    ASSERT_GE(f.size(), 6 + 16 * std::size_t{count});

    std::set<std::uint32_t> sizes;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t entry = 6 + 16 * std::size_t{i};
        // One byte cannot hold 256, so the format writes that side as 0.
        const std::uint32_t side = Little(f, entry, 1) == 0 ? 256 : Little(f, entry, 1);
        SCOPED_TRACE(std::to_string(side) + " pixels");
        EXPECT_EQ(Little(f, entry + 6, 2), 32u);  // bits per pixel
        const std::uint32_t length = Little(f, entry + 8, 4);
        const std::uint32_t offset = Little(f, entry + 12, 4);
        // An image reaching past the end would be cut short by substr, or make it throw.
        ASSERT_LE(std::size_t{offset} + length, f.size());
        const std::string image = f.substr(offset, length);
        sizes.insert(side);
        if (image.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0) {
            // 26 bytes reach through the colour type at offset 25.
            ASSERT_GE(image.size(), 26u);
            ASSERT_EQ(image.compare(12, 4, "IHDR"), 0);
            EXPECT_EQ(Big32(image, 16), side);
            EXPECT_EQ(Big32(image, 20), side);
            EXPECT_EQ(static_cast<unsigned char>(image[24]), 8u) << "bits per channel";
            EXPECT_EQ(static_cast<unsigned char>(image[25]), 6u) << "colour type: RGB with alpha";
            EXPECT_EQ(side, 256u) << "small sizes are bitmaps";
        } else {
            ASSERT_GE(image.size(), 40u);
            EXPECT_EQ(Little(image, 0, 4), 40u);  // BITMAPINFOHEADER
            EXPECT_EQ(Little(image, 4, 4), side);
            EXPECT_EQ(Little(image, 8, 4), 2 * side);  // the colours and the mask
            EXPECT_EQ(Little(image, 14, 2), 32u);
            EXPECT_LT(side, 256u) << "the large size is a PNG";
        }
    }
    // A set hides duplicates but shows a missing or an additional size.
    EXPECT_EQ(sizes, (std::set<std::uint32_t>{16, 24, 32, 48, 64, 256}));
}

}  // namespace
