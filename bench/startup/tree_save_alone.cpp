// Baseline for the OK path: what the dialog does after an accepted OK, done
// by the library alone. Reads the host file and the settings file beside the
// executable as the dialog does, prints "MARK <monotonic ns>", then draws the
// tree, saves it over the host file and ends.
#include "app/DatFile.h"
#include "app/ExePath.h"
#include "app/TreeLine.h"
#include "jww/JwwGaibu.h"

#include <cstdio>
#include <ctime>

int main()
{
    const std::u16string exe = ExecutablePath();
    const std::u16string tempFile = FolderOf(exe) + u"JWC_TEMP.TXT";
    const DialogSettings settings = ReadDatFile(DatFileOf(exe));
    TJGdata jg;
    jg.OpenTempFile(tempFile);
    jg.S_Init();

    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    std::printf("MARK %lld\n", static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec);
    std::fflush(stdout);

    DrawTreeLine(jg, settings.Params);
    jg.SaveTempFile(tempFile);
    return 0;
}
