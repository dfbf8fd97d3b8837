#pragma once

#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtGui/QKeySequence>

namespace Kelvo {
namespace Configuration {
class Config;
}
} // namespace Kelvo

namespace Utils {

// The application's handler of diagnostic keyboard shortcuts: it watches
// every key event of the application, whichever window has the focus, and
// runs the method that the held combination names. The key event always
// goes on to its target.
class ShortcutHandler : public QObject
{
    Q_OBJECT

public:
    // Installs the handler as an event filter on the application object and
    // adds the entries that are always there.
    explicit ShortcutHandler(QObject *parent);

    // A session opened: its debug window gets a shortcut. Without a
    // configuration nothing changes.
    void enableSessionShortcuts(const Kelvo::Configuration::Config *config);
    // The session closed: its debug-window shortcut goes away.
    void disableSessionShortcuts();
    // The method names of the entries, in the order of their key sequences.
    QStringList activeShortcuts() const;
    // Runs the method of that name on the handler (a slot or a signal).
    void shortcutLinkClicked(const QString &name);

signals:
    void showSessionDebugWindow();
    void shortcutsChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void showQmlLoggerWindow();
    void showStyleView();

private:
    // What tells one delivered key press from the next: the same event object
    // is handed from receiver to receiver, and a later press at the same
    // address differs in key or time.
    struct PressIdentity
    {
        const QEvent *event = nullptr;
        int key = 0;
        ulong timestamp = 0;
        bool operator==(const PressIdentity &other) const
        {
            return event == other.event && key == other.key && timestamp == other.timestamp;
        }
    };

    void onKeyPress(int key);

    QMap<QKeySequence, QString> m_Shortcuts;
    // The plain keys (letters, digits, function keys) held down now.
    QSet<int> m_HeldKeys;
    PressIdentity m_LastPress;
};

} // namespace Utils
