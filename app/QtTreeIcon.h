// The tool's window icon: a small tree line, drawn rather than shipped.
#pragma once

#include <QIcon>

QIcon TreeIcon();
