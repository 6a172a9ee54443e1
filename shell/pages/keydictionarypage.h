// Kestrune — page "c": the choice of a key-dictionary file; its analysis is not offered.
#pragma once

#include "shell/methodpage.h"

class QLineEdit;

class KeyDictionaryPage : public MethodPage {
    Q_OBJECT
public:
    explicit KeyDictionaryPage(PageHost &host);

    void calculate() override;

private:
    void Button3Click();

    QLineEdit *m_strFile2 = nullptr;
};
