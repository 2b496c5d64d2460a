// JwwGaibu: the exchange object between an external tool and the host CAD
// program.
//
// TJGdata reads the host's temp file "JWC_TEMP.TXT" (drawing settings, layer
// names and states, the host's current attributes, indicated points and every
// entity record) into an in-memory store, offers a command writer for every
// kind of host command, lets a caller add entities to the store, and writes
// the buffered commands back over the temp file.
//
// Calling order for one exchange: construct; OpenTempFile; S_Init; any number
// of command operations (each appends lines to t_Mem); SaveTempFile; destroy.
//
// jww/EntityKinds.h gives the entity kinds as one table: their
// numbers by name, short names, record keywords, and generic access to each
// kind's list, for code that handles every kind.
//
// No writer writes a non-finite number: a command holding one writes nothing,
// as a degenerate one does.
//
// docs/HostFile.md lists every record of the temp file and where it lands;
// docs/Commands.md every command with the lines it writes. Both are printed
// from the tables in jww/HostRecords.def and jww/EntityKinds.def.
//
// The class is split over several sources by concern:
//   JwwData.cpp       data model, lifecycle, command buffer, shared routines
//   JwwSave.cpp       the output file (SaveTempFile)
//   JwwRead*.cpp      the temp-file reader (a private reader object per read)
//   JwwAttrCmd.cpp    attribute commands
//   JwwLineCmd.cpp    line and polyline commands
//   JwwEntCmd.cpp     point, mark, circle, arc, text, dimension, solid commands
//   JwwStore.cpp      the entity store (A_ methods)
//   JwwReEmit.cpp     re-emission of the stored entities
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// ---------------------------------------------------------------------------
// Records
// ---------------------------------------------------------------------------

// The attribute record of every entity.
struct TJwwEntAttr {
    std::int32_t IPNo = 0;  // indicated-point number attached, 0 for none
    std::int32_t LGrp = 0;  // layer group 0..15
    std::int32_t Lay = 0;   // layer 0..15
    std::int32_t Col = 0;   // colour number
    std::int32_t Ltp = 0;   // line-type number
    std::int32_t Wid = 0;   // line width
    std::int32_t Attr = 0;  // attribute bits 1, 2, 4, 8, 16
};

struct TJwwIndPoint {
    bool flg = false;  // the host supplied this point
    double x = 0.0;
    double y = 0.0;
    std::int32_t sta = 0;  // kind of indication as read, 0..4
};

struct TJwwEntNo {
    std::int32_t yn = 0;  // entity kind 1..JwwKind::Count
    std::int32_t no = 0;  // 0-based index in that kind's list
};

struct TJwwEntLine {
    TJwwEntAttr att;
    std::int32_t CrvNo = 0;  // curve the line belongs to, 0 for none
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
};

struct TJwwEntCircle {
    TJwwEntAttr att;
    double cx = 0.0, cy = 0.0, cr = 0.0;
};

struct TJwwEntArc {
    TJwwEntAttr att;
    double cx = 0.0, cy = 0.0, cr = 0.0;
    double sa = 0.0, ea = 0.0;  // start and end angle values
    double he = 0.0;            // flatness ratio
    double ka = 0.0;            // tilt angle
};

struct TJwwEntText {
    TJwwEntAttr att;                      // att.Col is the text colour
    std::int32_t no = 0;                  // text prefix number 0..9
    std::int32_t cc = 0;                  // the "cc" setting in force
    std::int32_t cn = 0;                  // text kind in force
    double mw = 0.0, mh = 0.0, md = 0.0;  // character width, height, spacing
    double x1 = 0.0, y1 = 0.0;            // base point
    double x2 = 0.0, y2 = 0.0;            // the text's vector
    std::u16string fo;                    // font name (at most jww::kFontNameUnits units)
    std::u16string st;                    // the text itself
};

struct TJwwEntPnt {
    TJwwEntAttr att;  // att.Col is the point colour
    double px = 0.0, py = 0.0;
};

