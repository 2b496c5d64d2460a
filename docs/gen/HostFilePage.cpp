// docs/HostFile.md. The prose that holds for the whole file stands here; what
// holds for one record is in that record's row.
#include "docs/gen/Markdown.h"
#include "docs/gen/Pages.h"
#include "jww/AnswerEncoding.h"
#include "util/TextFile.h"

namespace refgen {

namespace {

// The prose is printed unchanged and has to follow the reader by hand. Its link to the encodings
// works only as long as the heading that Encodings() prints keeps its wording, and its remarks on
// table order hold because HostFilePage lists the records in the order of t.records.
constexpr const char* kIntro = R"(# The host file

The host writes `JWC_TEMP.TXT` into the tool's folder before it starts the
tool. `TJGdata::OpenTempFile` reads it into the exchange object: the
drawing's settings, the layer names and states, the host's current
attributes, the points the user indicated and the entities the host passed.
This page lists every record the reader understands, in the order in which a
line is tested against them, and where each value lands in `TJGdata`.

## Lines and tokens

- Encoding: UTF-8 or UTF-16 when the file starts with a byte-order mark,
  else the ANSI code page; the answer's encoding follows from it (see
  [Encodings](#encodings)). `MojiCode` is true when the file was UTF-8 with
  a byte-order mark.
- Lines end at CR or LF; empty lines are skipped. A NUL character ends the
  text: nothing after it is read.
- A line is split into tokens at blanks and tabs. Blanks before the first
  token and runs of them between tokens count as one, but a separator after
  the last token opens one more, empty token, and it counts: `ci 10 20 5 `
  (with a trailing blank) has five tokens and is no circle (no row takes
  it), and `pt 5 5 ` has four and is the coordinate line from (0, 5) to
  (5, 0). Token 0 is the keyword, or part of it (`lg3`, `hp1ci`).
- A double quote ends the splitting: it is dropped, and the rest of the line,
  blanks and later double quotes included, belongs to the token in which it
  stands (a text, a font name). An equals sign ends the splitting as well
  but stays (`file=`). Control characters other than the separating blanks
  and tabs are dropped wherever they stand; after the splitting has ended
  that includes tabs: a tab inside a text does not arrive.
- At most 400 tokens are taken; the rest of a longer line is ignored.
- Numbers are decimal with a full stop, an optional sign and exponent;
  integers may also be hexadecimal after one of the prefixes `$`, `x`, `X`,
  `0x` and `0X` (`lc$A` and `lc0XA` are colour 10). The whole token must be
  the number, leading blanks aside: a token that is no number (`1.5` for an
  integer, `1,5`, `2mm`) reads as 0, and a missing token reads as 0 or
  empty.
- Coordinates are in the drawing's units, y pointing up; angles are radians;
  text sizes are millimetres on paper.

## Which line is which record

A line is tested against the records below in table order; the first whose
keyword test holds and whose token count it accepts reads it. A line that no
record takes is ignored without a trace: an unknown keyword, or a known one
with a token count no row accepts (`ci 1 2`, `pt 1 2 3 4`). Only a line of
exactly four tokens is never ignored: what no other row takes is a
coordinate line, whatever its first token (`pt 1 2 3` is the line from
(0, 1) to (2, 3)).

## When a record repeats

- Settings (`file=`, `hk`, `hs`, `hzs`, `hcw` .. `hcc`, `hn`, `hrgb`): each
  record overwrites what an earlier one of its kind set; the last wins.
- Attributes (`lg`, `ly`, `lc`, `lt`, `lw`, `cn`, `cn$`, `cc`, `pn`): each sets
  the value that the entities after it take. The first `lg`, `ly`, `lc`,
  `lt`, `lw` and `cn` record is also the host's current value (`CurLGrp`,
  `CurLay`, `CurCol`, `CurLtp`, `CurWid`, `CurMjs`), and the first font
  record that names a font is `CurFont`.
- Per entity (`z1` .. `z5`, `hhp`): these go with the next entity record
  only and are clear after it.
- Indicated points (`hp`): a later record with the same number overwrites
  the point; `IPointN` counts every `hp` record taken.
- Entities: each record adds one entity to its kind's list and one entry to
  `EntNo`, in file order. Only the first `EntN`, `EntLineN`, ... elements
  of the lists are meaningful: the lists are larger than their counts.

Every entity takes, in its `att`, the layer group, layer, colour, line type,
width, flags and indicated-point number in force when it is read.
)";

// A maxTokens of 0 stands for no upper limit. The pair 5 and 5 gives "5", 1 and 0 gives "any", 3
// and 0 gives "3 or more", and 2 and 4 gives "2 to 4". Token 0 is included in the count, which is
// why a minimum of 1 without a limit is no restriction.
std::string Tokens(const Record& r)
{
    if (r.maxTokens == r.minTokens) return std::to_string(r.minTokens);
    if (r.maxTokens == 0 && r.minTokens == 1) return "any";
    if (r.maxTokens == 0) return std::to_string(r.minTokens) + " or more";
    return std::to_string(r.minTokens) + " to " + std::to_string(r.maxTokens);
}

// The names compared here are the match argument of JWW_HOST_RECORD turned into text. A name other
// than these three falls through to "any token 0", so a new way of matching needs a branch here or
// the page will describe it wrongly.
std::string MatchText(const Record& r)
{
    const std::string k = Code(r.keyword);
    if (r.match == "Is") return "token 0 is " + k;
    if (r.match == "Begins") return "token 0 begins with " + k;
    if (r.match == "Contains") return "token 0 holds " + k;
    return "any token 0";
}

// The record without a keyword is the coordinate line; Code would turn its empty keyword into a
// span of blanks, so it gets a name in words.
std::string Title(const Record& r)
{
    return r.keyword.empty() ? std::string("coordinate line") : Code(r.keyword);
}

// Both the link in the summary table and its target are made here, so they cannot drift apart. The
// number is the row's position counted from 1: index 0 gives "r1", and inserting a row renumbers
// those after it.
std::string Anchor(std::size_t index)
{
    return "r" + std::to_string(index + 1);
}

// r.stores is a list of kind ids separated by blanks. Each id is gathered character by character
// and looked up when a blank or the end of the text is reached; an id that no kind has adds
// nothing.
std::string StoredKinds(const Record& r, const Tables& t)
{
    std::string out;
    std::string id;
    // Works on `out` and `id` by reference and empties `id` at its end, so that the next id starts
    // afresh.
    auto flush = [&] {
        for (const Kind& k : t.kinds) {
            if (k.id != id) continue;
            if (!out.empty()) out += ", ";
            out += k.name + " (" + Code(k.list) + ")";
        }
        id.clear();
    };
    for (const char c : r.stores) {
        if (c == ' ') {
            flush();
        } else {
            id += c;
        }
    }
    // The last id has no blank after it; without this call it would be lost, and a record with a
    // single id would read "no entity".
    flush();
    return out.empty() ? std::string("no entity") : out;
}

// How a host file in `encoding` is read, in the table of encodings. No
// default: a new encoding of the text layer is flagged here (-Wswitch).
std::string_view ReadAs(ramus::TextEncoding encoding)
{
    switch (encoding) {
        case ramus::TextEncoding::Utf8Bom:
            return "UTF-8";
        case ramus::TextEncoding::Utf16LE:
            return "UTF-16, little-endian";
        case ramus::TextEncoding::Utf16BE:
            return "UTF-16, big-endian";
        // The ANSI case leaves the switch for the return below it, which also gives the function a
        // result for a value outside the enumeration.
        case ramus::TextEncoding::Ansi:
            break;
    }
    return "the ANSI code page";
}

std::string MarkBytes(ramus::TextEncoding encoding)
{
    const std::string_view mark = ramus::ByteOrderMark(encoding);
    if (mark.empty()) return "no byte-order mark";
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : mark) {
        // Plain char may be signed, and a mark's bytes lie above 127: without the cast the shift
        // would give a negative index into kHex. The byte EF has 14 in its upper half and 15 in
        // its lower, which pick "E" and "F"; the whole UTF-8 mark comes out as "EF BB BF".
        const auto b = static_cast<unsigned char>(c);
        if (!out.empty()) out += ' ';
        out += kHex[b >> 4];
        out += kHex[b & 15];
    }
    return out;
}

