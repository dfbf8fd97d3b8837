#include "kelvo/setting/settings_notifier.h"

namespace Kelvo {
namespace Setting {

SettingsNotifier::SettingsNotifier(QObject *parent)
    : QObject(parent)
{ }

} // namespace Setting
} // namespace Kelvo
