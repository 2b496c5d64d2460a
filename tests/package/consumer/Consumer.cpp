// Uses both libraries of the package (the exchange object, a number
// writer) and the version header; prints the version it was built with.
#include "jww/JwwGaibu.h"
#include "jww/Version.h"
#include "util/MyFunc.h"

#include <cstdio>

static_assert(JWWGAIBU_VERSION ==
              JWWGAIBU_VERSION_MAJOR * 10000 + JWWGAIBU_VERSION_MINOR * 100 + JWWGAIBU_VERSION_PATCH);

int main()
{
    TJGdata jg;
    jg.S_Init();
    jg.S_Line(0.0, 0.0, 10.0, 10.0);
    if (IToS(42) != u"42") return 1;
    std::printf("JwwGaibu %s\n", JWWGAIBU_VERSION_STRING);
    return 0;
}
