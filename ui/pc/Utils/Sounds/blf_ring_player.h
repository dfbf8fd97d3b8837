#pragma once

#include "temporary_file_player.h"

namespace Utils {
namespace Sounds {

// The ring of a monitored (busy-lamp-field) line: the user's choice, user key 66.
class BlfRingPlayer : public TemporaryFilePlayer
{
    Q_OBJECT
public:
    explicit BlfRingPlayer(Kelvo::Sessions::SessionManagerBase *sessionManager,
                           QObject *parent = nullptr);

public slots:
    void onPreferencesChanged();
};

} // namespace Sounds
} // namespace Utils
