// Kestrune — one long computation off the GUI thread at a time, with a progress dialog that
// appears when the work takes a while and a Cancel button. The pages that read large files
// share it. While it runs, the main window's content takes no input, but the window itself
// stays free: closing it (title bar, Alt+F4, the File menu) must reach it and cancel the work,
// which a modal dialog would swallow.
#pragma once

#include "format/language.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

class QProgressDialog;
class QTimer;
class QWidget;
struct CountControl;

inline constexpr Bilingual ReadingFileText{u"Чтение файла…", u"Reading the file…"};

// How the counts a computation reports besides bytes read under its label: done, with "%1"
// for the count, and doneOf with "%1" and "%2" for the count and the total.
struct ProgressItems {
    Bilingual done;
    Bilingual doneOf;
};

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
    // Under the label the dialog shows the bytes read and, with items, the work's own count.
    void start(Work work, const Bilingual &label, Language language,
               std::optional<ProgressItems> items = std::nullopt);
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
    QString progressText() const;
    void deliver(const std::shared_ptr<Job> &job, const Delivery &delivery);
    void finish();
    // The window's content, or the dialog's parent as a whole, stops or resumes taking input.
    void holdInput(bool held);

    QWidget *m_dialogParent;
    // What had the keyboard focus when input was held, given it back afterwards.
    QPointer<QWidget> m_focus;
    bool m_inputHeld = false;
    QProgressDialog *m_dialog = nullptr;
    QTimer *m_progressTimer;
    QElapsedTimer m_started;
    QString m_label;
    Language m_language = Language::Russian;
    std::optional<ProgressItems> m_items;
    std::shared_ptr<Job> m_job;
    // How every thread this object started reaches it, until it is gone.
    std::shared_ptr<Mailbox> m_mailbox;
};