struct TJwwEntMark {
    TJwwEntAttr att;  // att.Col is the point colour
    double px = 0.0, py = 0.0;
    double bai = 0.0;      // scale factor
    double ang = 0.0;      // angle
    std::int32_t cod = 0;  // mark code
};

struct TJwwEntDim {
    TJwwEntAttr att;
    TJwwEntLine lin;  // the dimension line (CrvNo 0)
    TJwwEntText txt;  // the dimension text (no 2)
};

struct TJwwEntBlk {
    TJwwEntAttr att;
    double px = 0.0, py = 0.0;
    std::u16string nam;  // block name
};

struct TJwwEntSld2 {
    TJwwEntAttr att;
    std::int32_t Color = 0;  // solid colour as RGB value
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
};

struct TJwwEntSld3 {
    TJwwEntAttr att;
    std::int32_t Color = 0;
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0, x3 = 0.0, y3 = 0.0;
};

struct TJwwEntSld4 {
    TJwwEntAttr att;
    std::int32_t Color = 0;
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0, x3 = 0.0, y3 = 0.0, x4 = 0.0, y4 = 0.0;
};

struct TJwwEntSldC {
    TJwwEntAttr att;
    std::int32_t Color = 0;
    double cx = 0.0, cy = 0.0, cr = 0.0, he = 0.0, ka = 0.0;
    double sa = 0.0, da = 0.0;  // the two angle values
    std::int32_t fl = 0;        // code
};

struct TJwwEntSldD {
    TJwwEntAttr att;
    std::int32_t Color = 0;
    double cx = 0.0, cy = 0.0, cr = 0.0, he = 0.0, ka = 0.0;
    double sa = 0.0, da = 0.0;
    double ri = 0.0;  // inner radius
};

struct TJwwPLine {
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
};

// One text kind of the drawing (entries 1..10 of TJGdata::Mojisyu).
struct TJwwMojisyu {
    double MjsW = 0.0;      // character width
    double MjsH = 0.0;      // character height
    double MjsD = 0.0;      // character spacing
    std::int32_t MjsC = 0;  // colour number
};

// The library's own access to the private state (a private header of the
// library, not installed).
struct TJGdataInternals;

// ---------------------------------------------------------------------------
// The exchange object
// ---------------------------------------------------------------------------

class TJGdata {
public:
    // An empty exchange object: every field zero or empty, then DataInit.
    TJGdata();
    // DataFree. Virtual: a tool's own object derived from TJGdata is
    // destroyed whole also when deleted through a TJGdata pointer.
    virtual ~TJGdata();
    TJGdata(const TJGdata&) = delete;
    TJGdata& operator=(const TJGdata&) = delete;

    // --- data model, lifecycle, command buffer (JwwData.cpp, JwwSave.cpp) ---
    // Every field except RGB back to its default: the store, the command
    // buffer and the polyline buffer empty, the host's values as before any
    // read.
    void DataInit();
    // Releases the storage of every list and table (the store, IPoints, the
    // layer tables, both buffers). The counts are left as they are: call
    // DataInit before using the object again.
    void DataFree();
    // Discards the whole command buffer: SaveTempFile then writes "hq".
    void StopJwwGaibu();
    // Appends one line, as it stands, to the command buffer. The command
    // writers all append through it; a line break inside `s` would split it.
    void SendMem(std::u16string s);
    // Writes the command buffer into `fn` ("hq" when empty), CR LF after each
    // line, UTF-8 with BOM when MojiCode, else the ANSI code page (the answer
    // to each request's encoding, jww/AnswerEncoding.h). True when
    // the file was written. On failure the file named `fn` is removed where
    // its folder allows; where it does not, it stays as it was (the host's
    // request) or, when writing it in place failed midway, empty.
    bool SaveTempFile(const std::u16string& fn);
    // a1 := a2, all seven fields.
    static void CopyEntAttr(TJwwEntAttr& a1, const TJwwEntAttr& a2);

