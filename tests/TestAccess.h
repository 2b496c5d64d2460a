// White-box access to TJGdata's private members for the library's own tests.
#pragma once

#include "jww/JwwGaibu.h"

#include <string_view>

// Static forwarders that let a test run single steps of a TJGdata and inspect what they leave
// behind. They keep no state of their own: a test arranges fields or feeds a line, then compares
// the snapshot from W or the returned value. Access rests on TJGdata naming this struct as a
// friend, so a rename must be made in both places.
struct TJGdataTestAccess {
    static void ReadTempLine(TJGdata& jg, std::u16string_view line) { jg.ReadTempLine(line); }
    static void AddEntNo(TJGdata& jg, std::int32_t kind, std::int32_t index) { jg.AddEntNo(kind, index); }
    static TJwwEntAttr GetCurAttr(const TJGdata& jg)
    {
        TJwwEntAttr a;
        jg.GetCurAttr(a);
        return a;
    }
    static std::int32_t ConvCol(const TJGdata& jg, std::int32_t c) { return jg.ConvCol(c); }
    static std::int32_t ConvLtp(const TJGdata& jg, std::int32_t c) { return jg.ConvLtp(c); }
    static std::int32_t ColToRGB(std::int32_t c) { return TJGdata::ColToRGB(c); }

    // The working attribute state (private in the class).
    struct Working {
        bool FlgLGrp, FlgLay, FlgCol, FlgLtp, FlgWid, FlgMjs, FlgMbs, FlgFont, FlgPCol, FlgSCol;
        std::int32_t IPNo, LGrp, Lay, Col, Ltp, Wid, Mjs;
        double MjsW, MjsH, MjsD;
        std::int32_t MjsC, Mbs;
        std::u16string Font;
        std::int32_t Attr, CrvNo;
        bool CrvFl, DimFl;
        std::int32_t PtCol, SlCol;
    };
    static Working W(const TJGdata& j)
    {
        // Filled by position, so the order must match the fields of Working; swapping two
        // neighbours of one type, such as w_Col and w_Ltp, would still compile and report each
        // value under the other's name.
        return Working{j.w_FlgLGrp, j.w_FlgLay,  j.w_FlgCol,  j.w_FlgLtp,  j.w_FlgWid, j.w_FlgMjs,
                       j.w_FlgMbs,  j.w_FlgFont, j.w_FlgPCol, j.w_FlgSCol, j.w_IPNo,   j.w_LGrp,
                       j.w_Lay,     j.w_Col,     j.w_Ltp,     j.w_Wid,     j.w_Mjs,    j.w_MjsW,
                       j.w_MjsH,    j.w_MjsD,    j.w_MjsC,    j.w_Mbs,     j.w_Font,   j.w_Attr,
                       j.w_CrvNo,   j.w_CrvFl,   j.w_DimFl,   j.w_PtCol,   j.w_SlCol};
    }
    // Direct setters for arranging a state in a test.
    static void SetMjs(TJGdata& j, std::int32_t mjs) { j.w_Mjs = mjs; }
    // Writes the number alone; w_FlgCol keeps its value.
    static void SetCol(TJGdata& j, std::int32_t col) { j.w_Col = col; }
    static void SetAttr(TJGdata& j, std::int32_t attr) { j.w_Attr = attr; }
    static void SetIPNo(TJGdata& j, std::int32_t ipno) { j.w_IPNo = ipno; }
    // The tokens that the reader makes of one line; none when it ignores the line.
    static std::vector<std::u16string> Tokens(TJGdata& j, std::u16string_view line)
    {
        std::vector<std::u16string> tokens;
        if (!j.TokenizeTempLine(line)) return tokens;
        // Copies each token into its own string, so the result stays valid when j tokenizes
        // another line.
        for (std::int32_t k = 0; k < j.rd_TokN; ++k) tokens.emplace_back(j.Tok(k));
        return tokens;
    }
};
