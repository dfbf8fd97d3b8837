/*
 * Reads the ring catalogue from the program's resources and finds its default rings. Both default
 * functions share one search and differ only in the attribute they look for and the setting they
 * fill.
 */
#include "ring_signals.h"

#include <kelvo/setting/settings.h>
#include <kelvo/utils/string_bytes.h>

#include <QtCore/QFile>
#include <QtCore/QTextStream>

namespace Utils {
namespace Sounds {

namespace {

using Kelvo::Setting::SettingKey;

// The file of the first ringer whose attribute mark reads "true" (case
// heeded), stored under key; empty when none is marked.
QString markedRinger(const Quor::Bytes &mark, SettingKey key, Kelvo::Setting::Settings &settings)
{
    const Quor::Xml::Element root = readRingSignals();
    for (const Quor::Xml::Element &ringer : root.Children()) {
        // A ringer without the attribute is passed over like one marked otherwise; the search goes
        // in document order and stops at the first hit.
        if (ringer.Name() != "ringer" || ringer.getAttribute(mark).Value() != "true")
            continue;
        const QString file = Kelvo::BTQS(ringer.getAttribute("file").Value());
        // Once a file name is stored here, the players find their setting filled at the next
        // construction and do not search the catalogue again.
        settings.setValue(key, file);
        return file;
    }
    return QString();
}

} // namespace

Quor::Xml::Element readRingSignals()
{
    QFile file(QStringLiteral(":/sounds/ring_signals.xml"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return Quor::Xml::Element();
    QTextStream stream(&file);
    const QString text = stream.readAll();
    file.close();
    return Quor::Xml::Parser::parse(Kelvo::QSTB(text), 0);
}

QString defaultRingSignal(Kelvo::Setting::Settings &settings)
{
    return markedRinger("default", SettingKey::IncomingCallRingFile, settings);
}

QString defaultTeamTelephonyRingSignal(Kelvo::Setting::Settings &settings)
{
    return markedRinger("defaultTeamTelephony", SettingKey::BlfRingFile, settings);
}

} // namespace Sounds
} // namespace Utils