    // --- the temp-file reader (JwwRead*.cpp) ---
    // Reads the host's temp file `fn` (UTF-8 or UTF-16 with a byte-order
    // mark, else the ANSI code page; MojiCode tells which was UTF-8) into
    // the object: settings, layer names and states, the host's current
    // attributes (Cur...), indicated points (IPoints) and every entity
    // record into the store. Lines that are no record are ignored. True
    // when the file was read; a missing file leaves the defaults, and
    // JwwRead::LastOpenTempFileFailure (jww/TempFileFailure.h) tells why a
    // file was not read. Every record is described in docs/HostFile.md.
    bool OpenTempFile(const std::u16string& fn);

    // --- attribute commands (JwwAttrCmd.cpp) ---
    // The commands below append lines to the command buffer; each line, its
    // values and when it is written are listed in docs/Commands.md. The
    // tracked attribute commands write only when the value differs from the
    // one they wrote last; `mode` 1 means a colour or line-type number of
    // the alternative numbering, mapped to the host's first; any other mode
    // is the host's number. No command writes a non-finite number.

    // Starts the writer's change tracking: the first call of every tracked
    // attribute command after it writes, whatever its value. Writes nothing.
    // Call it once after OpenTempFile.
    void S_Init();
    // "h#" + s, every call; a line break in s becomes a blank.
    void S_Comment(const std::u16string& s);
    // "hn" and the drawing area as read (AreaX1 .. AreaY2), every call;
    // nothing when one of them is not finite.
    void S_Area();
    // "lg" + the layer group in upper-case hexadecimal (10 gives lgA). The
    // host has 0..15; another number is written as its 32-bit pattern.
    // Nothing when unchanged. A new layer group makes the next S_Lay write.
    void S_LGrp(std::int32_t lgrp);
    // "ly" + the layer in upper-case hexadecimal, as S_LGrp; nothing when
    // unchanged.
    void S_Lay(std::int32_t lay);
    // "lc" + the line colour number; nothing when unchanged.
    void S_Col(std::int32_t col, std::int32_t mode);
    // "lt" + the line type number; nothing when unchanged.
    void S_Ltp(std::int32_t ltp, std::int32_t mode);
    // "lw" + the width (-1: the host's current one; outside 0..30000: 0).
    // Nothing when unchanged, and never when the host file had no width
    // line (WidF false).
    void S_Wid(std::int32_t wid);
    // The text kind: "cn" + mjs for kinds 1..10, or "cn0 mw mh md col" for
    // the free size (mm; col a colour number). A kind outside 0..10 is the
    // host's current one (CurMjs, with its free size when that is 0).
    // Nothing when unchanged or when a free size is not finite.
    void S_Mjs(std::int32_t mjs, double mw, double mh, double md, std::int32_t col, std::int32_t mode);
    // "cc" + the text setting 0..8 (another number: 0); nothing when
    // unchanged.
    void S_Mbs(std::int32_t mbs);
    // The font line: cn, a double quote, $ and the name ("" or "<>": the
    // host's current font CurFont), kept to jww::BoundedFontName (FontName.h);
    // nothing when unchanged.
    void S_Font(const std::u16string& fnt);
    // "pn" + the point colour number; nothing when unchanged.
    void S_PCol(std::int32_t col, std::int32_t mode);
    // "lc10 " + an explicit solid colour, packed r + 256 g + 65536 b
    // (outside 0..FFFFFF: 0). Counts as line colour 10: nothing only when
    // colour 10 with this value was written last.
    void S_SCol(std::int32_t col);
    // "lc10 " + r + 256 g + 65536 b (each outside 0..255: 0); nothing when
    // the solid colour written last is the same. The line colour is left
    // alone.
    void S_SColRGB(std::int32_t r, std::int32_t g, std::int32_t b);
    // The flags of the next entity: "z1" .. "z5", one line per bit 1, 2, 4,
    // 8, 16 set ("z4" only without "z5"); every call. The overloads take
    // five flags, as bool or as integers (non-zero is set).
    void S_Attr(std::int32_t att);
    void S_Attr(bool at1, bool at2, bool at3, bool at4, bool at5);
    void S_Attr(std::int32_t at1, std::int32_t at2, std::int32_t at3, std::int32_t at4, std::int32_t at5);

