// Kestrune — one long computation off the GUI thread, with progress and Cancel.
#include "shell/backgroundwork.h"

#include "calc/bytecounter.h"
#include "shell/messages.h"

#include <QApplication>
#include <QLocale>
#include <QMainWindow>
#include <QProgressDialog>
#include <QTimer>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {
constexpr int ProgressSteps = 1000;
constexpr int ProgressPollMilliseconds = 50;
// Short computations end without a dialog flashing up.
constexpr int ProgressDelayMilliseconds = 300;
// How long going away waits for a computation told to stop.
constexpr auto ShutdownWait = std::chrono::milliseconds(500);

constexpr Bilingual CancelText = {u"Отмена", u"Cancel"};
constexpr Bilingual BytesReadText = {u"Прочитано %1", u"Read %1"};
constexpr Bilingual BytesReadOfText = {u"Прочитано %1 из %2", u"Read %1 of %2"};
// Amounts of bytes in steps of 1024, the first that keeps the number under 1024.
constexpr std::array<Bilingual, 3> ByteUnits = {
    {{u"%1 КБ", u"%1 KB"}, {u"%1 МБ", u"%1 MB"}, {u"%1 ГБ", u"%1 GB"}}};

QLocale localeOf(Language language)
{
    return QLocale(language == Language::Russian ? QLocale::Russian : QLocale::English);
}
} // namespace

// What one computation shares with its thread, which may outlive a cancelled request.
struct BackgroundWork::Job {
    std::atomic<bool> cancelRequested{false};
    std::atomic<quint64> done{0};
    std::atomic<quint64> size{0};
    std::atomic<bool> itemsReported{false};
    std::atomic<quint64> items{0};
    std::atomic<quint64> itemsTotal{0};
    std::mutex mutex;
    std::condition_variable stopped;
    bool running = true;
};

struct BackgroundWork::Mailbox {
    std::mutex mutex;
    BackgroundWork *owner = nullptr;
};

BackgroundWork::BackgroundWork(QWidget *dialogParent, QObject *parent)
    : QObject(parent), m_dialogParent(dialogParent), m_progressTimer(new QTimer(this)),
      m_mailbox(std::make_shared<Mailbox>())
{
    m_mailbox->owner = this;
    m_progressTimer->setInterval(ProgressPollMilliseconds);
    connect(m_progressTimer, &QTimer::timeout, this, &BackgroundWork::showProgress);
}

BackgroundWork::~BackgroundWork()
{
    {
        const std::lock_guard lock(m_mailbox->mutex);
        m_mailbox->owner = nullptr;
    }
    if (!m_job)
        return;
    m_job->cancelRequested = true;
    std::unique_lock lock(m_job->mutex);
    m_job->stopped.wait_for(lock, ShutdownWait, [this] { return !m_job->running; });
}

void BackgroundWork::start(Work work, const Bilingual &label, Language language,
                           std::optional<ProgressItems> items)
{
    Q_ASSERT(!m_job);
    m_job = std::make_shared<Job>();
    if (!m_dialog) {
        m_dialog = new QProgressDialog(m_dialogParent);
        m_dialog->setObjectName(QStringLiteral("BackgroundProgress"));
        // The dialog is as wide as its short label; the title must still be read whole.
        const QString title = QString::fromUtf16(ApplicationTitle);
        m_dialog->setWindowTitle(title);
        m_dialog->setMinimumWidth(Messages::titleRoomWidth(title));
        // A main window is held by disabling its content instead (holdInput).
        if (!qobject_cast<QMainWindow *>(m_dialogParent))
            m_dialog->setWindowModality(Qt::WindowModal);
        m_dialog->setMinimumDuration(ProgressDelayMilliseconds);
        m_dialog->setRange(0, ProgressSteps);
        m_dialog->setAutoClose(false);
        m_dialog->setAutoReset(false);
        connect(m_dialog, &QProgressDialog::canceled, this, &BackgroundWork::cancel);
    }
    m_label = label.text(language);
    m_language = language;
    m_items = items;
    m_dialog->setLabelText(m_label);
    m_dialog->setCancelButtonText(CancelText.text(language));
    m_dialog->setValue(0);
    m_started.start();
    m_progressTimer->start();

    std::thread([job = m_job, mailbox = m_mailbox, work = std::move(work)] {
        CountControl control;
        control.cancelRequested = &job->cancelRequested;
        control.progress = [&job](quint64 done, quint64 size) {
            job->size.store(size, std::memory_order_relaxed);
            job->done.store(done, std::memory_order_relaxed);
        };
        control.itemProgress = [&job](quint64 done, quint64 total) {
            job->itemsTotal.store(total, std::memory_order_relaxed);
            job->items.store(done, std::memory_order_relaxed);
            job->itemsReported.store(true, std::memory_order_relaxed);
        };
        Delivery delivery;
        try {
            delivery = work(control);
        } catch (...) {
            // The work reports its own failures; anything else ends it without a result.
        }
        {
            const std::lock_guard lock(mailbox->mutex);
            if (BackgroundWork *owner = mailbox->owner) {
                QMetaObject::invokeMethod(
                    owner, [owner, job, delivery] { owner->deliver(job, delivery); },
                    Qt::QueuedConnection);
            }
        }
        const std::lock_guard lock(job->mutex);
        job->running = false;
        job->stopped.notify_all();
    }).detach();
}

