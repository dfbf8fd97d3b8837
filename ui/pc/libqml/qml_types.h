#pragma once

class QJSEngine;
class QObject;
class QQmlEngine;

namespace QML {

// Makes the program's classes known to QML as module "Tarvent" 2.0, once
// per process; later calls do nothing.
void registerQmlTypes();

// The singletons AppInfo, Logger and QmlHelper: each call makes a new object
// without a parent, which the engine then owns.
QObject *appInfoSingletonProvider(QQmlEngine *engine, QJSEngine *scriptEngine);
QObject *loggerSingletonProvider(QQmlEngine *engine, QJSEngine *scriptEngine);
QObject *qmlHelperSingletonProvider(QQmlEngine *engine, QJSEngine *scriptEngine);

} // namespace QML
