#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QObject>

namespace Kelvo {
namespace Contacts {

// The busy-lamp-field service of the session: the states of the monitored
// users' lines. Ready while the server serves it.
class KELVO_EXPORT BlfController : public QObject
{
    Q_OBJECT
public:
    explicit BlfController(QObject *parent = nullptr);

    bool isControllerReady() const { return m_Ready; }
    void setControllerReady(bool ready);

signals:
    void controllerReadyChanged(bool ready);

private:
    bool m_Ready = false;
};

} // namespace Contacts
} // namespace Kelvo
