// Kestrune — the program's own pictures: its logo, the small logo and the program icon.
#pragma once

#include <QIcon>
#include <QPixmap>

// A shield with a keyhole, 128 x 96, on black.
QPixmap logoPicture();
// The program's name beside a key, 113 x 33, on black.
QPixmap smallLogoPicture();
// The shield alone on a transparent square of the given size, for window and desktop icons.
QImage programIconImage(int size);
QIcon programIcon();

// The picture shown above the fixed text.
inline constexpr QSize Image3Size(321, 185);
