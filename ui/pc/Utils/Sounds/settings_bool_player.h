#pragma once

#include "temporary_file_player.h"

#include <kelvo/setting/setting_key.h>

namespace Utils {
namespace Sounds {

// A player switched on and off by a boolean setting (default on), read at
// every play so that a change counts from the next sound.
class SettingsBoolPlayer : public TemporaryFilePlayer
{
    Q_OBJECT
public:
    SettingsBoolPlayer(Kelvo::Sessions::SessionManagerBase *sessionManager,
                       Kelvo::Setting::SettingKey enablingKey, const QString &file,
                       QObject *parent = nullptr);

public slots:
    void play() override;

private:
    Kelvo::Setting::SettingKey m_EnablingKey;
};

} // namespace Sounds
} // namespace Utils
