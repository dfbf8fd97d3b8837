#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

namespace Kelvo {
namespace Setting {
class SettingsNotifier;
}
} // namespace Kelvo
namespace Utils {
class Prompts;
}

// Tells the user, with one message window, that a settings file could not be
// written: the store keeps the changes and writes them with the next change
// or at exit. The store announces a failing file once until it is written
// again; while the window of an earlier failure is still open, a new one is
// not stacked on it.
class SettingsWriteNotice : public QObject
{
    Q_OBJECT

public:
    SettingsWriteNotice(Kelvo::Setting::SettingsNotifier *notifier, Utils::Prompts &prompts,
                        QObject *parent);

private:
    void onWriteFailed(const QString &fileName);

    Utils::Prompts &m_Prompts;
    QPointer<QWidget> m_Shown;
};
