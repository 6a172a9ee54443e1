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

const std::array<CaptionText, 33> FurtherCaptionTexts = {{
    {"N1", {u"Файл", u"File"}},
    {"N4", {u"Закрыть", u"Close"}},
    {"N2", {u"Настройки", u"Settings"}},
    {"N3", {u"Справка", u"Help"}},
    {"N6", {u"О программе", u"About"}},
    {"Label2", {u"Пароли дураков", u"Idiots' passwords"}},
    {"Label41", {u"Файл ключей", u"Key file"}},
    {"Button3", {u"Открыть...", u"Open..."}},
    {"Label20", {u"Вероятность удвоения", u"Probability of doubling"}},
    {"Label21", {u"Вероятность исчезновения", u"Probability of disappearance"}},
    {"Label23", {u"Граница популяции", u"Population bound"}},
    {"Label22", {u"Трафик на узел", u"Traffic per node"}},
    {"RadioButton9", {u"БитКоин", u"Bitcoin"}},
    {"RadioButton11", {u"Рубль", u"Ruble"}},
    {"RadioButton10", {u"Доллар", u"Dollar"}},
    {"LabeledEdit1Label", {u"Сложность генерации", u"Mining difficulty"}},
    {"LabeledEdit2Label", {u"МегаХеш в секунду", u"Megahashes per second"}},
    {"LabeledEdit3Label", {u"Готовых блоков", u"Blocks mined"}},
    {"LabeledEdit4Label", {u"Награда на блок", u"Reward per block"}},
    {"Label42", {u"Размер ячейки (px)", u"Cell size (px)"}},
    {"LabeledEdit5Label", {u"Строка(ASCII)", u"Text (ASCII)"}},
    {"LabeledEdit6Label", {u"Число (HEX)", u"Number (HEX)"}},
    {"Label24", {u"Количество объектов", u"Number of agents"}},
    {"Button1", {u"Стоп", u"Stop"}},
    {"Label40",
     {u"Системы счисления - от двоичной до base-36", u"Number systems - from binary to base-36"}},
    {"N7", {u"Сохранить таблицу…", u"Save table…"}},
    {"N8", {u"Сохранить текст…", u"Save text…"}},
    {"N9", {u"Сохранить график…", u"Save chart…"}},
    {"N10", {u"Печать…", u"Print…"}},
    {"N11", {u"Недавние файлы", u"Recent files"}},
    {"N12", {u"Очистить список", u"Clear list"}},
    {"N13", {u"Сбросить настройки", u"Reset settings"}},
    {"N14", {u"Сохранить план масок…", u"Save mask plan…"}},
}};

const Bilingual &captionOf(const char *control)
{
    const auto named = [control](const CaptionText &text) {
        return std::strcmp(text.control, control) == 0;
    };
    const auto found = std::find_if(CaptionTexts.begin(), CaptionTexts.end(), named);
    if (found != CaptionTexts.end())
        return found->text;
    const auto further =
        std::find_if(FurtherCaptionTexts.begin(), FurtherCaptionTexts.end(), named);
    Q_ASSERT(further != FurtherCaptionTexts.end());
    return further->text;
}
