#include "app/DatFile.h"

#include "util/TextFile.h"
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
    return "\xEF\xBB\xBF" + EncodeUtf8(text);
}

bool WriteDatFile(const std::u16string& path, const DialogSettings& s)
{
    // ReplaceFileBytes removes `path` itself when the write fails.
    return ReplaceFileBytes(path, DatFileBytes(s));
}
