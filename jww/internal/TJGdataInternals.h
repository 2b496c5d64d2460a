// The library's own access to the private state of TJGdata, the one friend of
// the class. The reader, the store, the command writers and the library's
// tests reach the working attributes and the shared routines through it;
// tool writers never see it (the header is not installed).
#pragma once

#include "CountedList.h"
#include "jww/EntityKinds.h"
#include "jww/JwwGaibu.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ramus {
class TextFileBlocks;
}

struct TJGdataInternals {
    // The temp-file reader (jww/internal/TempFileReader.h).
    class TempFileReader;

    // Reads one line of the temp file into `jg` as OpenTempFile reads each
    // of its lines.
    static void ReadTempLine(TJGdata& jg, std::u16string_view line);

    // OpenTempFile with a given block size (tests use tiny blocks). A file
    // that fails midway, or whose records need more memory than there is,
    // leaves the object as a new one (RGB as it was) and gives false.
    static bool ReadTempFileInBlocks(TJGdata& jg, const std::u16string& fn, std::size_t blockBytes);
    static bool ReadOpenedFile(TJGdata& jg, ramus::TextFileBlocks& blocks);  // its reading
    // The temp file read whole, decoded whole and split into lines of UTF-16
    // (what OpenTempFile does for UTF-16 files): the reference that reading
    // in blocks is compared with, and measured against.
    static bool ReadTempFileWhole(TJGdata& jg, const std::u16string& fn);

    // A new entity of kind K, as every entity is stored: its entry in EntNo,
    // then the next element of its list, stamped with the working attributes
    // (GetCurAttr). The caller fills in the kind's own fields.
    template <std::int32_t K>
    static typename jww::TJwwEntityList<K>::Record& NewEntity(TJGdata& jg)
    {
        std::int32_t& count = jww::TJwwEntityList<K>::Count(jg);
        jg.AddEntNo(K, count);
        auto& e = AppendCounted(count, jww::TJwwEntityList<K>::List(jg));
        jg.GetCurAttr(e.att);
        return e;
    }

    // The text settings in force that a text takes when it is read or stored:
    // "cc" value, text kind and font; a text kind of the drawing (1..10)
    // brings its sizes and its colour, any other kind the free size and
    // colour in force.
    static void FillTextSettings(const TJGdata& jg, TJwwEntText& t);

    // The text-kind rule of S_Mjs and A_Mjs: the colour mapped in mode 1; an
    // unknown kind gives way to the host's current one, and with the host's
    // free kind also to its free size and colour.
    static void ResolveTextKind(const TJGdata& jg, std::int32_t& mjs, double& mw, double& mh, double& md,
                                std::int32_t& col, std::int32_t mode);

    // The shared routines of the class.
    static void AddEntNo(TJGdata& jg, std::int32_t kind, std::int32_t index) { jg.AddEntNo(kind, index); }
    static TJwwEntAttr GetCurAttr(const TJGdata& jg)
    {
        TJwwEntAttr a;
        jg.GetCurAttr(a);
        return a;
    }
    static std::int32_t ConvCol(const TJGdata& jg, std::int32_t col) { return jg.ConvCol(col); }
    static std::int32_t ConvLtp(const TJGdata& jg, std::int32_t ltp) { return jg.ConvLtp(ltp); }
    static std::int32_t ColToRGB(std::int32_t col) { return TJGdata::ColToRGB(col); }

    // A copy of the working attribute state.
    struct WorkingState {
        bool FlgLGrp, FlgLay, FlgCol, FlgLtp, FlgWid, FlgMjs, FlgMbs, FlgFont, FlgPCol, FlgSCol;
        std::int32_t IPNo, LGrp, Lay, Col, Ltp, Wid, Mjs;
        double MjsW, MjsH, MjsD;
        std::int32_t MjsC, Mbs;
        std::u16string Font;
        std::int32_t Attr, CrvNo;
        bool CrvFl, DimFl;
        std::int32_t PtCol, SlCol;
    };
    static WorkingState Working(const TJGdata& j)
    {
        return WorkingState{j.w_FlgLGrp, j.w_FlgLay,  j.w_FlgCol,  j.w_FlgLtp,  j.w_FlgWid, j.w_FlgMjs,
                            j.w_FlgMbs,  j.w_FlgFont, j.w_FlgPCol, j.w_FlgSCol, j.w_IPNo,   j.w_LGrp,
                            j.w_Lay,     j.w_Col,     j.w_Ltp,     j.w_Wid,     j.w_Mjs,    j.w_MjsW,
                            j.w_MjsH,    j.w_MjsD,    j.w_MjsC,    j.w_Mbs,     j.w_Font,   j.w_Attr,
                            j.w_CrvNo,   j.w_CrvFl,   j.w_DimFl,   j.w_PtCol,   j.w_SlCol};
    }

    // Working values that no command sets on its own, for arranging a state
    // in a test.
    static void SetMjs(TJGdata& j, std::int32_t mjs) { j.w_Mjs = mjs; }
    static void SetCol(TJGdata& j, std::int32_t col) { j.w_Col = col; }
    static void SetAttr(TJGdata& j, std::int32_t attr) { j.w_Attr = attr; }
    static void SetIPNo(TJGdata& j, std::int32_t ipno) { j.w_IPNo = ipno; }
};
