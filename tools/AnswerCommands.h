// A tool's answer read as the host reads it: one host command per line, the
// attribute commands changing the state that the following entity commands
// are drawn with. Every line is taken by its keyword first; only a line that
// no keyword takes and that holds exactly four numbers is a segment.
#pragma once

#include "jww/JwwGaibu.h"
#include "tools/Scene.h"

#include <string_view>

// Adds what the commands of `text` (the answer file, decoded) draw, its
// lines split as the host splits them (tools/AnswerLines.h): nothing after a
// NUL is read, and a U+FEFF that begins a line is part of its keyword. Texts
// take the size and colour of their text kind in `host` (the host file the
// answer replies to). Comments ("h#..."), the area line, the end marker
// "hq", attribute flags and unknown lines draw nothing.
void AddAnswer(SceneBuilder& builder, std::u16string_view text, const TJGdata& host);

// The scene of an answer alone, with the text kinds of a default host.
Scene SceneOfAnswer(std::u16string_view text);