    // --- line and polyline commands (JwwLineCmd.cpp) ---
    // Coordinates are in the drawing's units, y pointing up.

    // The segment line "x1 y1 x2 y2" (no keyword); nothing when the ends lie
    // within 1e-10 of each other in x and y, or a value is not finite.
    void S_Line(double x1, double y1, double x2, double y2);
    // "pl": the segments up to S_PLineEnd form one curve. Unchecked.
    void S_PLineStart();
    // "#": ends the curve (or a dimension). Unchecked.
    void S_PLineEnd();
    // Buffers one segment for S_PLine; writes nothing, tests nothing.
    void S_PLineSet(double px1, double py1, double px2, double py2);
    // The buffered segments: one alone as S_Line; several as "pl", one
    // S_Line each (zero-length ones write nothing), "#". Nothing for an
    // empty buffer. The buffer stays until S_PLineReset.
    void S_PLine();
    // Empties the segment buffer of S_PLine; writes nothing.
    void S_PLineReset();

    // --- entity commands (JwwEntCmd.cpp) ---
    // Geometry only: the entity takes the attributes written last.
    // Coordinates and radii in the drawing's units, y up; angles in radians;
    // h is the flatness ratio, ka the tilt. Each writes nothing when a value
    // is not finite.

    // "pt x y".
    void S_Ten(double x, double y);
    // "pt x y bai ang cod": a mark of scale bai (|bai| <= 1e-10: 1) and
    // code cod (outside -7..11: -3).
    void S_Mark(double x, double y, double bai, double ang, std::int32_t cod);
    // "ci x y r"; nothing when r <= 1e-10.
    void S_Circle(double x, double y, double r);
    // "ci x y r sa ea h ka"; nothing when r <= 1e-10 or |h| <= 1e-10.
    void S_Arc(double x, double y, double r, double sa, double ea, double h, double ka);
    // A text: the keyword of prefix number no (ch cv cs cr co cp ct ck cz c2
    // for 0..9; another number: ch), x1 y1 (base point), x2 y2 (vector: the
    // base line's direction, its length written as given), then a double
    // quote and m to the end of the line. Nothing when the vector is within
    // 1e-10 of zero or m holds only blanks.
    void S_Text(std::int32_t no, double x1, double y1, double x2, double y2, const std::u16string& m);
    // A dimension: "msg", the segment line of its line, "cs" with its text
    // (base point tx1 ty1, vector tx2 ty2; a blank m: the line's length).
    // Nothing when the line has zero length or the vector is zero.
    void S_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1, double tx2, double ty2,
               const std::u16string& m);
    // "sl" and two corners; nothing when they coincide.
    void S_Solid2(double x1, double y1, double x2, double y2);
    // "sl" and three corners; nothing when two coincide.
    void S_Solid3(double x1, double y1, double x2, double y2, double x3, double y3);
    // "sl" and four corners; a collapsed side writes the three-point solid
    // of the others, a collapsed diagonal (P1 = P3 or P2 = P4) nothing.
    void S_Solid4(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4);
    // "sc x y r h ka sa da cod": a circular solid from sa sweeping da; cod
    // one of 0, 5, 100, -1, else nothing; nothing when r <= 1e-10 or
    // |h| <= 1e-10.
    void S_SolidC(double x, double y, double r, double h, double ka, double sa, double da, std::int32_t cod);
    // "se ...", as S_SolidC with cod 0 or 100 only.
    void S_SolidD(double x, double y, double r, double h, double ka, double sa, double da, std::int32_t cod);
    // "so x y r h ka sa da ri": a ring of inner radius ri; nothing unless
    // 1e-10 < ri < r - 1e-10 and |h| > 1e-10.
    void S_SolidO(double x, double y, double r, double h, double ka, double sa, double da, double ri);
    // "sg ...", as S_SolidO.
    void S_SolidG(double x, double y, double r, double h, double ka, double sa, double da, double ri);

    // --- entity store: attribute setters (JwwStore.cpp) ---
    // Each sets the attribute that the entities added next take, with the
    // value rules of the matching S_ command (A_Wid also when the host file
    // had no width line), and writes nothing. The
    // attribute commands compare with the same values, so a setter can keep
    // a later command from writing.
    void A_LGrp(std::int32_t lgrp);
    void A_Lay(std::int32_t lay);
    void A_Col(std::int32_t col, std::int32_t mode);
    void A_Ltp(std::int32_t ltp, std::int32_t mode);
    void A_Wid(std::int32_t wid);
    void A_Mjs(std::int32_t mjs, double mw, double mh, double md, std::int32_t col, std::int32_t mode);
    void A_Mbs(std::int32_t mbs);
    void A_Font(const std::u16string& fnt);
    void A_PCol(std::int32_t col, std::int32_t mode);
    void A_SCol(std::int32_t col);
    void A_SColRGB(std::int32_t r, std::int32_t g, std::int32_t b);
    void A_Attr(std::int32_t att);

    // --- entity store: adders, plain and with an attribute record (JwwStore.cpp) ---
    // Each adds one entity to its kind's list and to EntNo, with the
    // attributes set last, or nothing when the matching S_ command would
    // write nothing. One exception: A_Arc adds an arc whose |h| <= 1e-10
    // with flatness 1, where S_Arc writes nothing. Non-finite values are
    // stored; S_EntAll drops them. The overload with `at` then gives the
    // new entity `at` whole (A_Solid4: only a four-point solid).
    void A_Line(double ax1, double ay1, double ax2, double ay2);
    void A_Line(TJwwEntAttr at, double ax1, double ay1, double ax2, double ay2);
    void A_Ten(double ax, double ay);
    void A_Ten(TJwwEntAttr at, double ax, double ay);
    void A_Mark(double ax, double ay, double abai, double aang, std::int32_t acod);
    void A_Mark(TJwwEntAttr at, double ax, double ay, double abai, double aang, std::int32_t acod);
    void A_Circle(double ax, double ay, double ar);
    void A_Circle(TJwwEntAttr at, double ax, double ay, double ar);
    void A_Arc(double ax, double ay, double ar, double asa, double aea, double ah, double aka);
    void A_Arc(TJwwEntAttr at, double ax, double ay, double ar, double asa, double aea, double ah, double aka);
    void A_Text(std::int32_t ano, double ax1, double ay1, double ax2, double ay2, const std::u16string& am);
    void A_Text(TJwwEntAttr at, std::int32_t ano, double ax1, double ay1, double ax2, double ay2,
                const std::u16string& am);
    void A_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1, double tx2, double ty2,
               const std::u16string& m);
    void A_Dim(TJwwEntAttr at, double lx1, double ly1, double lx2, double ly2, double tx1, double ty1, double tx2,
               double ty2, const std::u16string& m);
    void A_Solid2(double ax1, double ay1, double ax2, double ay2);
    void A_Solid2(TJwwEntAttr at, double ax1, double ay1, double ax2, double ay2);
    void A_Solid3(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3);
    void A_Solid3(TJwwEntAttr at, double ax1, double ay1, double ax2, double ay2, double ax3, double ay3);
    void A_Solid4(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3, double ax4, double ay4);
    void A_Solid4(TJwwEntAttr at, double ax1, double ay1, double ax2, double ay2, double ax3, double ay3, double ax4,
                  double ay4);
    void A_SolidC(double ax, double ay, double ar, double ah, double aka, double asa, double ada, std::int32_t acod);
    void A_SolidC(TJwwEntAttr at, double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                  std::int32_t acod);
    void A_SolidD(double ax, double ay, double ar, double ah, double aka, double asa, double ada, std::int32_t acod);
    void A_SolidD(TJwwEntAttr at, double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                  std::int32_t acod);
    void A_SolidO(double ax, double ay, double ar, double ah, double aka, double asa, double ada, double ari);
    void A_SolidO(TJwwEntAttr at, double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                  double ari);
    void A_SolidG(double ax, double ay, double ar, double ah, double aka, double asa, double ada, double ari);
    void A_SolidG(TJwwEntAttr at, double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                  double ari);

    // --- re-emission of the stored entities (JwwReEmit.cpp) ---
    // Writes "bz" (when the host file had it), then every stored entity in
    // EntNo order after the attribute commands it needs (blocks are not
    // written), then S_LGrp(CurLGrp) and S_Lay(CurLay). Overrides for every
    // entity: a1 layer group, a2 layer (used when within 0..15), a3 colour,
    // a4 line type, a5 width, a6 text colour (as free text kind 0), a7 cc,
    // a8 the solid colour when a3 is 10; -1 keeps each entity's own. After
    // it the layer group and layer are the host's current ones; the other
    // attributes keep the last entity's. The Escape key held down discards
    // the whole command buffer. S_EntAllp writes the lines of each curve
    // (CrvNo > 0) as one "pl" ... "#" chain after the other entities.
    void S_EntAll(std::int32_t a1, std::int32_t a2, std::int32_t a3, std::int32_t a4, std::int32_t a5, std::int32_t a6,
                  std::int32_t a7, std::int32_t a8);
    void S_EntAllp(std::int32_t a1, std::int32_t a2, std::int32_t a3, std::int32_t a4, std::int32_t a5, std::int32_t a6,
                   std::int32_t a7, std::int32_t a8);

