// The settings file's name, from the executable's path.
#include "app/ExePath.h"

#include <string>

std::u16string DatFileOf(const std::u16string& exePath)
{
    const std::size_t nameStart = FolderOf(exePath).size();
    const std::size_t dot = exePath.rfind(u'.');
    if (dot != std::u16string::npos && dot >= nameStart) return exePath.substr(0, dot) + u".dat";
    return exePath + u".dat";
}
