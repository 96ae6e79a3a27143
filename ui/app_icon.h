#pragma once

#include <QIcon>
#include <QImage>

namespace pinword {

// A flag on a green with a key-shaped ribbon: the tournament's entry pass.
QImage DrawAppIcon(int size);
QIcon AppIcon();

}  // namespace pinword
