/*
 * Reads XML text into a tree of elements and looks up their attributes by name. The parser goes
 * through the tokens once with a stack of the elements still open; an element joins its parent
 * only when its end tag arrives. Text between tags is not kept.
 */
#include "quor/xml.h"

#include "quor/apache_logger.h"

#include <QtCore/QXmlStreamReader>

namespace Quor {
namespace Xml {

Attribute::Attribute(const Bytes &name, const Bytes &value)
    : m_Name(name)
    , m_Value(value)
{ }

Attribute Element::getAttribute(const Bytes &name, const Bytes &defaultValue) const
{
    for (const Attribute &attribute : m_Attributes) {
        if (attribute.Name() == name)
            return attribute;
    }
    return Attribute(name, defaultValue);
}

Element Parser::parse(const Bytes &text, int encoding)
{
    if (encoding != 0) {
        LOG_ERROR << "XML encoding " << encoding << " is not supported";
        return Element();
    }
    QXmlStreamReader reader(text);
    QVector<Element> open;
    Element root;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            Element element;
            element.m_Name = reader.name().toUtf8();
            for (const QXmlStreamAttribute &attribute : reader.attributes())
                element.m_Attributes.append(
                    Attribute(attribute.name().toUtf8(), attribute.value().toUtf8()));
            open.append(element);
        } else if (token == QXmlStreamReader::EndElement) {
            // With b nested in a, b ends first and becomes a child of a; a then leaves the stack
            // empty and becomes the root.
            Element done = open.takeLast();
            if (open.isEmpty())
                root = done;
            else
                open.last().m_Children.append(done);
        }
    }
    // Input cut off midway gives an empty element, not the part read so far.
    if (reader.hasError()) {
        LOG_ERROR << "XML not read: " << reader.errorString() << " at line " << reader.lineNumber();
        return Element();
    }
    return root;
}

} // namespace Xml
} // namespace Quor
