// The tree line's parameters: what the dialog's boxes and its length rule
// hold, what the settings file keeps and what the tree is drawn from.
//
// The dialog's fields p1..p5 are these members: p1 levels, p2 lengthRule,
// p3 halfAngle, p4 firstLength, p5 ratio. The initialisers are the defaults,
// the values of a run without a settings file.
#pragma once

#include <cstdint>

struct TreeParams {
    std::int32_t levels = 4;      // p1: number of levels, 1..15 once accepted
    std::int32_t lengthRule = 0;  // p2: 0 = distance P1-P2 / levels, else firstLength
    double halfAngle = 45.0;      // p3: half the spread angle, degrees
    double firstLength = 100.0;   // p4: given length of the first segment
    double ratio = 1.0;           // p5: ratio of a level's length to the previous one
};
