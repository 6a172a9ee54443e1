// Kestrune — the two flag buttons that choose the interface language.
#include "shell/languagebuttons.h"

#include "shell/flags.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QToolButton>

namespace {
QToolButton *flagButton(const QString &name, const QIcon &icon, const QString &tip,
                        QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(icon);
    button->setIconSize(QSize(20, 14));
    button->setFixedSize(24, 23);
    button->setCheckable(true);
    button->setAutoRaise(true);
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    return button;
}
} // namespace

LanguageButtons::LanguageButtons(QWidget *parent)
    : QWidget(parent),
      m_russian(flagButton(QStringLiteral("SpeedButton2"), russianFlagIcon(),
                           QStringLiteral("Русский язык"), this)),
      m_english(flagButton(QStringLiteral("SpeedButton3"), unitedStatesFlagIcon(),
                           QStringLiteral("English language"), this))
{
    auto *group = new QButtonGroup(this);
    group->addButton(m_russian);
    group->addButton(m_english);
    group->setExclusive(true);
    m_russian->setChecked(true);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_russian);
    layout->addWidget(m_english);

    connect(m_russian, &QToolButton::clicked, this, [this] { Q_EMIT chosen(Language::Russian); });
    connect(m_english, &QToolButton::clicked, this, [this] { Q_EMIT chosen(Language::English); });
}

void LanguageButtons::showLanguage(Language language)
{
    const QSignalBlocker russian(m_russian);
    const QSignalBlocker english(m_english);
    (language == Language::Russian ? m_russian : m_english)->setChecked(true);
}