private:
    friend struct TJGdataInternals;

    // --- shared routines (JwwData.cpp) ---
    void AddEntNo(std::int32_t kind, std::int32_t index);
    void GetCurAttr(TJwwEntAttr& attr) const;
    std::int32_t ConvCol(std::int32_t col) const;
    std::int32_t ConvLtp(std::int32_t ltp) const;
    static std::int32_t ColToRGB(std::int32_t col);

    // The working attribute state: the force flags and the values that the
    // attribute commands wrote last, which are also the attributes that new
    // entities take (set by the reader and the store's setters), and the
    // reader's entity-bound state (point number, flags, curve, dimension).
    bool w_FlgLGrp = false;
    bool w_FlgLay = false;
    bool w_FlgCol = false;
    bool w_FlgLtp = false;
    bool w_FlgWid = false;
    bool w_FlgMjs = false;
    bool w_FlgMbs = false;
    bool w_FlgFont = false;
    bool w_FlgPCol = false;
    bool w_FlgSCol = false;
    std::int32_t w_IPNo = 0;
    std::int32_t w_LGrp = 0;
    std::int32_t w_Lay = 0;
    std::int32_t w_Col = 0;
    std::int32_t w_Ltp = 0;
    std::int32_t w_Wid = 0;
    std::int32_t w_Mjs = 0;
    double w_MjsW = 0.0;
    double w_MjsH = 0.0;
    double w_MjsD = 0.0;
    std::int32_t w_MjsC = 0;
    std::int32_t w_Mbs = 0;
    std::u16string w_Font;
    std::int32_t w_Attr = 0;
    std::int32_t w_CrvNo = 0;
    bool w_CrvFl = false;
    bool w_DimFl = false;
    std::int32_t w_PtCol = 0;
    std::int32_t w_SlCol = 0;

