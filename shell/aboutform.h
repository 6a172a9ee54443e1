// Kestrune — the about window: a flame rising from the program's name over two text pages.
#pragma once

#include "calc/fire.h"
#include "format/language.h"

#include <QDialog>
#include <QImage>

class QTabWidget;
class QTimer;
class RandomSource;

class TAboutForm : public QDialog {
    Q_OBJECT
public:
    TAboutForm(RandomSource &random, QWidget *parent = nullptr);

    void setRandomSource(RandomSource &random) { m_random = &random; }
    const Fire &fire() const { return m_fire; }
    QTimer *timer() const { return m_timer1; }
    // The flame as drawn so far, in window coordinates.
    const QImage &flameLayer() const { return m_flameLayer; }

    void Timer1Timer();
    // Title, page names, button and both texts in the interface language.
    void retranslate(Language language);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    RandomSource *m_random;
    Fire m_fire;
    QImage m_flameLayer;
    QTimer *m_timer1;
    QTabWidget *m_pageControl1;
};
