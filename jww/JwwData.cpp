// TJGdata: data model, lifecycle, command buffer and the small shared routines.
#include "jww/JwwGaibu.h"

#include "internal/CountedList.h"
#include "internal/TJGdataInternals.h"
#include "jww/EntityKinds.h"
#include "jww/HostPalette.h"
#include "util/MyFunc.h"

#include <utility>

namespace {

// Swapping with an empty temporary gives the memory back; clear() would keep the capacity.
template <class T>
void Release(std::vector<T>& v)
{
    std::vector<T>().swap(v);
}

}  // namespace

TJGdata::TJGdata()
{
    DataInit();
}

TJGdata::~TJGdata()
{
    DataFree();
}

void TJGdata::DataInit()
{
    MojiCode = false;
    Jikukaku = 0.0;
    ZumenFile.clear();

    LGrpScale.fill(1.0);
    ZumenXsize = 1189.0;
    ZumenYsize = 841.0;
    // Only kinds 1 to 10 have a table entry set here; kind 0 takes its sizes from the CurMjs and
    // w_Mjs fields instead.
    for (std::size_t k = 1; k <= 10; ++k) {
        Mojisyu[k] = TJwwMojisyu{3.0, 3.0, 0.0, 2};
    }

    Zusun = false;
    AreaX1 = AreaY1 = AreaX2 = AreaY2 = 0.0;
    CurLGrp = 0;
    CurLay = 0;
    CurCol = 1;
    CurLtp = 1;
    CurWid = 0;
    CurMjs = 1;
    CurMjsW = 2.0;
    CurMjsH = 2.0;
    CurMjsD = 0.0;
    CurMjsC = 1;
    CurFont.clear();

    LGrpStat.assign(16, 0);
    LGrpName.assign(16, std::u16string());
    // 256 is 16 layer groups times 16 layers.
    LayStat.assign(256, 0);
    LayName.assign(256, std::u16string());

    IPoints.assign(100, TJwwIndPoint{});
    IPointN = 0;
    WidF = false;

    // The reader's entity-bound state starts clear; the force flags and the
    // working values start where the command writers start.
    w_IPNo = 0;
    w_Attr = 0;
    w_CrvNo = 0;
    w_CrvFl = false;
    w_DimFl = false;
    // Sets every force flag, so the first command of each kind is written even when its value
    // equals the default. It leaves w_IPNo, w_Attr and the curve and dimension state alone, hence
    // the assignments above.
    S_Init();

    EntSunLine = TJwwEntLine{};
    EntSunLine.att.Col = 1;
    EntSunLine.att.Ltp = 1;
    EntSunLine.x2 = 1.0;

    EntN = 0;
    Release(EntNo);
    jww::ForEachEntityList(*this, [](auto, std::int32_t& count, auto& list) {
        count = 0;
        Release(list);
    });
    t_MemN = 0;
    Release(t_Mem);
    t_PLineN = 0;
    Release(t_PLine);
    aCol = 0;
    aSCol = 0;
    // RGB keeps what it held.
}

// Frees the lists but leaves EntN, t_MemN and the other counts as they were, so DataInit must run
// before the object is used again.
void TJGdata::DataFree()
{
    Release(LGrpStat);
    Release(LGrpName);
    Release(LayStat);
    Release(LayName);
    Release(IPoints);
    Release(EntNo);
    jww::ForEachEntityList(*this, [](auto, std::int32_t, auto& list) { Release(list); });
    Release(t_Mem);
    Release(t_PLine);
}

// Drops the pending commands but keeps the entity store. S_EntAll and S_EntAllp call it on Escape
// before their closing layer commands, which therefore go into the emptied buffer.
void TJGdata::StopJwwGaibu()
{
    t_MemN = 0;
    Release(t_Mem);
}

void TJGdata::SendMem(std::u16string s)
{
    AppendCounted(t_MemN, t_Mem) = std::move(s);
}

void TJGdata::CopyEntAttr(TJwwEntAttr& a1, const TJwwEntAttr& a2)
{
    a1 = a2;
}

void TJGdata::AddEntNo(std::int32_t kind, std::int32_t index)
{
    AppendCounted(EntN, EntNo) = TJwwEntNo{kind, index};
}

// Reads the tracked w_ values, not the Cur ones. Col is the line colour here; FillTextSettings
// replaces it for a text, so it has to run after this.
void TJGdata::GetCurAttr(TJwwEntAttr& attr) const
{
    attr.IPNo = w_IPNo;
    attr.LGrp = w_LGrp;
    attr.Lay = w_Lay;
    attr.Col = w_Col;
    attr.Ltp = w_Ltp;
    attr.Wid = w_Wid;
    attr.Attr = w_Attr;
}

std::int32_t TJGdata::ConvCol(std::int32_t col) const
{
    if (col <= 0) return CurCol;
    if (col <= 9) return col;
    // 10 and above move to the host's numbering (10 gives 101); the sum
    // wraps like the host's 32-bit arithmetic instead of overflowing.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(col) + 91u);
}

// Line types 10 to 18 move up by one and 19 onwards by 12: 18 gives 19, 19 gives 31. Zero or less
// means the host's current type.
std::int32_t TJGdata::ConvLtp(std::int32_t ltp) const
{
    if (ltp <= 0) return CurLtp;
    if (ltp <= 9) return ltp;
    if (ltp <= 18) return ltp + 1;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(ltp) + 12u);
}

std::int32_t TJGdata::ColToRGB(std::int32_t col)
{
    return jww::HostColourToRGB(col);
}

void TJGdataInternals::ResolveTextKind(const TJGdata& jg, std::int32_t& mjs, double& mw, double& mh, double& md,
                                       std::int32_t& col, std::int32_t mode)
{
    // Converted before the fallback below, so a colour taken from CurMjsC stays unconverted.
    if (mode == 1) col = jg.ConvCol(col);
    // Kind 0 passes with the caller's sizes. With CurMjs 3, an mjs of 11 becomes 3 and the sizes
    // stay unchanged.
    if (mjs < 0 || mjs > 10) {
        mjs = jg.CurMjs;  // used as it is, without a range test
        if (jg.CurMjs == 0) {
            mw = jg.CurMjsW;
            mh = jg.CurMjsH;
            md = jg.CurMjsD;
            col = jg.CurMjsC;
        }
    }
}

void TJGdataInternals::FillTextSettings(const TJGdata& jg, TJwwEntText& t)
{
    t.cc = jg.w_Mbs;
    t.cn = jg.w_Mjs;
    // The test guards the table index, since ResolveTextKind can let an unchecked CurMjs through
    // to w_Mjs.
    if (jg.w_Mjs >= 1 && jg.w_Mjs <= 10) {
        const TJwwMojisyu& k = jg.Mojisyu[static_cast<std::size_t>(jg.w_Mjs)];
        t.mw = k.MjsW;
        t.mh = k.MjsH;
        t.md = k.MjsD;
        t.att.Col = k.MjsC;  // a text takes its kind's colour, not the line colour
    } else {
        t.mw = jg.w_MjsW;
        t.mh = jg.w_MjsH;
        t.md = jg.w_MjsD;
        t.att.Col = jg.w_MjsC;
    }
    t.fo = jg.w_Font;
}
