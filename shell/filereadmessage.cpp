// Kestrune — the message a page shows when the file it was to read could not be read.
#include "shell/filereadmessage.h"

#include "calc/bytecounter.h"
#include "shell/pagehost.h"

namespace {
constexpr Bilingual OpenFailedText = {u"Не удалось открыть файл «%1»: %2",
                                      u"Cannot open the file \"%1\": %2"};
constexpr Bilingual ReadFailedText = {u"Ошибка чтения файла «%1»: %2",
                                      u"Error reading the file \"%1\": %2"};
} // namespace

QString fileReadMessage(const FileReadError &error, Language language)
{
    const Bilingual &text =
        error.stage() == FileReadError::Stage::Open ? OpenFailedText : ReadFailedText;
    return text.text(language).arg(error.path(), error.reason()) + u'.';
}

BackgroundWork::Delivery readFailureDelivery(PageHost &host, const FileReadError &error,
                                             Language language)
{
    return [&host, message = fileReadMessage(error, language)] { host.showMessage(message); };
}
