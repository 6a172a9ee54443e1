// Kestrune — the per-row marks that the time tables leave for the output table and the chart.
#pragma once

#include <QtGlobal>
#include <array>

// Colours are QRgb values; 0 stands for "no colour" (an opaque QRgb is never 0).
struct RowMarks {
    static constexpr int Rows = 80; // rows 1 to 80 carry marks; index 0 is unused

    qint32 RowCounter = 0;                     // the output-table row being written
    std::array<quint32, Rows + 1> RowColours{}; // background of output-table rows 1..80
    std::array<qint64, Rows + 1> RowSeconds{};  // seconds of time-table rows 1..80
};
