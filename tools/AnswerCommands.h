// A tool's answer read as the host reads it: one host command per line, the
// attribute commands changing the state that the following entity commands
// are drawn with. Every line is taken by its keyword first; only a line that
// no keyword takes and that holds exactly four numbers is a segment.
#pragma once

#include "tools/Scene.h"

#include <string_view>

// The scene that the commands of `text` (the answer file, decoded) draw.
// Comments ("h#..."), the area line, the end marker "hq", attribute flags
// and unknown lines draw nothing.
Scene SceneOfAnswer(std::u16string_view text);
