#pragma once

#include "Models/creation_ui_modes.h"
#include "Utils/Communications/tab_data.h"

#include <kelvo/utils/shared_pointer.h>

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QTimer>

class QAbstractItemModel;
class QItemSelectionModel;

namespace Dialogs {
class MessageWindow;
}
namespace Kelvo {
namespace Contacts {
class Contacts;
class IGroup;
} // namespace Contacts
namespace Models {
class ChatHistoryLinksModel;
class ChatModel;
class ContactGroupSortProxy;
class ContactSelectionModel;
class GroupMessagingsFilter;
class GroupMessagingsModel;
class SearchFilter;
class SearchGroups;
class SelectionHandler;
} // namespace Models
namespace Sessions {
class SessionManagerBase;
}
} // namespace Kelvo
namespace Models {
namespace Chat {
class MessageModel;
class SortedMessageModel;
} // namespace Chat
} // namespace Models
namespace Providers {
class Factory;
}

namespace Utils {

class ContactCardData;
class ContactSelectionHandler;
class TextFieldActionsHandler;
class TextSelectionHelper;
namespace Search {
class SearchManager;
}

// The data of the "New..." tab, in which the user starts something without
// an existing conversation: a chat with chosen recipients (with their
// earlier conversation as a preview), a new contact, a new group of
// contacts, or an invitation to My Room. The mode row chooses what; every
// change of mode starts empty. The tab deletes itself once what it started
// is done, or when the user confirms closing it.
class CreationUiData : public TabData
{
    Q_OBJECT
    Q_PROPERTY(QAbstractItemModel *contactModel READ getContactModel CONSTANT)
    Q_PROPERTY(QAbstractItemModel *contactSelectionModel READ getContactSelectionModel CONSTANT)
    Q_PROPERTY(QObject *selectionHandler READ getSelectionHandler CONSTANT)
    Q_PROPERTY(QObject *messageModel READ getMessageModel NOTIFY messageModelChanged)
    Q_PROPERTY(QObject *smileyModel READ getSmileyModel NOTIFY smileyModelChanged)
    Q_PROPERTY(QObject *historyLinksModel READ getHistoryLinksModel NOTIFY historyLinksModelChanged)
    Q_PROPERTY(QObject *profilePictureHelper READ getProfilePictureHelper CONSTANT)
    Q_PROPERTY(QObject *textSelectionHelper READ getTextSelectionHelper CONSTANT)
    Q_PROPERTY(QObject *contactCardData READ getContactCardData CONSTANT)
    Q_PROPERTY(QObject *creationUiModes READ getCreationUiModes NOTIFY creationUiModesChanged)
    Q_PROPERTY(QObject *configXML READ getConfigXML CONSTANT)
    Q_PROPERTY(QString searchText READ getSearchText WRITE setSearchText NOTIFY searchTextChanged)
    Q_PROPERTY(int maxGroupNameLength READ getMaxGroupNameLength CONSTANT)
    Q_PROPERTY(bool hasInputData READ hasInputData WRITE setHasInputData NOTIFY hasInputDataChanged)

public:
    static constexpr int s_SearchDelayMs = 1000;
    // The "Group Chats" group of the search results, shown before the others.
    static constexpr int s_GroupChatsGroupId = 16777207;
    static constexpr int s_GroupChatsOrdering = -10;
    static constexpr int s_MaxGroupNameLength = 256;

    CreationUiData(Providers::Factory *factory, Kelvo::Sessions::SessionManagerBase *session,
                   Models::CreationUiModes::Mode initialMode, QObject *parent);
    ~CreationUiData() override;

    QAbstractItemModel *getContactModel() const;
    QAbstractItemModel *getContactSelectionModel() const;
    QObject *getSelectionHandler() const;
    QObject *getMessageModel() const;
    // The preview's smileys; null without a preview.
    QObject *getSmileyModel() const;
    QObject *getHistoryLinksModel() const;
    QObject *getProfilePictureHelper() const;
    QObject *getTextSelectionHelper() const;
    QObject *getContactCardData() const;
    QObject *getCreationUiModes() const;
    QObject *getConfigXML() const;
    QString getSearchText() const { return m_SearchText; }
    void setSearchText(const QString &text);
    int getMaxGroupNameLength() const { return s_MaxGroupNameLength; }
    bool hasInputData() const { return m_HasInputData; }
    void setHasInputData(bool hasInputData);
    TextFieldActionsHandler *getTextFieldActionsHandler() const;
    // Whether the search timer runs (a directory search is due).
    bool isSearchPending() const { return m_SearchTextChangedDelay.isActive(); }

