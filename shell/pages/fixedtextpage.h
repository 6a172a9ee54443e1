// Kestrune — page "l": the fixed text, readable once the meme simulation raised its alarm.
#pragma once

#include "shell/methodpage.h"

class FixedTextPage : public MethodPage {
    Q_OBJECT
public:
    explicit FixedTextPage(TMainForm &form);

    void calculate() override;

private:
    void ShowAgryBear();
};
