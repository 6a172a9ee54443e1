// Kestrune — the main window: method list, pages, chart strip and output area. It owns the
// shared state and assembles the pages; each method's work lives in its page.
#pragma once

#include "shell/pagehost.h"
#include "shell/sharedstate.h"

#include <QImage>
#include <QMainWindow>
#include <array>
#include <memory>

class ChartStrip;
class LanguageButtons;
class MethodPage;
class PageControl;
class QAction;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class QToolButton;
class SplitterBar;
class StringGrid;
class QDialog;
class RandomSource;
class TAboutForm;

class TMainForm : public QMainWindow, public PageHost {
    Q_OBJECT
public:
    explicit TMainForm(QWidget *parent = nullptr);
    ~TMainForm() override;

    // What the pages work with.
    Language language() const override { return m_state.LangIndex; }
    SharedState &state() override { return m_state; }
    // The program's one uniform generator, seeded once from the system's entropy source.
    RandomSource &random() const override { return *m_random; }
    long double bruteForceRate() const override;
    StringGrid *outputTable() const override { return m_stringGrid1; }
    QPlainTextEdit *textPanel() const override { return m_memo1; }
    QPlainTextEdit *hiddenMemo(int number) const override; // Memo2 .. Memo5
    ChartStrip *chartStrip() const override { return m_image1; }
    QImage &chartBitmap() override { return m_chartBitmap; }
    QTimer *frameTimer() const override { return m_timer2; }
    void showChartStrip(bool shown) override;
    void setChartHeight(int height) override;
    void showMessage(const QString &text) override;
    // The shared open-file dialog: all files or text files, text files preselected; it
    // starts with the name last chosen in it. Returns the chosen path, empty on cancel.
    QString chooseFile(const QString &title) override;
    QWidget *dialogParent() override { return this; }
    // The meme simulation's alarm: the caption warns and list row "m" appears.
    void raiseAlarm() override;

    QToolButton *chartToggle() const { return m_speedButton1; }
    PageControl *pageControl() const { return m_pageControl1; }
    MethodPage *page(int method) const;
    // Tests put a predictable source in its place.
    void setRandomSource(std::unique_ptr<RandomSource> source);
    TAboutForm *aboutForm() const { return m_aboutForm.get(); }

    // The window's routines.
    void ChMethod();
    void VisualFrame();
    void CLS_Canvas() override;
    void TabCLS();
    void VizualData() override;
    void ST1_rewrite() override;
    void ST2_rewrite();
    void ClearTable() override;
    void LanguageChange();
    void BitBtn1Click();
    void setLanguage(Language language);

protected:
    void showEvent(QShowEvent *event) override;
    // Enter in an input field of the active page runs Calculate.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLeftPanel(QWidget *central);
    void buildRightPanel(QWidget *central);
    void buildMenu();
    void FormShow();
    void FormResize();
    void StringGrid2SelectCell(int row);
    void PageControl1Change();
    void SpeedButton1Click();
    quint32 outputRowColour(int row) const;

    SharedState m_state;
    bool m_shown = false;
    QImage m_chartBitmap;
    QString m_lastOpenedFile;

    StringGrid *m_stringGrid2 = nullptr;
    PageControl *m_pageControl1 = nullptr;
    QPushButton *m_bitBtn1 = nullptr;
    LanguageButtons *m_languageButtons = nullptr;
    QWidget *m_panel2 = nullptr;
    QWidget *m_panel6 = nullptr;
    QToolButton *m_speedButton1 = nullptr;
    ChartStrip *m_image1 = nullptr;
    QLabel *m_image3 = nullptr;
    SplitterBar *m_splitter1 = nullptr;
    QGroupBox *m_groupBox2 = nullptr;
    StringGrid *m_stringGrid1 = nullptr;
    QPlainTextEdit *m_memo1 = nullptr;
    std::array<QPlainTextEdit *, 4> m_hiddenMemos{};
    QTimer *m_timer2 = nullptr;
    QAction *m_n5 = nullptr;
    QAction *m_english = nullptr;
    std::unique_ptr<RandomSource> m_random;
    // A window of its own, not a child: its controls share design names with the main window's.
    std::unique_ptr<TAboutForm> m_aboutForm;
    std::array<MethodPage *, 13> m_pages{};
};
