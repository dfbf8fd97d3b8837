#pragma once

#include <QtCore/QProcessEnvironment>
#include <QtCore/QString>

// The environment of a probe process that the test program starts from
// itself: this one's, with a profile (home, data, settings and cache folders)
// of its own under home.
inline QProcessEnvironment probeEnvironment(const QString &home)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/cache"));
    return environment;
}
