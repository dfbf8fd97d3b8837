#pragma once

// What a test reads back of toasts and sounds: the journal's entries of one
// kind, the sound files played and the toasts on screen.
#include "libqml/components/communication_notification.h"

#include <kelvo/sim/scenario.h>

#include <QtCore/QJsonObject>
#include <QtCore/QStringList>
#include <QtGui/QGuiApplication>

#include <algorithm>

namespace {

// What the journal holds of one kind, requests and notices alike, in order.
QVector<QJsonObject> journaled(const Kelvo::Sim::Scenario &scenario, const QString &name)
{
    QVector<QJsonObject> found;
    for (const QJsonObject &entry : scenario.journal())
        if (entry.value(QStringLiteral("request")).toString() == name)
            found.append(entry.value(QStringLiteral("args")).toObject());
    return found;
}

QStringList playedFiles(const Kelvo::Sim::Scenario &scenario)
{
    QStringList files;
    for (const QJsonObject &args : journaled(scenario, QStringLiteral("playSound")))
        files << args.value(QStringLiteral("file")).toString();
    return files;
}

// The toasts on screen, lowest first.
QList<QML::CommunicationNotification *> shownToasts()
{
    QList<QML::CommunicationNotification *> toasts;
    for (QWindow *window : QGuiApplication::topLevelWindows())
        if (auto *toast = qobject_cast<QML::CommunicationNotification *>(window))
            if (toast->isVisible())
                toasts << toast;
    std::sort(toasts.begin(), toasts.end(), [](QWindow *a, QWindow *b) { return a->y() > b->y(); });
    return toasts;
}

} // namespace
