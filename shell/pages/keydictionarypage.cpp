// Kestrune — page "c": the choice of a key-dictionary file.
#include "shell/pages/keydictionarypage.h"

#include "shell/pagehost.h"
#include "shell/sharedstate.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
constexpr Bilingual NotAvailable = {u"Метод расчета в разработке.",
                                    u"Method of calculation is not present."};
// The same title in both interface languages, trailing blank included.
constexpr char16_t DialogTitle[] = u"Выбор файла словаря ключей ";
} // namespace

KeyDictionaryPage::KeyDictionaryPage(PageHost &host) : MethodPage(host, 3)
{
    auto *label = new QLabel(QStringLiteral("Файл ключей"), this);
    label->setObjectName(QStringLiteral("Label41"));
    label->move(8, 8);

    m_strFile2 = new QLineEdit(this);
    m_strFile2->setObjectName(QStringLiteral("StrFile2"));
    m_strFile2->setGeometry(8, 26, 289, 22);

    auto *open = new QPushButton(QStringLiteral("Открыть..."), this);
    open->setObjectName(QStringLiteral("Button3"));
    open->setGeometry(8, 56, 100, 25);
    connect(open, &QPushButton::clicked, this, &KeyDictionaryPage::Button3Click);
}

void KeyDictionaryPage::Button3Click()
{
    const QString chosen = host().chooseFile(QString::fromUtf16(DialogTitle));
    if (!chosen.isEmpty())
        m_strFile2->setText(chosen);
}

// The file is never opened: the analysis of key dictionaries is not part of the program.
void KeyDictionaryPage::calculate()
{
    host().showMessage(NotAvailable.text(host().language()));
}
