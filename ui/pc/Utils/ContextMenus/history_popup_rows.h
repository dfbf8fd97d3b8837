#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QList>

class QAction;
class QMenu;
class QObject;

namespace Kelvo {
namespace Actions {
class Provider;
}
} // namespace Kelvo

namespace Utils {

class MenuHandler;

// The rows of the history popups that come from no core action: voicemail
// handling and marking entries as viewed. Deleting reaches the menu
// handler's signal.
class HistoryPopupRows
{
    Q_DECLARE_TR_FUNCTIONS(Utils::MenuHandler)

public:
    explicit HistoryPopupRows(MenuHandler &handler);

    // The history rows of the selected entries, inserted before before.
    void add(Kelvo::Actions::Provider *provider, QMenu *menu, bool newComms, QAction *before) const;

private:
    void addVoiceMailRows(const QList<QObject *> &sources, QMenu *menu, bool newComms,
                          QAction *before) const;
    void addMarkAsViewedRow(const QList<QObject *> &sources, QMenu *menu) const;

    MenuHandler &m_Handler;
};

} // namespace Utils
