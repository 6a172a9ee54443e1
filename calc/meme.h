// Kestrune — the meme-spread simulation: agents of ten opinion groups wander over a square
// field drawn on the chart bitmap and may adopt the group of a pixel they land on.
#pragma once

#include "format/language.h"

#include <QRgb>
#include <QString>
#include <array>
#include <vector>

class QImage;
class RandomSource;

namespace Meme {

inline constexpr int GroupCount = 10;
inline constexpr quint16 MaxAgents = 65534;
inline constexpr quint16 StartAgentCount = 4000;
// Logical positions run from 0 to FieldSize inclusive on both axes.
inline constexpr int FieldSize = 1024;
// Percent chances of joining the group of a shared pixel.
inline constexpr quint32 AdoptionChance = 10;
inline constexpr quint8 StartTakeoverChance = 50;
inline constexpr quint8 RaisedTakeoverChance = 80;
inline constexpr int TransGroup = 9; // the group that takes over on contact

// Colours and names indexed by group 1..10; index 0 is unused.
extern const std::array<QRgb, GroupCount + 1> GroupColours;
extern const std::array<Bilingual, GroupCount + 1> GroupNames;

struct Agent {
    quint16 X = 0;
    quint16 Y = 0;
    // Heading components 0..254; 128 is standing still along that axis.
    quint8 DirX = 128;
    quint8 DirY = 128;
    quint8 Group = 1;
};

// The step along one axis for a heading component: (heading - 128) / 16, a half to even.
int headingStep(quint8 heading);
// One move along an axis; leaving the field on one side re-enters on the other.
quint16 stepAlongAxis(quint16 position, quint8 heading);
// The pixel column / row of a logical position on a bitmap of the given width / height.
int screenX(quint16 x, int width);
int screenY(quint16 y, int height);

// The weights' shares of their sum; all shares are 0 while every weight is 0.
std::array<double, GroupCount> groupShares(const std::array<quint8, GroupCount> &weights);

// The table text of one group: its size as a percentage of the agents that exist.
QString groupFigure(quint16 count, quint16 agentCount);

// The group swatches and names left of the field.
void drawLegend(QImage &bitmap, Language language);

struct FrameResult {
    std::array<quint16, GroupCount + 1> groupCounts{}; // indexed by group 1..10
    bool alarm = false; // more agents have joined by contact than the simulation holds
};

class Simulation {
public:
    quint16 agentCount() const { return m_agentCount; }
    // Held at MaxAgents. Agents not created since the last MakeAgents are created at once,
    // so a running frame step always covers defined agents.
    void setAgentCount(quint16 count, RandomSource &random);

    void MakeAgents(RandomSource &random);
    // Starts a run: new agents, the start takeover chance, legend and empty field drawn.
    void PrintPoligon(QImage &bitmap, RandomSource &random, Language language);
    // One frame on the bitmap the last PrintPoligon drew (RGB32, so colours compare exactly).
    FrameResult ShowPoligon(QImage &bitmap, RandomSource &random);

    quint8 takeoverChance() const { return m_takeoverChance; }
    qint32 takeoverCount() const { return m_takeoverCount; }
    // The created agents; the frame step covers the first agentCount() of them.
    std::vector<Agent> &agents() { return m_agents; }

private:
    std::vector<Agent> m_agents;
    quint16 m_agentCount = StartAgentCount;
    quint8 m_takeoverChance = StartTakeoverChance;
    // Joins of the take-over group by contact since the program started; never reset.
    qint32 m_takeoverCount = 0;
};

} // namespace Meme
