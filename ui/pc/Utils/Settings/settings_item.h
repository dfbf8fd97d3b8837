#pragma once

#include "settings_item_text_id.h"
#include "settings_item_type.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QRegExp>
#include <QtCore/QStringList>
#include <QtCore/QUrl>
#include <QtQml/QQmlListProperty>

#include <quor/trace_scope.h>

namespace Utils {
namespace Settings {

class PageContentProvider;

// One control of a settings page as QML sees it: its kind, its purpose and its
// state. Its texts and values are not held here: every read asks the page
// handler that made the item, so they are always current.
class SettingsItem : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Utils::Settings::SettingsItemType::Value type READ getType CONSTANT)
    Q_PROPERTY(bool enabled READ isEnabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(bool readOnly READ isReadOnly WRITE setReadOnly NOTIFY readOnlyChanged)
    Q_PROPERTY(QString description READ getDescription NOTIFY descriptionChanged)
    Q_PROPERTY(QString inactiveText READ getInactiveText NOTIFY inactiveTextChanged)
    Q_PROPERTY(QString errorText READ getErrorText NOTIFY errorTextChanged)
    Q_PROPERTY(QString value READ getValue WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(
        int currentIndex READ getCurrentIndex WRITE setCurrentIndex NOTIFY currentIndexChanged)
    Q_PROPERTY(QString editedText READ getEditedText WRITE setEditedText NOTIFY editedTextChanged)
    Q_PROPERTY(bool on READ isOn WRITE setOn NOTIFY onChanged)
    Q_PROPERTY(bool active READ isActive WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(QStringList values READ getValues NOTIFY valuesChanged)
    Q_PROPERTY(QQmlListProperty<Utils::Settings::SettingsItem> childItems READ childItemsProperty
                   NOTIFY childItemsChanged)
    Q_PROPERTY(int level READ getLevel WRITE setLevel NOTIFY levelChanged)
    Q_PROPERTY(QRegExp validatorRegExp READ getValidatorRegExp WRITE setValidatorRegExp NOTIFY
                   validatorRegExpChanged)
    Q_PROPERTY(bool waiting READ isWaiting WRITE setWaiting NOTIFY waitingChanged)
    Q_PROPERTY(double widthRatio READ getWidthRatio WRITE setWidthRatio NOTIFY widthRatioChanged)
    Q_PROPERTY(bool useErrorResetLink READ useErrorResetLink WRITE setUseErrorResetLink NOTIFY
                   useErrorResetLinkChanged)
    Q_PROPERTY(Utils::Settings::SettingsItemTextId::Value textId READ getTextId CONSTANT)

public:
    SettingsItem(SettingsItemType::Value type, PageContentProvider *provider,
                 SettingsItemTextId::Value textId, QObject *parent);
    ~SettingsItem() override;

    SettingsItemType::Value getType() const;
    SettingsItemTextId::Value getTextId() const;
    SettingsItemTextId::Value getErrorTextId() const;
    PageContentProvider *getProvider() const;
    bool isEnabled() const;
    bool isReadOnly() const;
    QString getDescription() const;
    QString getInactiveText() const;
    QString getErrorText() const;
    QString getValue() const;
    int getCurrentIndex() const;
    QString getEditedText() const;
    bool isOn() const;
    QStringList getValues() const;
    int getLevel() const;
    QRegExp getValidatorRegExp() const;
    bool isWaiting() const;
    double getWidthRatio() const;
    bool useErrorResetLink() const;
    QList<SettingsItem *> getChildItems() const;

    // No duplicate check: the caller adds each child once.
    void addChildItem(SettingsItem *item);
    // Moves the item to the index when it is a child already.
    void addChildItemAt(int index, SettingsItem *item);
    void removeAllChildItems();

    virtual bool isActive() const;
    virtual void setActive(bool active);

    // The value this item gives the core library's settings cache: the
    // language code or shown text of a drop-down, "true" or "false" of a
    // switch with column; empty for other kinds.
    QString settingsReportValue() const;

signals:
    void clicked();
    void errorResetLinkClicked();
    void enabledChanged(bool enabled);
    void readOnlyChanged(bool isReadOnly);
    void descriptionChanged(const QString &description);
    void inactiveTextChanged(const QString &inactiveText);
    void errorTextChanged(const QString &errorText);
    void valueChanged(const QString &value);
    void currentIndexChanged(int index);
    void editedTextChanged();
    void onChanged(bool on);
    void activeChanged(bool active);
    void valuesChanged(const QStringList &values);
    void childItemsChanged();
    void levelChanged(int level);
    void validatorRegExpChanged(const QRegExp &validatorRegExp);
    void waitingChanged(bool waiting);
    void widthRatioChanged(double widthRatio);
    void useErrorResetLinkChanged(bool useErrorResetLink);
    void openFileDialog(const QString &title, const QString &path, const QStringList &nameFilters);
    void fileSelected(const QUrl &fileUrl);
    // The changed value of a cacheable setting, keyed by the text id's key.
    void settingsChanged(const QString &setKey, const QString &value);
    void activated();

public slots:
    void setEnabled(bool enabled);
    void setDisabled(bool disabled);
    void setReadOnly(bool readOnly);
    void setValue(const QString &value);
    void setCurrentIndex(int index);
    void setEditedText(const QString &text);
    void setOn(bool on);
    void setLevel(int level);
    void setValidatorRegExp(const QRegExp &regExp);
    void setWaiting(bool waiting);
    void setWidthRatio(double ratio);
    void setUseErrorResetLink(bool use);
    void setErrorTextId(Utils::Settings::SettingsItemTextId::Value textId);
    // Drops the connection that called it, then asks the control to take the focus.
    void activate();

protected:
    bool event(QEvent *event) override;

private slots:
    void childItemDestroyed(QObject *item);

private:
    void reportSettingsChange();
    void emitTextsChanged();

    QQmlListProperty<SettingsItem> childItemsProperty();
    static int childItemCount(QQmlListProperty<SettingsItem> *list);
    static SettingsItem *childItemAt(QQmlListProperty<SettingsItem> *list, int index);

    const SettingsItemType::Value m_Type;
    // The lifetime trace names the item by its kind.
    const QByteArray m_TraceName;
    const Quor::Core::Logging::CTraceScope m_TraceScope;
    QPointer<PageContentProvider> m_Provider;
    const SettingsItemTextId::Value m_TextId;
    SettingsItemTextId::Value m_ErrorTextId = SettingsItemTextId::NoError;
    bool m_Enabled = true;
    bool m_ReadOnly = false;
    bool m_On = false;
    bool m_Active = false;
    int m_Level = 0;
    QRegExp m_ValidatorRegExp;
    bool m_Waiting = false;
    double m_WidthRatio = 1.0;
    bool m_UseErrorResetLink = false;
    QString m_EditedText;
    QList<SettingsItem *> m_ChildItems;
    QString m_LastValue;
    int m_CurrentIndex = -1;
};

} // namespace Settings
} // namespace Utils
