#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace Kelvo {
namespace RegisterCallProtocol {

// Makes the program the desktop's handler of the dial links (tel:, callto:)
// the freedesktop way: the desktop entry "pellam.desktop" becomes the default
// application of their x-scheme-handler types through xdg-mime. A program
// that runs from a build folder has no installed entry: then one naming the
// running program is written to the user's applications folder first.
class DesktopHandler : public QObject
{
    Q_OBJECT
public:
    static const QString EntryName;

    explicit DesktopHandler(QObject *parent = nullptr);

    // Starts the registration; finished() tells its outcome.
    void claimDialLinks();
    // The types the program claims.
    static QStringList dialLinkTypes();
    // The installed or user entry of the program; empty when there is none.
    static QString findEntry();
    // The text of an entry that starts program with the link (%u), its path
    // quoted as desktop entries quote arguments.
    static QString entryText(const QString &program);

signals:
    void finished(bool ok);

private:
    bool ensureEntry();
};

} // namespace RegisterCallProtocol
} // namespace Kelvo
