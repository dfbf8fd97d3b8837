#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QObject>

namespace Kelvo {
namespace Actions {

// Whether e-mail actions are offered: only while the desktop has a default
// mail application. Told by the user interface, which can look.
class KELVO_EXPORT EmailEnabler : public QObject
{
    Q_OBJECT
public:
    explicit EmailEnabler(QObject *parent = nullptr);

    bool hasDefaultMailApp() const { return m_DefaultMailApp; }
    void setDefaultMailApp(bool set);

signals:
    void defaultMailAppChanged(bool set);

private:
    bool m_DefaultMailApp = false;
};

} // namespace Actions
} // namespace Kelvo
