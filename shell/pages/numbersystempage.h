// Kestrune — page "k": the numbers 1 to 255 in every base from 2 to 36.
#pragma once

#include "shell/methodpage.h"

class NumberSystemPage : public MethodPage {
    Q_OBJECT
public:
    explicit NumberSystemPage(PageHost &host);

    void calculate() override;
};
