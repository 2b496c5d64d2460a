// The dialog's settings file: reading it within a small bound, writing it
// so that a failed write never costs the values it held.
#include "app/DatFile.h"

#include "util/MyFunc.h"
#include "util/TextFile.h"

DialogSettings ReadDatFile(const std::u16string& path)
{
    DialogSettings s;
    if (!FileThere(path)) return s;
    // Seven short numbers need a few hundred bytes at most; anything beyond
    // the bound is not ours and is never read, however large the file.
    DecodedText file;
    if (!ReadTextFileStart(path, file, kDatFileReadLimit)) return s;

    int lineNo = 0;
    ForEachLine(file.text, [&](std::u16string_view line) {
        switch (++lineNo) {
            case 1:
                s.Left = SToI(line);
                break;
            case 2:
                s.Top = SToI(line);
                break;
            case 3:
                s.Params.p1 = SToI(line);
                break;
            case 4:
                s.Params.p2 = SToI(line);
                break;
            case 5:
                s.Params.p3 = SToF(line);
                break;
            case 6:
                s.Params.p4 = SToF(line);
                break;
            case 7:
                s.Params.p5 = SToF(line);
                break;
            default:
                break;  // lines after the seventh are not ours
        }
    });
    return s;
}

std::string DatFileBytes(const DialogSettings& s)
{
    std::u16string text;
    for (const std::u16string& line : {IToS(s.Left), IToS(s.Top), IToS(s.Params.p1), IToS(s.Params.p2),
                                       FToS(s.Params.p3), FToS(s.Params.p4), FToS(s.Params.p5)}) {
        text += line;
        text += u"\r\n";
    }
    return EncodeTextFile(text, true);
}

bool WriteDatFile(const std::u16string& path, const DialogSettings& s)
{
    // The values of the last run are better than the defaults: a failed
    // write leaves the old file as it was.
    return ReplaceFileBytes(path, DatFileBytes(s), OnWriteFailure::KeepFile);
}
