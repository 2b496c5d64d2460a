// A host file of Japanese texts, the same on every platform: text records
// whose contents are kanji, kana, full-width and half-width forms between
// ASCII coordinates, as a drawing's annotations are.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace bench_text {

inline std::u16string JapaneseHostText(int lines)
{
    static const char16_t pool[] =
        u"居間畳南側窓際家具配置寝室台所浴室玄関収納廊下階段壁芯柱梁基礎鉄筋"
        u"あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめも"
        u"アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモ"
        u"ｱｲｳｴｵｶｷｸｹｺ０１２３４５６７８９（）「」・ー～、。檗髜纊ⅰ①";
    constexpr std::uint32_t poolSize = sizeof pool / sizeof pool[0] - 1;
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) & 0xFFFFFF;
    };
    std::u16string s;
    s.reserve(static_cast<std::size_t>(lines) * 40);
    char buf[64];
    for (int i = 0; i < lines; ++i) {
        const int n = std::snprintf(buf, sizeof buf, "ch %u.%02u %u.%02u 1 0 \"", next() % 16000, next() % 100,
                                    next() % 16000, next() % 100);
        s.append(buf, buf + n);
        const std::uint32_t length = 4 + next() % 16;
        for (std::uint32_t k = 0; k < length; ++k) s.push_back(pool[next() % poolSize]);
        if (i % 3 == 0) s += u" 12畳";
        s += u"\r\n";
    }
    return s;
}

}  // namespace bench_text