// One row per encoding of the text layer, those with a byte-order mark
// first, in the tables' own order (jww/AnswerEncoding.h, util/TextFile.h).
std::string Encodings()
{
    std::string out = "\n## Encodings\n\n";
    out +=
        "The first bytes of the file decide how it is read; `SaveTempFile` writes\n"
        "the answer in the encoding that answers it (`JwwAnswer::EncodingFor` in\n"
        "`jww/AnswerEncoding.h`). The ANSI code page is CP932 on Linux and the\n"
        "system's ANSI code page on Windows.\n\n";
    out += TableHead({"The file starts with", "Read as", "Answered in"});
    for (const bool marked : {true, false}) {
        for (const ramus::TextEncoding e : ramus::kTextEncodings) {
            // The test skips an encoding whose kind does not belong to this pass: with `marked`
            // true those with an empty mark, with `marked` false those with one. Each encoding
            // therefore gets exactly one row.
            if (ramus::ByteOrderMark(e).empty() == marked) continue;
            // The answer's encoding is looked up through JwwAnswer rather than written out here,
            // so this column follows the rule the prose above names.
            const JwwAnswer::EncodingRow* answer = JwwAnswer::Find(JwwAnswer::EncodingFor(e));
            out += Row({MarkBytes(e), std::string(ReadAs(e)), std::string(answer->description)});
        }
    }
    return out;
}

}  // namespace

