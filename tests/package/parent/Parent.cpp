// Links the including project's myfunc and the exchange library (with its
// own utilities) side by side.
#include "jww/JwwGaibu.h"
#include "jww/Version.h"
#include "util/MyFunc.h"

#include <cstdio>

int ParentAnswer();

int main()
{
    TJGdata jg;
    jg.S_Init();
    if (IToS(ParentAnswer()) != u"42") return 1;
    std::printf("JwwGaibu %s\n", JWWGAIBU_VERSION_STRING);
    return 0;
}