    QString iconPath() const override;

    // Emits startChat; true once the chat was created, when the tab closes.
    // Otherwise the tab stays with its recipients and the message.
    Q_INVOKABLE bool startChatAndCloseUi(const QString &message);
    Q_INVOKABLE void createGroupAndCloseUi(const QString &groupName);
    Q_INVOKABLE void sendMyRoomInviteAndCloseUi();
    // The manager's answer to startChat.
    void setChatStarted(bool started) { m_ChatStarted = started; }

signals:
    // The chosen recipients are to get a chat with message as its first message.
    void startChat(const QString &message);
    void messageModelChanged();
    void smileyModelChanged();
    void historyLinksModelChanged();
    void creationUiModesChanged();
    void searchTextChanged();
    void hasInputDataChanged();

public slots:
    void onSelectedContactsChanged();
    void onSelectedModeChanged(Models::CreationUiModes::Mode mode);
    bool closeUi() override;
    void useVyzioMeetingPlatformChanged();
    void useVyzioMeetingPlatformUrlChanged(const QString &url);
    void searchTextChangedDelayed();
    void addSearchModelsToPodHandler();

protected:
    bool event(QEvent *event) override;

private:
    void initContactSearch();
    void initGroupChats();
    void showGroupChats(bool show);
    void createContactCardData();
    void connectOwnContact();
    void retranslate();
    void dropPreview();
    // The conversation number of the chosen recipients; -1 with an invalid name.
    int previewContextId(const QStringList &jids) const;
    void updateHistoryLinks(int contextId);
    bool configBool(int item) const;

    QPointer<Kelvo::Sessions::SessionManagerBase> m_Session;
    QPointer<Kelvo::Contacts::Contacts> m_Contacts;
    Kelvo::Models::SearchFilter *m_SearchFilter = nullptr;
    Search::SearchManager *m_SearchManager = nullptr;
    Kelvo::Models::SearchGroups *m_SearchGroups = nullptr;
    Kelvo::Models::ContactGroupSortProxy *m_SortProxy = nullptr;
    Kelvo::Utils::SharedPointer<Kelvo::Contacts::IGroup> m_PersonalContactsGroup;
    // Present only while group messaging is on.
    Kelvo::Models::GroupMessagingsModel *m_GroupMessagingsModel = nullptr;
    Kelvo::Models::GroupMessagingsFilter *m_GroupMessagingsFilter = nullptr;
    Kelvo::Utils::SharedPointer<Kelvo::Contacts::IGroup> m_GroupChatsGroup;
    Kelvo::Models::SelectionHandler *m_ContactModel = nullptr;
    QTimer m_SearchTextChangedDelay;
    QString m_SearchText;
    QItemSelectionModel *m_ContactSelection = nullptr;
    ContactSelectionHandler *m_ContactSelectionHandler = nullptr;
    // A child of the session's store, which reaches the server; guarded
    // because the store goes with the session.
    QPointer<Kelvo::Models::ChatModel> m_ChatModel;
    Models::Chat::MessageModel *m_MessageModel = nullptr;
    Models::Chat::SortedMessageModel *m_SortedMessageModel = nullptr;
    TextSelectionHelper *m_TextSelectionHelper;
    ContactCardData *m_ContactCardData = nullptr;
    Kelvo::Models::ChatHistoryLinksModel *m_HistoryLinksModel = nullptr;
    Models::CreationUiModes *m_CreationUiModes;
    Kelvo::Models::ContactSelectionModel *m_ContactSelectionModel;
    QPointer<Dialogs::MessageWindow> m_CloseConfirmationDialog;
    QPointer<Providers::Factory> m_Factory;
    TextFieldActionsHandler *m_TextFieldActionsHandler;
    bool m_HasInputData = false;
    bool m_ChatStarted = false;
};

} // namespace Utils