// Goes over the records twice with the same index, first for the summary table and then for the
// sections, so row i links to section i. Encodings() has to come before the records only for the
// reader's sake; no part depends on text printed earlier.
std::string HostFilePage(const Tables& t)
{
    std::string out = GeneratedNotice() + kIntro;
    out += Encodings();

    out += "\n## The records\n\n";
    out += TableHead({"#", "Keyword", "Tokens", "Record", "Stores"});
    for (std::size_t i = 0; i < t.records.size(); ++i) {
        const Record& r = t.records[i];
        out += Row(
            {"[" + std::to_string(i + 1) + "](#" + Anchor(i) + ")", Title(r), Tokens(r), r.meaning, StoredKinds(r, t)});
    }

    for (std::size_t i = 0; i < t.records.size(); ++i) {
        const Record& r = t.records[i];
        // The section gets an explicit anchor because an id derived from the heading would change
        // with the record's meaning text.
        out += "\n<a id=\"" + Anchor(i) + "\"></a>\n\n### " + std::to_string(i + 1) + ". " + Title(r) + ": " +
               r.meaning + "\n\n";
        // Puts the count into words: "1" becomes "1 token", "any" becomes "any number of tokens",
        // and "2 to 4" becomes "2 to 4 tokens".
        const std::string tokens =
            Tokens(r) == "1" ? "1 token" : (Tokens(r) == "any" ? "any number of" : Tokens(r)) + std::string(" tokens");
        out += MatchText(r) + "; " + tokens + ", token 0 included. Stores: " + StoredKinds(r, t) + ".\n\n";
        out += TableHead({"Token", "Meaning", "Unit", "Lands in TJGdata"});
        for (const Field& f : r.fields) out += Row({Code(f.token), f.meaning, f.unit, Code(f.lands)});
        // Notes are paragraphs of their own and bypass Cell, so a vertical bar in one needs no
        // escape.
        for (const std::string& n : r.notes) out += "\n" + n + "\n";
        // The sample stands in a fenced block, where its blanks and line breaks survive; a table
        // cell would turn the breaks into blanks.
        out += "\nExample:\n\n```\n" + r.sample + "\n```\n";
    }

    out += "\n## The entity kinds\n\n";
    out +=
        "`TJwwEntNo.yn` of every entry in `EntNo` is the kind; `no` is the element's position in the kind's list.\n\n";
    out += TableHead({"Kind", "Name", "List", "Count", "Record type", "Keywords"});
    // An empty keyword list means the same as an empty keyword in Title: entities of this kind
    // come from the coordinate line.
    for (const Kind& k : t.kinds) {
        out += Row({std::to_string(k.number), k.name, Code(k.list), Code(k.count), Code(k.record),
                    k.keywords.empty() ? std::string("(coordinate line)") : k.keywords});
    }
    return out;
}

}  // namespace refgen
