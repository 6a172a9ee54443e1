// Kestrune — one long computation off the GUI thread at a time, with a progress dialog that
// appears when the work takes a while and a Cancel button. The pages that read large files
// share it.
#pragma once

#include "format/language.h"

#include <QElapsedTimer>
#include <QObject>
#include <functional>
#include <memory>

class QProgressDialog;
class QTimer;
class QWidget;
struct CountControl;

inline constexpr Bilingual ReadingFileText{u"Чтение файла…", u"Reading the file…"};

class BackgroundWork : public QObject {
    Q_OBJECT
public:
    // What a computation hands back to the GUI thread: run there once it has ended, unless
    // the work was cancelled in the meantime.
    using Delivery = std::function<void()>;
    using Work = std::function<Delivery(const CountControl &control)>;

    BackgroundWork(QWidget *dialogParent, QObject *parent);
    // Cancels a running computation and waits for it only briefly: a computation stuck in the
    // system (a read that never returns) must not keep the program from ending.
    ~BackgroundWork() override;

    bool isRunning() const { return m_job != nullptr; }
    // Starts work on a thread of its own, label saying what it does; ended() follows in every
    // case. Only one computation runs at a time: start() is not called while isRunning().
    void start(Work work, const Bilingual &label, Language language);
    // What Cancel does: the computation is told to stop, its result will be dropped, and the
    // caller is free at once.
    void cancel();

Q_SIGNALS:
    // The computation has ended: delivered, or cancelled.
    void ended();

private:
    struct Job;
    struct Mailbox;
    void showProgress();
    void deliver(const std::shared_ptr<Job> &job, const Delivery &delivery);
    void finish();

    QWidget *m_dialogParent;
    QProgressDialog *m_dialog = nullptr;
    QTimer *m_progressTimer;
    QElapsedTimer m_started;
    std::shared_ptr<Job> m_job;
    // How every thread this object started reaches it, until it is gone.
    std::shared_ptr<Mailbox> m_mailbox;
};
