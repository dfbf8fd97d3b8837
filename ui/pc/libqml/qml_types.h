#pragma once

namespace QML {

// Makes the program's classes known to QML as module "Tarvent" 2.0, once
// per process; later calls do nothing.
void registerQmlTypes();

} // namespace QML
