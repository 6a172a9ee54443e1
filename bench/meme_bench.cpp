// Kestrune benchmark — one frame of the meme simulation: the step on the chart bitmap plus
// the copy into the chart strip, as the frame timer runs it every 20 ms.
#include "calc/meme.h"
#include "calc/random.h"
#include "shell/chartstrip.h"

#include <QApplication>
#include <QImage>
#include <benchmark/benchmark.h>

namespace {
// The strip at the main window's design size (900 x 720): half the right-hand panel.
constexpr int StripWidth = 580;
constexpr int StripHeight = 317;
// Frames run before timing, so the field has mixed and the take-over group has spread.
constexpr int WarmUpFrames = 200;

void frameStep(benchmark::State &state)
{
    SystemRandom random;
    Meme::Simulation simulation;
    simulation.setAgentCount(static_cast<quint16>(state.range(0)), random);
    QImage bitmap(StripWidth, StripHeight, QImage::Format_RGB32);
    simulation.PrintPoligon(bitmap, random, Language::Russian);
    ChartStrip strip(QStringLiteral("Image1"));
    for (int frame = 0; frame < WarmUpFrames; ++frame)
        simulation.ShowPoligon(bitmap, random);
    for (auto _ : state) {
        const Meme::FrameResult frame = simulation.ShowPoligon(bitmap, random);
        strip.setPicture(bitmap);
        benchmark::DoNotOptimize(frame);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(frameStep)->Arg(4000)->Arg(65534)->Unit(benchmark::kMicrosecond)->Repetitions(5);
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
