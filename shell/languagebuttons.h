// Kestrune — the two flag buttons that choose the interface language.
#pragma once

#include "format/language.h"

#include <QWidget>

class QToolButton;

class LanguageButtons : public QWidget {
    Q_OBJECT
public:
    explicit LanguageButtons(QWidget *parent = nullptr);

    // Moves the pressed flag without raising a choice.
    void showLanguage(Language language);

Q_SIGNALS:
    void chosen(Language language);

private:
    QToolButton *m_russian;
    QToolButton *m_english;
};
