/*
 * A translator that supplies no texts: it calls itself empty and returns a null string, which Qt
 * treats as not found. Its only state is the interface language, read from the settings at
 * construction and again by resetActiveLanguage.
 */
#include "kelvo/utils/on_the_fly_branding_translator.h"

#include "kelvo/setting/settings.h"

#include <quor/apache_logger.h>

namespace Kelvo {
namespace Utils {

OnTheFlyBrandingTranslator::OnTheFlyBrandingTranslator(QObject *parent)
    : QTranslator(parent)
{
    resetActiveLanguage();
}

QString OnTheFlyBrandingTranslator::translate(const char *context, const char *sourceText,
                                              const char *disambiguation, int n) const
{
    Q_UNUSED(context)
    Q_UNUSED(sourceText)
    Q_UNUSED(disambiguation)
    Q_UNUSED(n)
    return QString();
}

bool OnTheFlyBrandingTranslator::isEmpty() const
{
    return true;
}

void OnTheFlyBrandingTranslator::resetActiveLanguage()
{
    // The value is a copy, so a changed setting shows up only after another call.
    m_ActiveLanguage
        = Setting::Settings().value(Setting::SettingKey::InterfaceLanguage, QString()).toString();
    LOG_INFO << "Branding texts follow the language " << m_ActiveLanguage;
}

} // namespace Utils
} // namespace Kelvo
