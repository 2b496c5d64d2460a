// docs/Commands.md. The prose that holds for every command stands here; what
// holds for one command is in that command's row, and every example's lines
// are what the command really writes.
#include "docs/gen/Markdown.h"
#include "docs/gen/Pages.h"
#include "docs/gen/WrittenLines.h"

namespace refgen {

namespace {

// This prose goes into the page as it stands, without Row or Cell, so its table carries its own
// bars and separator row. None of it is derived from the tables: when a tolerance, the colour
// mapping or the tracking rule changes in the library, the text has to be changed here by hand.
// The check action of refgen does not notice a stale sentence, since it compares the page with
// this same text. A closing parenthesis followed directly by a double quote would end the literal.
constexpr const char* kIntro = R"(# The commands

A tool answers the host with command lines. Every `S_` method of `TJGdata`
appends its lines to the command buffer (`t_Mem`, `t_MemN` lines);
`SaveTempFile` writes the buffer over the host file, CR LF after each line,
or the single line `hq` when the buffer is empty. One exchange runs:
construct, `OpenTempFile`, `S_Init`, commands, `SaveTempFile`.

## Units and numbers

- Coordinates and lengths are in the drawing's units, as the host file gives
  them; y points up. Angles are radians. Text sizes are millimetres.
- Reals are written with up to 15 significant digits and a full stop;
  integers in decimal; layer groups and layers in upper-case hexadecimal
  (`lgA`, `ly1A`).
- No command writes a number that is not finite: a command holding a NaN or
  an infinity writes nothing at all, as a degenerate one does.

## Attributes and change tracking

An entity command carries geometry only: the host gives the entity the
layer group, layer, colour, line type, width (and for texts the text kind,
cc setting and font) written last before it. The attribute commands track
what they wrote last and write only when the value changes. `S_Init`, called
once after `OpenTempFile`, makes the first call of each write whatever its
value. `S_Comment`, `S_Area` and `S_Attr` are not tracked: they write on
every call. A new layer group makes the next `S_Lay` write.

A layer group or layer is written in hexadecimal. The host has 16 of each;
the commands do not refuse another number but write its 32-bit pattern
(16 gives `lg10`, -1 gives `lgFFFFFFFF`), which names no layer of the host.

## `mode`

`S_Col`, `S_Ltp`, `S_PCol` and the `cn0` colour of `S_Mjs` take a `mode`.
With `mode` 1 the number is of the alternative numbering and is mapped to
the host's before it is compared and written; any other `mode` means the
number is the host's already.

| Alternative number | Host colour | Host line type |
|---|---|---|
| 0 and below | `CurCol`, the host's current one | `CurLtp`, the host's current one |
| 1 to 9 | the same | the same |
| 10 to 18 | number + 91 (10 gives 101) | number + 1 (10 gives 11) |
| 19 and above | number + 91 (25 gives 116) | number + 12 (19 gives 31) |

The host's colours with a known RGB value are 1 to 9 and 101 to 116; colour
10 with a value is an explicit solid colour (`S_SCol`). Other numbers are
written as given.

## When a command writes nothing

- an attribute that is unchanged (see above), and `S_Wid` always when the
  host file had no width line (`WidF` false);
- a segment whose ends lie within 1e-10 of each other in x and in y
  (`S_Line`; zero-length segments inside `S_PLine` too);
- a circle, arc or curved solid whose radius is not above 1e-10, and an arc
  or curved solid whose flatness `h` is within 1e-10 of zero;
- a text whose direction (`x2`, `y2`) is within 1e-10 of zero, or whose text
  holds nothing but blanks, full-width blanks and control characters;
- a dimension whose line has zero length or whose text direction is zero;
- a solid whose corners coincide as its row says, a curved solid with a
  code it does not accept, a ring whose inner radius is not below the
  radius;
- any command holding a number that is not finite.
)";

// The literal opens with a line break, which makes the blank line between the last command's table
// and this heading. kIntro needs none, because the notice before it already ends with a blank
// line.
constexpr const char* kStore = R"(
## The entity store

The store holds the host's entities as read, and the tool may add its own.
`S_EntAll` and `S_EntAllp` write the whole store back. The setters change the
attributes that new entities take; these are the same values that the
attribute commands compare with, so a setter can keep a later command from
writing (after `S_Col(3, 0)` and `A_Col(5, 0)`, `S_Col(5, 0)` writes
nothing). No setter writes a line.

An adder appends one entity to its kind's list and one entry to `EntNo`, or
nothing at all when it refuses its input. It tests its input as the command
of its kind does, with one exception: `A_Arc` does not refuse a flatness of
zero but stores the arc with flatness 1, so that `S_EntAll` writes it, while
`S_Arc` with the same arguments writes nothing. The adders take numbers that
are not finite into the store; `S_EntAll` then writes nothing for such an
entity but the attribute commands before it (a text or dimension not even
those).

Each adder has a second overload whose first argument is a `TJwwEntAttr`:
the entity is added as by the plain one and then gets that attribute record
whole, `Col` included (for points, marks and texts the plain adder's point
or text colour is replaced). `A_Dim` with it sets the dimension's three
records and then, for a text kind 1 to 10, the text colour of the kind again.
)";

