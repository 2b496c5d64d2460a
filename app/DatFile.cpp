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
                s.Params.levels = SToI(line);
                break;
            case 4:
                s.Params.lengthRule = SToI(line);
                break;
            case 5:
                s.Params.halfAngle = SToF(line);
                break;
            case 6:
                s.Params.firstLength = SToF(line);
                break;
            case 7:
                s.Params.ratio = SToF(line);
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
    for (const std::u16string& line : {IToS(s.Left), IToS(s.Top), IToS(s.Params.levels), IToS(s.Params.lengthRule),
                                       FToS(s.Params.halfAngle), FToS(s.Params.firstLength), FToS(s.Params.ratio)}) {
        text += line;
        text += u"\r\n";
    }
    return EncodeTextFile(text, TextEncoding::Utf8Bom);
}

bool WriteDatFile(const std::u16string& path, const DialogSettings& s)
{
    // The values of the last run are better than the defaults: a failed
    // write leaves the old file as it was.
    return ReplaceFileBytes(path, DatFileBytes(s), OnWriteFailure::KeepFile);
}
