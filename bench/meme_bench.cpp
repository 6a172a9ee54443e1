// Kestrune benchmarks — the meme animation. The main figure is the frame as the page runs it
// on the shown window: the step on the chart bitmap, the group table, the picture handed to
// the strip and the repaint of what changed. The bare step on a bitmap is the second.
#include "bench/threadclock.h"
#include "calc/meme.h"
#include "calc/random.h"
#include "shell/application.h"
#include "shell/chartstrip.h"
#include "shell/mainform.h"
#include "shell/pagecontrol.h"
#include "shell/pages/memepage.h"
#include "shell/stringgrid.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QPaintEvent>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

namespace {
constexpr int MemeMethod = 10;
// The strip at the main window's design size (900 x 720): half the right-hand panel.
constexpr int StripWidth = 580;
constexpr int StripHeight = 318;
// Frames run before timing, so the field has mixed and the take-over group has spread.
constexpr int WarmUpFrames = 200;

double threadCpuMicroseconds()
{
    return threadCpuMilliseconds() * 1e3;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// Counts the paint events a widget gets and the pixels they cover.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget *watched) : QObject(watched)
    {
        watched->installEventFilter(this);
    }
    double paints() const { return static_cast<double>(m_paints); }
    double pixels() const { return static_cast<double>(m_pixels); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            ++m_paints;
            for (const QRect &rect : static_cast<QPaintEvent *>(event)->region())
                m_pixels += static_cast<qint64>(rect.width()) * rect.height();
        }
        return false;
    }

private:
    qint64 m_paints = 0;
    qint64 m_pixels = 0;
};

// Page "j" shown with its animation started at the given agent count; the benchmark runs
// the frames itself, one after another, instead of every 20 ms.
MemePage &startAnimation(TMainForm &form, int agents)
{
    form.show();
    QCoreApplication::processEvents();
    form.pageControl()->setActivePageIndex(MemeMethod - 1);
    form.state().CurrentMethod = MemeMethod;
    form.ChMethod();
    auto *count = form.findChild<QComboBox *>(QStringLiteral("ComboBox14"));
    const int countIndex = count->findText(QString::number(agents));
    count->setCurrentIndex(countIndex);
    Q_EMIT count->activated(countIndex);
    form.BitBtn1Click();
    form.frameTimer()->stop();
    return *static_cast<MemePage *>(form.page(MemeMethod));
}

void BM_PageFrame(benchmark::State &state)
{
    TMainForm form;
    MemePage &page = startAnimation(form, static_cast<int>(state.range(0)));
    for (int frame = 0; frame < WarmUpFrames; ++frame) {
        page.Timer2Timer();
        QCoreApplication::processEvents();
    }
    PaintCounter stripPaints(form.chartStrip());
    PaintCounter tablePaints(form.outputTable()->viewport());
    std::vector<double> frameCpu;
    for (auto _ : state) {
        const double start = threadCpuMicroseconds();
        page.Timer2Timer();
        // What the event loop does after the tick: repaint what the frame changed.
        QCoreApplication::processEvents();
        frameCpu.push_back(threadCpuMicroseconds() - start);
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["gui_cpu_us"] = median(frameCpu);
    state.counters["strip_paints"] = stripPaints.paints() / frames;
    state.counters["strip_px"] = stripPaints.pixels() / frames;
    state.counters["table_paints"] = tablePaints.paints() / frames;
    state.counters["table_px"] = tablePaints.pixels() / frames;
    const QSize strip = form.chartStrip()->size();
    state.SetLabel(
        QStringLiteral("strip %1 x %2").arg(strip.width()).arg(strip.height()).toStdString());
}
BENCHMARK(BM_PageFrame)->Arg(4000)->Arg(65534)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_BareStep(benchmark::State &state)
{
    SystemRandom random;
    Meme::Simulation simulation;
    simulation.setAgentCount(static_cast<quint16>(state.range(0)), random);
    QImage bitmap(StripWidth, StripHeight, QImage::Format_RGB32);
    simulation.PrintPoligon(bitmap, random, Language::Russian);
    for (int frame = 0; frame < WarmUpFrames; ++frame)
        simulation.ShowPoligon(bitmap, random);
    std::vector<double> frameCpu;
    for (auto _ : state) {
        const double start = threadCpuMicroseconds();
        benchmark::DoNotOptimize(simulation.ShowPoligon(bitmap, random));
        frameCpu.push_back(threadCpuMicroseconds() - start);
    }
    state.counters["gui_cpu_us"] = median(frameCpu);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BareStep)->Arg(4000)->Arg(65534)->Unit(benchmark::kMicrosecond)->Repetitions(5);
} // namespace

int main(int argc, char **argv)
{
    // The window is real but never reaches a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    prepareApplication(application);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
