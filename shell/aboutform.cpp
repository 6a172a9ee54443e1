// Kestrune — the about window.
#include "shell/aboutform.h"

#include "calc/colours.h"
#include "shell/artwork.h"
#include "shell/resourcetext.h"

#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr Bilingual AboutTitle{u"О программе", u"About"};
constexpr Bilingual LicenceTitle{u"Лицензия", u"Licence"};
constexpr Bilingual OkCaption{u"Ок", u"OK"};
// The resource paths of the two texts.
constexpr Bilingual AboutText{u":/about/about.txt", u":/about/about.en.txt"};
constexpr Bilingual LicenceText{u":/about/license.txt", u":/about/license.en.txt"};

constexpr QSize ClientSize(562, 686);

QLabel *versionLabel(const QString &name, const QString &text, QPoint place, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    QFont font(QStringLiteral("Fixedsys"));
    font.setPixelSize(16);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: rgb(0, 255, 0); background: black;"));
    label->move(place);
    label->adjustSize();
    return label;
}

QWidget *textPage(const QString &memoName, const QString &text)
{
    auto *panel = new QWidget;
    panel->setStyleSheet(QStringLiteral("background: black;"));
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *memo = new QPlainTextEdit(text, panel);
    memo->setObjectName(memoName);
    memo->setReadOnly(true);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    memo->setFont(font);
    memo->setStyleSheet(QStringLiteral(
        "QPlainTextEdit { background: rgb(192, 192, 192); color: rgb(128, 0, 0); }"));
    layout->addWidget(memo);
    return panel;
}
} // namespace

TAboutForm::TAboutForm(RandomSource &random, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_random(&random), m_flameLayer(Fire::Width + 1, Fire::Height + 17, QImage::Format_RGB32),
      m_timer1(new QTimer(this)), m_pageControl1(new QTabWidget(this))
{
    setObjectName(QStringLiteral("AboutForm"));
    setWindowTitle(QStringLiteral("О программе"));
    setFixedSize(ClientSize);
    setModal(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_flameLayer.fill(Colours::Black);

    auto *image1 = new QLabel(this);
    image1->setObjectName(QStringLiteral("Image1"));
    const QImage namePicture = fireNamePicture();
    image1->setPixmap(QPixmap::fromImage(namePicture));
    image1->setGeometry(8, 8, Fire::Width, Fire::Height);
    image1->hide();
    m_fire.GetReady(namePicture);

    auto *image3 = new QLabel(this);
    image3->setObjectName(QStringLiteral("Image3"));
    image3->setPixmap(logoPicture());
    image3->setGeometry(32, 64, 128, 96);

    versionLabel(QStringLiteral("Label1"), QStringLiteral("Version 5.0."), {248, 96}, this);
    versionLabel(QStringLiteral("Label17"), QStringLiteral("IT security estimates"), {240, 112},
                 this);

    m_pageControl1->setObjectName(QStringLiteral("PageControl1"));
    m_pageControl1->setGeometry(8, 168, 537, 473);
    m_pageControl1->setDocumentMode(true);
    m_pageControl1->addTab(textPage(QStringLiteral("Memo1"), QString()), QString());
    m_pageControl1->addTab(textPage(QStringLiteral("Memo2"), QString()), QString());
    m_pageControl1->setCurrentIndex(1);

    auto *image2 = new QLabel(this);
    image2->setObjectName(QStringLiteral("Image2"));
    image2->setPixmap(smallLogoPicture());
    image2->setGeometry(8, 648, 113, 33);

    auto *ok = new QPushButton(this);
    ok->setObjectName(QStringLiteral("BitBtn1"));
    ok->setGeometry(432, 656, 107, 25);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(20);
    connect(m_timer1, &QTimer::timeout, this, &TAboutForm::Timer1Timer);
    retranslate(Language::Russian);
}

void TAboutForm::retranslate(Language language)
{
    setWindowTitle(AboutTitle.text(language));
    m_pageControl1->setTabText(0, AboutTitle.text(language));
    m_pageControl1->setTabText(1, LicenceTitle.text(language));
    findChild<QPushButton *>(QStringLiteral("BitBtn1"))->setText(OkCaption.text(language));
    findChild<QPlainTextEdit *>(QStringLiteral("Memo1"))
        ->setPlainText(resourceText(AboutText.text(language)));
    findChild<QPlainTextEdit *>(QStringLiteral("Memo2"))
        ->setPlainText(resourceText(LicenceText.text(language)));
}

void TAboutForm::Timer1Timer()
{
    m_fire.Timer1Timer(*m_random);
    m_fire.draw(m_flameLayer);
    update(m_flameLayer.rect());
}

void TAboutForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    m_timer1->start();
}

void TAboutForm::hideEvent(QHideEvent *event)
{
    m_timer1->stop();
    QDialog::hideEvent(event);
}

void TAboutForm::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    painter.drawImage(0, 0, m_flameLayer);
}
