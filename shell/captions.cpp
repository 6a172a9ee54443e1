// Kestrune — the captions the language switch rewrites.
#include "shell/captions.h"

#include <algorithm>
#include <cstring>

const std::array<CaptionText, 32> CaptionTexts = {{
    {"GroupBox5", {u"Исходные данные", u"Input data"}},
    {"GroupBox2", {u"Данные вычислений", u"Output data"}},
    {"SpeedButton1", {u"Визуализация", u"Visualisation"}},
    {"BitBtn1", {u"Рассчитать!", u"Calculate!"}},
    {"Lab1", {u"Скорость", u"Speed"}},
    {"Lab2", {u"Множитель", u"Factor"}},
    {"Lab3", {u"Алфавит", u"Alphabet"}},
    {"Lab4", {u"Знаков", u"Symbols"}},
    {"CheckBox7", {u"пробел", u"space"}},
    {"CheckBox8", {u"печатные", u"printed"}},
    {"CheckBox9", {u"все (256)", u"all (256)"}},
    {"ChBox1", {u"учесть вложенные ключи", u"encapsulated keys"}},
    {"RadioButton1", {u"время", u"time"}},
    {"RadioButton2", {u"вероятность", u"probability"}},
    {"Label3", {u"Файл", u"File"}},
    {"Button2", {u"Открыть...", u"Open..."}},
    {"Label1", {u"Кодировка", u"Code"}},
    {"CheckBox11", {u"Сортировать по частоте", u"Sorting for frequency"}},
    {"Label4", {u"Скорость", u"Speed"}},
    {"GroupBox3", {u"Единица измерения", u"Unit of measurement"}},
    {"CheckBox10", {u"Десятичная система", u"Dec system"}},
    {"Label14", {u"длина ключа", u"key length"}},
    {"Label16", {u"количество", u"amount"}},
    {"Label15", {u"колонок", u"cols"}},
    {"Label19", {u"пробелов", u"spaces"}},
    {"Label17", {u"Источник", u"Source"}},
    {"RadioButton5", {u"случайное число (0..1)", u"random number (0..1)"}},
    {"RadioButton7", {u"дата", u"date"}},
    {"RadioButton8", {u"дата + время", u"date + time"}},
    {"RadioButton6", {u"мастер-ключ", u"master-key"}},
    {"CheckBox19", {u"Нумерация", u"Numbering"}},
    {"CheckBox21", {u"сверху вниз", u"up to down"}},
}};

const Bilingual &captionOf(const char *control)
{
    const auto found =
        std::find_if(CaptionTexts.begin(), CaptionTexts.end(), [control](const CaptionText &text) {
            return std::strcmp(text.control, control) == 0;
        });
    Q_ASSERT(found != CaptionTexts.end());
    return found->text;
}

QString unreadableFieldMessage(const char *control, Language language)
{
    return unreadableFieldMessage(captionOf(control), language);
}

QString unreadableFieldMessage(const Bilingual &caption, Language language)
{
    static constexpr Bilingual Message{
        u"Не удалось прочитать поле «%1»: нужно число больше нуля",
        u"Cannot read the field \"%1\": a number above zero is needed"};
    return Message.text(language).arg(caption.text(language));
}
