#include "kelvo/configuration/config.h"

#include <quor/apache_logger.h>

#include <QtCore/QXmlStreamReader>
#include <QtCore/QXmlStreamWriter>

namespace Kelvo {
namespace Configuration {

namespace {

QString typeName(const QVariant &value)
{
    switch (value.userType()) {
    case QMetaType::Bool:
        return QStringLiteral("bool");
    case QMetaType::Int:
    case QMetaType::LongLong:
        return QStringLiteral("int");
    case QMetaType::Double:
        return QStringLiteral("double");
    default:
        return QStringLiteral("string");
    }
}

QVariant typedValue(const QString &type, const QString &text)
{
    if (type == QLatin1String("bool"))
        return text == QLatin1String("true");
    if (type == QLatin1String("int"))
        return text.toLongLong();
    if (type == QLatin1String("double"))
        return text.toDouble();
    return text;
}

} // namespace

Config::Config(const QMap<int, QVariant> &items, const QString &name, QObject *parent)
    : QObject(parent)
    , m_Name(name)
    , m_Items(items)
{ }

Config::Config(const QString &xml, const QString &name, bool printToLog, bool withIds,
               QObject *parent)
    : QObject(parent)
    , m_Name(name)
{
    if (!readXml(xml)) {
        LOG_ERROR << "Configuration XML is not readable; the configuration is empty";
        m_Items.clear();
    }
    if (printToLog)
        print(withIds);
}

QVariant Config::value(int item) const
{
    return m_Items.value(item);
}

QString Config::getXml() const
{
    QString xml;
    QXmlStreamWriter writer(&xml);
    writer.writeStartElement(QStringLiteral("configuration"));
    writer.writeAttribute(QStringLiteral("name"), m_Name);
    for (auto it = m_Items.cbegin(); it != m_Items.cend(); ++it) {
        writer.writeStartElement(QStringLiteral("item"));
        writer.writeAttribute(QStringLiteral("id"), QString::number(it.key()));
        writer.writeAttribute(QStringLiteral("type"), typeName(it.value()));
        writer.writeCharacters(it.value().toString());
        writer.writeEndElement();
    }
    writer.writeEndElement();
    return xml;
}

bool Config::readXml(const QString &xml)
{
    QXmlStreamReader reader(xml);
    while (reader.readNextStartElement()) {
        if (reader.name() == QLatin1String("configuration")) {
            if (m_Name.isEmpty())
                m_Name = reader.attributes().value(QStringLiteral("name")).toString();
            continue;
        }
        if (reader.name() != QLatin1String("item")) {
            reader.skipCurrentElement();
            continue;
        }
        bool isNumber = false;
        const int id = reader.attributes().value(QStringLiteral("id")).toInt(&isNumber);
        const QString type = reader.attributes().value(QStringLiteral("type")).toString();
        const QString text = reader.readElementText();
        if (isNumber)
            m_Items.insert(id, typedValue(type, text));
    }
    return !reader.hasError();
}

void Config::print(bool withIds) const
{
    LOG_INFO << "Configuration " << m_Name << ": " << m_Items.size() << " items";
    for (auto it = m_Items.cbegin(); it != m_Items.cend(); ++it) {
        if (withIds)
            LOG_INFO << "  item " << it.key() << " = " << it.value().toString();
        else
            LOG_INFO << "  " << it.value().toString();
    }
}

} // namespace Configuration
} // namespace Kelvo
