// Kestrune — colours shared by every drawing and by the output table.
#pragma once

#include <QRgb>

namespace Colours {
// The button face of the classic desktop the layouts were designed on; fixed so that
// drawings are the same on every platform and tests can read exact pixels.
inline constexpr QRgb ButtonFace = 0xFFF0F0F0;
inline constexpr QRgb Black = 0xFF000000;
inline constexpr QRgb White = 0xFFFFFFFF;
inline constexpr QRgb Blue = 0xFF0000FF;
inline constexpr QRgb Red = 0xFFFF0000;
inline constexpr QRgb Navy = 0xFF000080;
inline constexpr QRgb Yellow = 0xFFFFFF00;
inline constexpr QRgb Lime = 0xFF00FF00;
inline constexpr QRgb Teal = 0xFF008080;
} // namespace Colours
