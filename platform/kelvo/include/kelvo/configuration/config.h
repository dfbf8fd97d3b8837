#pragma once

#include "kelvo/configuration/config_item.h"
#include "kelvo/kelvo_export.h"

#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QPair>
#include <QtCore/QVariant>

namespace Kelvo {
namespace Configuration {

// An item that lists pairs of texts (such as item TestCallNumbers, test-call numbers by
// language code) holds a QList<StringsPair>.
using StringsPair = QPair<QString, QString>;

// The server configuration of the signed-in account: items by number.
// Its XML form: <configuration name="..."><item id="11" type="bool">true</item>...</configuration>
// with type one of "bool", "int", "double", "string".
class KELVO_EXPORT Config : public QObject
{
    Q_OBJECT
public:
    explicit Config(const QMap<int, QVariant> &items, const QString &name = QString(),
                    QObject *parent = nullptr);
    // Reads the XML form; printToLog writes every item to the log, withIds adds the
    // item numbers to the printed lines. Printed values keep no secrets: credential
    // items, keys and tokens are masked, and so are passwords and secret query
    // values inside addresses. Unreadable XML gives an empty configuration (logged).
    Config(const QString &xml, const QString &name, bool printToLog, bool withIds,
           QObject *parent = nullptr);

    // The item's value; an invalid QVariant for an item the server did not send.
    QVariant value(int item) const;
    // Items by number from their JSON form ({"209": false, ...}).
    static QMap<int, QVariant> itemsFromJson(const QJsonObject &items);
    // The server renewed these items; the others keep their values.
    void renew(const QMap<int, QVariant> &items);
    bool contains(int item) const { return m_Items.contains(item); }
    QString getXml() const;
    QString name() const { return m_Name; }

    // Web buttons 0 to 3, each by its own items: whether it exists (bool),
    // its place in the left pane (int), its address (string), where it opens
    // ("main", "tab", else the browser), its tooltip and its links (a JSON
    // array of {"group", "name", "description", "url", "target"}). Its
    // configuration name is "webbutton1" to "webbutton4". -1 or empty for
    // another index.
    static int getWebButtonEnabledKey(int index);
    static int getLeftPaneWebButtonKey(int index);
    static int getWebButtonUrlKey(int index);
    static int getWebButtonTargetKey(int index);
    static int getWebButtonTooltipKey(int index);
    static int getWebButtonLinksKey(int index);
    static QString getWebButtonConfName(int index);

private:
    static QList<StringsPair> textPairsOf(const QVariantList &list);
    static void checkItems(const QMap<int, QVariant> &items);
    bool readXml(const QString &xml);
    void print(bool withIds) const;

    QString m_Name;
    QMap<int, QVariant> m_Items;
};

} // namespace Configuration
} // namespace Kelvo
