/*
 * Holds a session's message model together with the sorted proxy that QML shows, and passes text,
 * history choices and deletion on to the chat or the model. The two models are set and cleared as
 * a pair, so a message model here implies a sorted one once setMessageModel() has returned.
 * Incoming messages and files travel from the model through one signal, while a refused message
 * comes back from the chat into the unsent input text.
 */
#include "session_chat.h"

#include "Dialogs/message_window.h"
#include "Models/Chat/message_model.h"
#include "Models/Chat/sorted_message_model.h"
#include "Providers/factory.h"
#include "Utils/Core/checked_connect.h"

#include <kelvo/controllers/chat_interface.h>
#include <kelvo/controllers/communication_session.h>
#include <kelvo/controllers/xmpp_chat.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/setting/settings.h>
#include <kelvo/utils/settings_value_bool.h>
#include <quor/apache_logger.h>

namespace Utils {
namespace Communications {

using Kelvo::Setting::SettingKey;

namespace {

// The signed-in user's settings, where the chat's questions are remembered.
Kelvo::Setting::Settings chatUserSettings(const Kelvo::Sessions::SessionManagerBase *manager)
{
    // Made anew for each use, so it follows the user data the manager has at that moment.
    return Kelvo::Setting::Settings(SettingKey::UserType,
                                    Kelvo::Utils::SettingsValueBool::userDataOf(manager));
}

} // namespace

SessionChat::SessionChat(Kelvo::Controllers::CommunicationSession *session,
                         Kelvo::Sessions::SessionManagerBase *sessionManager,
                         Providers::Factory *factory, QObject *parent)
    : QObject(parent)
    , m_Session(session)
    , m_SessionManager(sessionManager)
    , m_Factory(factory)
{ }

QObject *SessionChat::sortedMessageModel() const
{
    return m_SortedMessageModel;
}

void SessionChat::setMessageModel(Models::Chat::MessageModel *model)
{
    if (model == m_MessageModel)
        return;
    // Deleting the old model also ends its connections, so it can no longer report incoming
    // messages. A null model is allowed: both models are then cleared and null is published.
    delete m_MessageModel;
    m_MessageModel = model;
    if (model) {
        CONNECT(model, &Models::Chat::MessageModel::incomingMessage, this,
                &SessionChat::incomingMessage);
        CONNECT(model, &Models::Chat::MessageModel::incomingFTMessage, this,
                &SessionChat::incomingMessage);
        // At this point messageModel() already gives the new model, while sortedMessageModel()
        // still gives the old view.
        emit messageModelAdopted(model);
        if (Kelvo::Controllers::ChatInterface *chat = m_Session ? m_Session->getChat() : nullptr) {
            model->setCurrentHistoryAge(Kelvo::Controllers::HistoryLinkItems::HistoryYesterday);
            CONNECT(chat,
                    &Kelvo::Controllers::ChatInterface::noResourcesSupportingFileTransferFound,
                    model, &Models::Chat::MessageModel::onNoResourcesSupportingFileTransferFound);
            // Only an XMPP chat reports refused messages. This connection ends at this object and
            // not at the model, so it survives a change of model; it has to be unique, or adopting
            // a second model for the same chat would deliver each refusal twice.
            if (auto *xmppChat = qobject_cast<Kelvo::Controllers::XmppChat *>(chat))
                UNIQUE_CONNECT(xmppChat, &Kelvo::Controllers::XmppChat::messageSendingFailed, this,
                               &SessionChat::onMessageSendingFailed);
        }
    }
    delete m_SortedMessageModel;
    m_SortedMessageModel = nullptr;
    if (model) {
        m_SortedMessageModel = new Models::Chat::SortedMessageModel(this);
        m_SortedMessageModel->setSourceModel(model);
        m_SortedMessageModel->sort(0, Qt::AscendingOrder);
    }
    // Comes last, when the new view is filled and sorted, so that QML never binds to a half-made
    // one.
    emit messageModelChanged(m_SortedMessageModel);
}

void SessionChat::dropMessageModel()
{
    if (!m_MessageModel)
        return;
    // The members are cleared at once while the objects live on until control returns to the event
    // loop. This lets a handler of one of the models' own signals call this, and later callers
    // already get null.
    m_SortedMessageModel->deleteLater();
    m_SortedMessageModel = nullptr;
    m_MessageModel->deleteLater();
    m_MessageModel = nullptr;
    emit messageModelChanged(nullptr);
}

void SessionChat::setHistoryLinksModel(QObject *model)
{
    if (model == m_HistoryLinksModel)
        return;
    // A links model made for this session goes with its replacement, so
    // rebuilding the conversation does not pile them up.
    if (m_HistoryLinksModel && m_HistoryLinksModel->parent() == parent())
        m_HistoryLinksModel->deleteLater();
    // A links model with a different parent is not deleted when replaced: it stays with its owner.
    m_HistoryLinksModel = model;
    emit historyLinksModelChanged(model);
}

bool SessionChat::lastEventIsFileTransfer() const
{
    return m_MessageModel && m_MessageModel->shouldNotifyFileTransfer();
}

void SessionChat::sendMessage(const QString &text)
{
    Kelvo::Controllers::ChatInterface *chat = m_Session ? m_Session->getChat() : nullptr;
    // Both a missing chat and a refusal by the chat end in the log only; the caller is not told,
    // and the input text is not touched.
    if (!chat || !chat->sendMessage(text))
        LOG_WARNING << "Chat message of session "
                    << (m_Session ? m_Session->getSessionId() : QStringLiteral("(none)"))
                    << " could not be sent";
}

// The text is not lost with the refusal; a text typed since stays as it is.
void SessionChat::onMessageSendingFailed(const QString &text)
{
    if (!m_InputText.isEmpty() || text.isEmpty())
        return;
    // setInputText() is silent, so the view learns of the restored text through this signal only.
    m_InputText = text;
    emit inputTextRestored(text);
}

void SessionChat::deleteHistory()
{
    const bool ask
        = chatUserSettings(m_SessionManager).value(SettingKey::ConfirmChatHistoryDeletion).toBool();
    // The second true changes nothing, since it stores the false that was just read.
    if (!ask) {
        deleteHistoryAccepted(true, true);
        return;
    }
    // The question does not block: this method returns at once and the answer arrives later
    // through deleteHistoryAccepted().
    Dialogs::MessageWindow *question = Dialogs::MessageWindow::asynch_question(
        tr("Confirm Removal"), tr("Are you sure you want to delete the chat history?"),
        m_Factory && m_Factory->isWindowAlwaysOnTop(), QDialogButtonBox::Yes | QDialogButtonBox::No,
        true);
    CONNECT(question, &Dialogs::MessageWindow::accepted, this, &SessionChat::deleteHistoryAccepted);
}

// "Never ask again" counts only with a Yes: a No never stops the question.
void SessionChat::deleteHistoryAccepted(bool accepted, bool dontAskAgain)
{
    if (!accepted)
        return;
    // The model may have been dropped while the question was open. The wish not to be asked again
    // is stored even then.
    if (m_MessageModel)
        m_MessageModel->deleteHistory();
    if (dontAskAgain)
        chatUserSettings(m_SessionManager).setValue(SettingKey::ConfirmChatHistoryDeletion, false);
}

void SessionChat::setHistoryAgeSelected(int historyLink)
{
    if (!m_MessageModel) {
        LOG_ERROR << "m_MessageModel"
                  << " "
                  << "failed. Returning from failed assertion";
        return;
    }
    // The number is cast unchecked, so callers must pass a value of the HistoryLink enumeration.
    m_MessageModel->setCurrentHistoryAge(
        Kelvo::Controllers::HistoryLinkItems::HistoryLink(historyLink));
}

void SessionChat::removeAllFileTransfers()
{
    if (m_MessageModel)
        m_MessageModel->unsetFtModel();
}

} // namespace Communications
} // namespace Utils
