// Kestrune — the flame of the about window: a picture of the program's name feeds a small
// fire that rises and fades, one step every tick.
#pragma once

#include <QImage>
#include <array>

class RandomSource;

class Fire {
public:
    static constexpr int Width = 460;  // columns 1..460
    static constexpr int Height = 50;  // rows 1..50, growing downward

    // The blue component of every pixel of the name picture feeds the flame (0 outside it).
    void GetReady(const QImage &namePicture);

    // One animation step: sparks of darkness, fuel from the picture, then Filter.
    void Timer1Timer(RandomSource &random);
    // One smoothing pass, in place: each cell takes the mean of itself, its two neighbours in
    // the row and the three cells below it; means below 10 go out.
    void Filter();
    // Paints every burning cell (value not 0) red onto image at (x, y + 16) for cell (x, y);
    // cells at 0 are left as they are.
    void draw(QImage &image) const;

    quint8 source(int x, int y) const { return m_source[index(x, y)]; }
    quint8 field(int x, int y) const { return m_field[index(x, y)]; }
    void setField(int x, int y, quint8 value) { m_field[index(x, y)] = value; }

private:
    static std::size_t index(int x, int y)
    {
        return static_cast<std::size_t>((x - 1) * Height + (y - 1));
    }

    std::array<quint8, Width * Height> m_source{};
    std::array<quint8, Width * Height> m_field{};
};

// The hidden name picture: the program's name in white italic letters on black.
QImage fireNamePicture();
