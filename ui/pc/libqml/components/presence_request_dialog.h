#pragma once

#include "libqml/window/window.h"

#include <QtCore/QPointer>

class QAbstractItemModel;

namespace Kelvo {
namespace Contacts {
class IContact;
}
namespace Sessions {
class SessionManagerBase;
}
} // namespace Kelvo

namespace Utils {
class ClientServices;
}

namespace QML {

// The small window that lists the users who ask to see the signed-in user's
// availability, with Accept and Decline for each. It shows itself when
// requests arrive and hides when none are left; closing it puts the
// remaining requests aside. One per session, deleted when the session ends.
//
// A row's contact is the model's data of role 326 at column 0. Accepting,
// declining and putting a request aside are the contact's operations; each
// removes the request from the model once the server answered.
class PresenceRequestDialog : public Window
{
    Q_OBJECT
    Q_PROPERTY(QAbstractItemModel *model READ getModel CONSTANT)
    Q_PROPERTY(int itemHeight READ getItemHeight WRITE setItemHeight NOTIFY itemHeightChanged)
    Q_PROPERTY(int heightExtraSpacing READ getHeightExtraSpacing WRITE setHeightExtraSpacing NOTIFY
                   heightExtraSpacingChanged)

public:
    static constexpr int s_ContactRole = 326;
    // The contact's request state for a request put aside unanswered.
    static constexpr int s_HandledRequestState = 2;

    // services: whether the variant keeps windows on top, and the main window
    // the dialog opens by; may be null.
    PresenceRequestDialog(Kelvo::Sessions::SessionManagerBase *sessionManager,
                          QAbstractItemModel *model, const Utils::ClientServices *services);

    QAbstractItemModel *getModel() const;
    int getItemHeight() const;
    void setItemHeight(int height);
    int getHeightExtraSpacing() const;
    void setHeightExtraSpacing(int spacing);

    // The contact of a row, null when the row has none.
    Q_INVOKABLE QObject *contactAt(int row) const;

    QSize minimumSize() const override;
    // Puts every remaining request aside and hides; false: the window is not deleted.
    bool handleClose() override;

signals:
    void itemHeightChanged();
    void heightExtraSpacingChanged();

public slots:
    void showAndActivate() override;
    void add(QObject *c);
    void decline(QObject *c);

protected:
    bool event(QEvent *event) override;

private slots:
    void modelDataChanged();
    void onDataChanged();

private:
    void fitToRows();
    void placeOnMainWindowScreen();

    QPointer<QAbstractItemModel> m_Model;
    int m_ItemHeight = 0;
    int m_HeightExtraSpacing = 0;
    QPointer<Kelvo::Sessions::SessionManagerBase> m_SessionManager;
    QPointer<const Utils::ClientServices> m_Services;
    bool m_Closing = false;
};

} // namespace QML
