#pragma once

#include "settings_item_text_id.h"
#include "settings_item_type.h"

#include <QtCore/QObject>
#include <QtQml/QQmlListProperty>

namespace Utils {
namespace Settings {

// One control of a settings page as QML sees it: its kind, its purpose and its
// state; its texts and values come from the page handler that made it.
class SettingsItem : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Utils::Settings::SettingsItemType::Value type READ getType CONSTANT)
    Q_PROPERTY(Utils::Settings::SettingsItemTextId::Value textId READ getTextId CONSTANT)
    Q_PROPERTY(bool enabled READ isEnabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(bool readOnly READ isReadOnly WRITE setReadOnly NOTIFY readOnlyChanged)
    Q_PROPERTY(
        int currentIndex READ getCurrentIndex WRITE setCurrentIndex NOTIFY currentIndexChanged)
    Q_PROPERTY(QString editedText READ getEditedText WRITE setEditedText NOTIFY editedTextChanged)
    Q_PROPERTY(bool on READ isOn WRITE setOn NOTIFY onChanged)
    Q_PROPERTY(QQmlListProperty<Utils::Settings::SettingsItem> childItems READ childItemsProperty
                   NOTIFY childItemsChanged)
    Q_PROPERTY(int level READ getLevel WRITE setLevel NOTIFY levelChanged)
    Q_PROPERTY(bool waiting READ isWaiting WRITE setWaiting NOTIFY waitingChanged)
    Q_PROPERTY(double widthRatio READ getWidthRatio WRITE setWidthRatio NOTIFY widthRatioChanged)
    Q_PROPERTY(bool useErrorResetLink READ useErrorResetLink WRITE setUseErrorResetLink NOTIFY
                   useErrorResetLinkChanged)

public:
    SettingsItem(SettingsItemType::Value type, SettingsItemTextId::Value textId, QObject *parent);

    SettingsItemType::Value getType() const;
    SettingsItemTextId::Value getTextId() const;
    bool isEnabled() const;
    bool isReadOnly() const;
    int getCurrentIndex() const;
    QString getEditedText() const;
    bool isOn() const;
    int getLevel() const;
    bool isWaiting() const;
    double getWidthRatio() const;
    bool useErrorResetLink() const;
    QList<SettingsItem *> getChildItems() const;

    void addChildItem(SettingsItem *item);

signals:
    void clicked();
    void errorResetLinkClicked();
    void enabledChanged(bool enabled);
    void readOnlyChanged(bool isReadOnly);
    void currentIndexChanged(int index);
    void editedTextChanged();
    void onChanged(bool on);
    void childItemsChanged();
    void levelChanged(int level);
    void waitingChanged(bool waiting);
    void widthRatioChanged(double widthRatio);
    void useErrorResetLinkChanged(bool useErrorResetLink);
    void activated();

public slots:
    void setEnabled(bool enabled);
    void setDisabled(bool disabled);
    void setReadOnly(bool readOnly);
    void setCurrentIndex(int index);
    void setEditedText(const QString &text);
    void setOn(bool on);
    void setLevel(int level);
    void setWaiting(bool waiting);
    void setWidthRatio(double ratio);
    void setUseErrorResetLink(bool use);

private slots:
    void childItemDestroyed(QObject *item);

private:
    QQmlListProperty<SettingsItem> childItemsProperty();
    static int childItemCount(QQmlListProperty<SettingsItem> *list);
    static SettingsItem *childItemAt(QQmlListProperty<SettingsItem> *list, int index);

    const SettingsItemType::Value m_Type;
    const SettingsItemTextId::Value m_TextId;
    bool m_Enabled = true;
    bool m_ReadOnly = false;
    bool m_On = false;
    int m_Level = 0;
    bool m_Waiting = false;
    double m_WidthRatio = 1.0;
    bool m_UseErrorResetLink = false;
    QString m_EditedText;
    QList<SettingsItem *> m_ChildItems;
    int m_CurrentIndex = -1;
};

} // namespace Settings
} // namespace Utils
