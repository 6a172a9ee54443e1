// Kestrune — accessible names for every control.
#include "shell/accessibility.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {
// Set by this pass, so a later pass may replace it with the caption of the new language.
const char *const GeneratedName = "kestruneGeneratedAccessibleName";

// The label a user reads for an input: its buddy, else the nearest label to its left or
// above it within the same parent.
QString labelFor(const QWidget *input)
{
    const QWidget *parent = input->parentWidget();
    if (!parent)
        return {};
    const QRect place = input->geometry();
    const QLabel *nearest = nullptr;
    int best = 0;
    for (const QLabel *label : parent->findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
        if (label->buddy() == input)
            return label->text();
        const QRect text = label->geometry();
        const bool left = text.right() <= place.left() + 4 &&
                          std::abs(text.center().y() - place.center().y()) <= place.height();
        const bool above = text.bottom() <= place.top() + 4 &&
                           std::abs(text.left() - place.left()) <= 40;
        if (!left && !above)
            continue;
        const int distance = std::abs(text.center().x() - place.left()) +
                             std::abs(text.center().y() - place.center().y());
        if (!nearest || distance < best) {
            nearest = label;
            best = distance;
        }
    }
    return nearest && best < 200 ? nearest->text() : QString();
}

QString captionOf(const QWidget *widget)
{
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        return button->text().isEmpty() ? button->toolTip() : button->text();
    if (const auto *group = qobject_cast<const QGroupBox *>(widget))
        return group->title();
    if (qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QComboBox *>(widget) ||
        qobject_cast<const QAbstractSlider *>(widget) ||
        qobject_cast<const QPlainTextEdit *>(widget) ||
        qobject_cast<const QAbstractItemView *>(widget))
        return labelFor(widget);
    return {};
}
} // namespace

void nameControlsForAccessibility(QWidget *root)
{
    for (QWidget *widget : root->findChildren<QWidget *>()) {
        const bool generated = widget->property(GeneratedName).toBool();
        if (!widget->accessibleName().isEmpty() && !generated)
            continue;
        QString name = captionOf(widget).trimmed();
        if (name.isEmpty())
            name = widget->toolTip();
        name.remove(u'&');
        if (name.isEmpty() && (generated || qobject_cast<QAbstractButton *>(widget) ||
                               qobject_cast<QLineEdit *>(widget) ||
                               qobject_cast<QComboBox *>(widget)))
            name = widget->objectName();
        if (name.isEmpty())
            continue;
        widget->setAccessibleName(name);
        widget->setProperty(GeneratedName, true);
    }
}
