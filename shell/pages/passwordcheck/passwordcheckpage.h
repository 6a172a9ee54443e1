// Kestrune — page "m": the password check. The password (masked unless shown), the attack
// rate and the lists to plan with go in; the output table says what the password is and
// where it falls, the chart compares the attacks' times. The password is never kept: not in
// the settings, not in the table, and the field is emptied when the window closes.
#pragma once

#include "calc/passwordcheck/passwordcheck.h"
#include "shell/methodpage.h"

#include <QByteArray>
#include <QDateTime>
#include <memory>
#include <optional>

class AttackRatePicker;
class BackgroundWork;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

class PasswordCheckPage : public MethodPage {
    Q_OBJECT
public:
    explicit PasswordCheckPage(PageHost &host);

    // Refusals (no password, no rate, page c without an analysed file) throw
    // CalculationError and change nothing. With page c's file the file is searched off the
    // GUI thread and the table follows when that has ended (checkFinished).
    void calculate() override;
    void formShow() override;
    void languageChanged() override;
    std::optional<LayoutKind> layout() const override { return LayoutKind::PasswordCheck; }
    bool drawChart(QImage &bitmap) override;
    quint32 rowColour(int row) const override;

    bool isChecking() const;

Q_SIGNALS:
    // A started search of page c's file has ended: shown, reported as failed, or cancelled.
    void checkFinished();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showResult() override;
    void retranslate();
    long double chosenRate() const;
    void checkWithFile(PasswordCheckInput input, const QStringList &words);
    void showResult(PasswordCheckInput input);
    void showTable();
    void forgetPassword();

    QLineEdit *m_edit50 = nullptr;
    QCheckBox *m_checkBox50 = nullptr;
    QLabel *m_label50 = nullptr;
    QLabel *m_label51 = nullptr;
    AttackRatePicker *m_picker = nullptr;
    QComboBox *m_comboBox50 = nullptr;
    QCheckBox *m_checkBox51 = nullptr;
    QCheckBox *m_checkBox52 = nullptr;
    BackgroundWork *m_work;
    QByteArray m_builtInList;
    // Page c's file ranked once: checks against the same unchanged file reuse it.
    struct RankedFile {
        DictionaryInput input;
        QDateTime modified;
        qint64 size = 0;
        std::shared_ptr<const ListRanking> ranking;
    };
    std::optional<RankedFile> m_rankedFile;
    // The last check, kept so that a language switch can word it anew; holds the password,
    // so it goes with the field when the window closes.
    std::optional<PasswordCheckInput> m_input;
    PasswordCheckResult m_result;
    quint64 m_tableResult = 0;
};
