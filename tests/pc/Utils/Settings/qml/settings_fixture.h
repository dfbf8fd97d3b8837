#pragma once

#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>

class TestPageContentProvider;

// Builds settings items, sections and page models for the QML tests, with
// texts from a test page handler, and keeps what the QML console wrote.
class SettingsFixture : public QObject
{
    Q_OBJECT

public:
    explicit SettingsFixture(QObject *parent = nullptr);
    ~SettingsFixture() override;

    // An item of the kind with the description and value given.
    Q_INVOKABLE QObject *item(int type, int textId, const QString &description = QString(),
                              const QString &value = QString());
    Q_INVOKABLE QObject *credentialItem(const QString &description, const QString &username,
                                        const QString &password);
    Q_INVOKABLE QObject *ringCountItem(const QString &description, int rangeMax,
                                       const QString &value);
    Q_INVOKABLE QObject *locationItem(const QString &phoneNumber, const QString &description);
    Q_INVOKABLE QObject *proxyItem(const QString &description);
    Q_INVOKABLE void setValues(QObject *item, const QStringList &values);
    // Makes the item show the error text.
    Q_INVOKABLE void showError(QObject *item, const QString &text);
    Q_INVOKABLE void addChild(QObject *parentItem, QObject *child);
    // A page model whose pages hold one section each, of the items given per page.
    Q_INVOKABLE QObject *model(const QVariantList &pageTypes, const QVariantList &sectionItems);
    // The text id the help lookup finds for the focused control.
    Q_INVOKABLE int focusedTextId() const;

    // Where the test saves its picture of a settings page; empty for none.
    Q_INVOKABLE QString screenshotPath() const;
    Q_INVOKABLE QStringList consoleMessages() const;
    // The warnings and errors among them.
    Q_INVOKABLE QStringList warnings() const;
    // Empties the record and records from now on, before the test's own handler.
    Q_INVOKABLE void clearConsoleMessages();

private:
    template<typename Item>
    Item *described(Item *item, const QString &description, const QString &value = QString());

    TestPageContentProvider *m_Provider;
    static void recordMessage(QtMsgType type, const QMessageLogContext &context,
                              const QString &message);

    static QStringList s_Messages;
    static QStringList s_Warnings;
    static QtMessageHandler s_NextHandler;
};