void BackgroundWork::cancel()
{
    if (!m_job)
        return;
    m_job->cancelRequested = true;
    m_job.reset();
    finish();
    Q_EMIT ended();
}

void BackgroundWork::deliver(const std::shared_ptr<Job> &job, const Delivery &delivery)
{
    if (job != m_job) // cancelled: its end was reported then
        return;
    m_job.reset();
    finish();
    if (delivery)
        delivery();
    Q_EMIT ended();
}

void BackgroundWork::finish()
{
    m_progressTimer->stop();
    m_dialog->reset();
    // Without auto-close, reset() leaves a shown dialog standing; it must go with the work.
    m_dialog->hide();
    holdInput(false);
}

void BackgroundWork::holdInput(bool held)
{
    auto *window = qobject_cast<QMainWindow *>(m_dialogParent);
    QWidget *content = window ? window->centralWidget() : nullptr;
    if (!content || held == m_inputHeld)
        return;
    m_inputHeld = held;
    if (held) {
        m_focus = QApplication::focusWidget();
        content->setEnabled(false);
        return;
    }
    content->setEnabled(true);
    if (m_focus && m_focus->isEnabled())
        m_focus->setFocus(Qt::OtherFocusReason);
    m_focus.clear();
}

void BackgroundWork::showProgress()
{
    if (!m_job)
        return;
    const quint64 size = m_job->size.load(std::memory_order_relaxed);
    const quint64 done = m_job->done.load(std::memory_order_relaxed);
    // The dialog shows itself from setValue(), which a busy bar never gets.
    if (!m_dialog->isVisible() && m_started.elapsed() >= ProgressDelayMilliseconds)
        m_dialog->show();
    // Input is held from then on, as a modal dialog would hold it once shown.
    if (m_dialog->isVisible())
        holdInput(true);
    if (const QString text = progressText(); text != m_dialog->labelText())
        m_dialog->setLabelText(text);
    // Until the size is known, and for pipes and the like, a busy bar.
    m_dialog->setMaximum(size == 0 ? 0 : ProgressSteps);
    if (size == 0)
        return;
    const long double fraction =
        static_cast<long double>(std::min(done, size)) / static_cast<long double>(size);
    m_dialog->setValue(static_cast<int>(fraction * (ProgressSteps - 1)));
}

QString BackgroundWork::progressText() const
{
    const QLocale locale = localeOf(m_language);
    QString text = m_label;
    if (m_items && m_job->itemsReported.load(std::memory_order_relaxed)) {
        const quint64 items = m_job->items.load(std::memory_order_relaxed);
        const quint64 total = m_job->itemsTotal.load(std::memory_order_relaxed);
        text += u'\n' + (total == 0 ? m_items->done.text(m_language).arg(locale.toString(items))
                                    : m_items->doneOf.text(m_language)
                                          .arg(locale.toString(items), locale.toString(total)));
    }
    const quint64 done = m_job->done.load(std::memory_order_relaxed);
    const quint64 size = m_job->size.load(std::memory_order_relaxed);
    if (done == 0)
        return text;
    const auto amount = [this, &locale](quint64 bytes) {
        double scaled = static_cast<double>(bytes) / 1024.0;
        std::size_t unit = 0;
        for (; scaled >= 1024.0 && unit + 1 < ByteUnits.size(); ++unit)
            scaled /= 1024.0;
        return ByteUnits[unit].text(m_language).arg(locale.toString(scaled, 'f', 1));
    };
    text +=
        u'\n' +
        (size == 0
             ? BytesReadText.text(m_language).arg(amount(done))
             : BytesReadOfText.text(m_language).arg(amount(std::min(done, size)), amount(size)));
    return text;
}
