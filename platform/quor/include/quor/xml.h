#pragma once

#include "quor_export.h"

#include <QtCore/QByteArray>
#include <QtCore/QVector>

namespace Quor {

// The byte strings of the library: UTF-8 text.
using Bytes = QByteArray;

namespace Xml {

class QUOR_EXPORT Attribute
{
public:
    Attribute() = default;
    Attribute(const Bytes &name, const Bytes &value);

    const Bytes &Name() const { return m_Name; }
    const Bytes &Value() const { return m_Value; }

private:
    Bytes m_Name;
    Bytes m_Value;
};

// One element of a parsed document with its attributes and child elements
// (text content is not kept). A default-constructed element is empty.
class QUOR_EXPORT Element
{
public:
    const Bytes &Name() const { return m_Name; }
    const QVector<Element> &Children() const { return m_Children; }
    const QVector<Attribute> &Attributes() const { return m_Attributes; }
    // The attribute of that name, else one with the given value.
    Attribute getAttribute(const Bytes &name, const Bytes &defaultValue = Bytes()) const;
    bool isEmpty() const { return m_Name.isEmpty(); }

private:
    friend class Parser;

    Bytes m_Name;
    QVector<Attribute> m_Attributes;
    QVector<Element> m_Children;
};

class QUOR_EXPORT Parser
{
public:
    // The root element of the document; an empty element when the text is not
    // well-formed XML (the error is logged). Only UTF-8 (encoding 0) is read.
    static Element parse(const Bytes &text, int encoding = 0);
};

} // namespace Xml
} // namespace Quor
