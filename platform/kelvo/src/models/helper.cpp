/*
 * Decides by the stored interface language, or else the caller's default, whether furigana
 * applies: a code starting with "ja" counts, such as "ja_JP".
 */
#include "kelvo/models/helper.h"

#include "kelvo/setting/setting_key.h"
#include "kelvo/setting/settings.h"

namespace Kelvo {
namespace Models {

bool Helper::furiganaSelected(const QString &defaultLanguage)
{
    const QString language = Setting::Settings()
                                 .value(Setting::SettingKey::InterfaceLanguage, defaultLanguage)
                                 .toString();
    return language.startsWith(QLatin1String("ja"));
}

} // namespace Models
} // namespace Kelvo
