// A laid-out picture painted into a PNG file (Qt, offscreen).
#pragma once

#include "tools/Picture.h"

#include <string>

// Paints the picture on a white background and saves it as PNG (path in
// UTF-8). Creates the Qt GUI application object for the painting when none
// exists. False when the file cannot be written.
bool WritePng(const Picture& pic, const std::string& path);
