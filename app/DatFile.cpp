#include "app/DatFile.h"

#include "jww/TextFile.h"
#include "util/MyFunc.h"

DialogSettings ReadDatFile(const std::u16string& path)
{
    DialogSettings s;
    if (!FileThere(path)) return s;
    DecodedText file;
    if (!ReadTextFile(path, file)) return s;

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
    return "\xEF\xBB\xBF" + EncodeUtf8(text);
}

bool WriteDatFile(const std::u16string& path, const DialogSettings& s)
{
    // ReplaceFileBytes removes `path` itself when the write fails.
    return ReplaceFileBytes(path, DatFileBytes(s));
}