// Builds the call's heading from the argument rows. One row may name several arguments separated
// by blanks: a row "x1 y1" followed by a row "mode" gives "(x1, y1, mode)" after the command's
// name.
std::string Signature(const Command& c)
{
    std::string args;
    for (const Arg& a : c.args) {
        std::string name = a.name;
        // The replacement is two characters long and itself ends in a blank, so the search goes on
        // at p + 2; from p + 1 it would find the blank just written and never finish. In "x1 y1"
        // the blank at 2 becomes a comma and a blank, and the search resumes at 4, on the "y".
        for (std::size_t p = name.find(' '); p != std::string::npos; p = name.find(' ', p + 2))
            name.replace(p, 1, ", ");
        if (!args.empty()) args += ", ";
        args += name;
    }
    return c.name + "(" + args + ")";
}

// Each line gets a code span of its own with the break tag between the spans: inside a span the
// tag would be shown as text, and a real line break would be turned into a blank by Cell.
std::string LinesCell(const std::vector<std::string>& lines)
{
    if (lines.empty()) return "nothing";
    std::string out;
    for (const std::string& l : lines) {
        if (!out.empty()) out += "<br>";
        out += Code(l);
    }
    return out;
}

// Looks the kind up by number in t.kinds, which ReadTables must have filled; a number that no row
// has gives "?".
std::string KindList(const Tables& t, std::int32_t kind)
{
    for (const Kind& k : t.kinds) {
        if (k.number == kind) return k.name + " (" + Code(k.list) + ")";
    }
    return "?";
}

}  // namespace

// Runs the samples and examples while it prints, so the lines shown follow the library's behaviour
// without an edit here. The caller must have set the Escape key probe first, as main does, or the
// state of the keyboard could reach the page. The order is fixed: prose, summary table, one
// section per command, then the store with its setters and adders.
std::string CommandsPage(const Tables& t)
{
    std::string out = GeneratedNotice() + kIntro;

    out += "\n## Every command\n\n";
    out += TableHead({"Command", "Line(s) written", "Written only when"});
    for (const Command& c : t.commands) out += Row({Code(Signature(c)), Code(c.lines), c.writtenWhen});

    for (const Command& c : t.commands) {
        out += "\n### " + Code(Signature(c)) + "\n\n";
        out += "Writes " + Code(c.lines) + ". Written only when: " + c.writtenWhen + ".\n";
        // A command without arguments gets no table at all rather than a head with no rows.
        if (!c.args.empty()) {
            out += "\n" + TableHead({"Argument", "Meaning", "Unit"});
            for (const Arg& a : c.args) out += Row({Code(a.name), a.meaning, a.unit});
        }
        for (const std::string& n : c.notes) out += "\n" + n + "\n";
        out += "\n" + TableHead({"Call, after S_Init", "Writes", "Shows"});
        // The sample is a bare Call with no explanation, so its "Shows" cell stays empty; the
        // examples below fill theirs from `says`. Statements only changes how the call is printed,
        // while the lines come from the call itself.
        out += Row({Code(Statements(c.sample.text)), LinesCell(LinesWrittenBy(c.sample)), ""});
        for (const Example& e : c.examples) {
            out += Row({Code(Statements(e.call.text)), LinesCell(LinesWrittenBy(e.call)), e.says});
        }
    }

    out += kStore;
    out += "\n### Setters\n\n";
    out += TableHead({"Setter", "Sets"});
    for (const Setter& s : t.setters) out += Row({Code(s.name), s.sets});

    out += "\n### Adders\n\n";
    out += TableHead({"Adder", "Adds a", "Only when", "Differs from the command"});
    for (const Adder& a : t.adders) out += Row({Code(a.name), KindList(t, a.kind), a.addedWhen, a.differs});

    out += "\nWhat each sample stores, and what `S_EntAll(-1, ...)` then writes, after `S_Init`:\n\n";
    out += TableHead({"Call", "Stored", "S_EntAll writes"});
    for (const Adder& a : t.adders) {
        // Both result columns are taken from this one value, so what is stored and what is written
        // back belong to the same sample.
        const Stored s = StoredBy(a, t);
        out += Row({Code(Statements(a.sample.text)), s.counts.empty() ? std::string("nothing") : LinesCell(s.counts),
                    LinesCell(s.lines)});
    }
    return out;
}

}  // namespace refgen
