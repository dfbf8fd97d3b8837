#pragma once

#include <quor/xml.h>

#include <QtCore/QString>

namespace Kelvo {
namespace Setting {
class Settings;
}
} // namespace Kelvo

namespace Utils {
namespace Sounds {

// The root element of the ring-signal catalogue ":/sounds/ring_signals.xml";
// empty when the catalogue cannot be opened.
Quor::Xml::Element readRingSignals();

// The catalogue's default ring of incoming calls (of team telephony), which is
// also stored in settings as the user's choice (user key 64, 66); empty, and
// nothing stored, when the catalogue marks none.
QString defaultRingSignal(Kelvo::Setting::Settings &settings);
QString defaultTeamTelephonyRingSignal(Kelvo::Setting::Settings &settings);

} // namespace Sounds
} // namespace Utils
