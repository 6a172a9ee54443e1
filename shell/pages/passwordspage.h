// Kestrune — page "b": the built-in list of the most common passwords.
#pragma once

#include "shell/methodpage.h"

class PasswordsPage : public MethodPage {
    Q_OBJECT
public:
    explicit PasswordsPage(PageHost &host);

    void calculate() override;
};
