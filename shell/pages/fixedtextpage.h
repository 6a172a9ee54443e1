// Kestrune — page "l": the fixed text, readable once the meme simulation raised its alarm.
#pragma once

#include "shell/methodpage.h"

class FixedTextPage : public MethodPage {
    Q_OBJECT
public:
    explicit FixedTextPage(PageHost &host);

    void calculate() override;

private:
    void ShowAgryBear();
};