public:
    // Host data, stores and buffers.
    bool MojiCode = false;                  // the host file was read as UTF-8
    double Jikukaku = 0.0;                  // axis angle
    std::u16string ZumenFile;               // drawing file name
    std::array<double, 16> LGrpScale{};     // scale of each layer group
    double ZumenXsize = 0.0;                // paper width
    double ZumenYsize = 0.0;                // paper height
    std::array<TJwwMojisyu, 11> Mojisyu{};  // text kinds, entries 1..10 (0 unused)
    std::array<std::int32_t, 356> RGB{};    // the host's "hrgb" numbers
    bool Zusun = false;                     // the host file holds a "bz" line
    double AreaX1 = 0.0, AreaY1 = 0.0, AreaX2 = 0.0, AreaY2 = 0.0;
    std::int32_t CurLGrp = 0;
    std::int32_t CurLay = 0;
    std::int32_t CurCol = 0;
    std::int32_t CurLtp = 0;
    std::int32_t CurWid = 0;
    std::int32_t CurMjs = 0;
    double CurMjsW = 0.0, CurMjsH = 0.0, CurMjsD = 0.0;
    std::int32_t CurMjsC = 0;
    std::u16string CurFont;             // read at most jww::kFontNameUnits units long
    std::vector<TJwwIndPoint> IPoints;  // 0..99; entry 0 never filled
    std::int32_t IPointN = 0;
    bool WidF = false;                     // the host file carried a width line
    std::vector<std::int32_t> LGrpStat;    // 16
    std::vector<std::u16string> LGrpName;  // 16
    std::vector<std::int32_t> LayStat;     // 256, index group*16 + layer
    std::vector<std::u16string> LayName;   // 256, same index

    // Counted lists: only the first count elements are meaningful; storage
    // grows in blocks of 1000 (t_PLine: one element per append).
    std::int32_t EntN = 0;
    std::vector<TJwwEntNo> EntNo;
    std::int32_t EntLineN = 0;
    std::vector<TJwwEntLine> EntLine;  // kind 1
    TJwwEntLine EntSunLine;            // the pending dimension line
    std::int32_t EntCircN = 0;
    std::vector<TJwwEntCircle> EntCirc;  // kind 2
    std::int32_t EntArcN = 0;
    std::vector<TJwwEntArc> EntArc;  // kind 3
    std::int32_t EntTextN = 0;
    std::vector<TJwwEntText> EntText;  // kind 4
    std::int32_t EntPntN = 0;
    std::vector<TJwwEntPnt> EntPnt;  // kind 5
    std::int32_t EntMarkN = 0;
    std::vector<TJwwEntMark> EntMark;  // kind 6
    std::int32_t EntDimN = 0;
    std::vector<TJwwEntDim> EntDim;  // kind 7
    std::int32_t EntBlkN = 0;
    std::vector<TJwwEntBlk> EntBlk;  // kind 8
    std::int32_t EntSld2N = 0;
    std::vector<TJwwEntSld2> EntSld2;  // kind 9
    std::int32_t EntSld3N = 0;
    std::vector<TJwwEntSld3> EntSld3;  // kind 10
    std::int32_t EntSld4N = 0;
    std::vector<TJwwEntSld4> EntSld4;  // kind 11
    std::int32_t EntSldCN = 0;
    std::vector<TJwwEntSldC> EntSldC;  // kind 12
    std::int32_t EntSldEN = 0;
    std::vector<TJwwEntSldC> EntSldE;  // kind 13
    std::int32_t EntSldON = 0;
    std::vector<TJwwEntSldD> EntSldO;  // kind 14
    std::int32_t EntSldGN = 0;
    std::vector<TJwwEntSldD> EntSldG;  // kind 15
    std::int32_t t_MemN = 0;
    std::vector<std::u16string> t_Mem;  // the output command buffer
    std::int32_t t_PLineN = 0;
    std::vector<TJwwPLine> t_PLine;  // polyline segments waiting
    std::int32_t aCol = 0;           // RGB of the colour last set by the store
    std::int32_t aSCol = 0;          // RGB of the solid colour last set by the store
};
