#pragma once

#include "link/reply.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QJsonValue>
#include <QtCore/QString>

namespace Kelvo {
namespace Link {

// The base of a request's typed reply: the outcome (code and text) for every
// request, and the readers its accessors use for the result's fields. A
// request's reply declares one accessor per field the server answers, so a
// read of a field that no reply carries does not compile.
class ReplyView
{
public:
    explicit ReplyView(const Reply &reply)
        : m_Reply(reply)
    { }

    bool ok() const { return m_Reply.ok(); }
    // Ok, or the server's failure code.
    int code() const { return m_Reply.code; }
    // The server's text of a failure.
    QString errorText() const { return m_Reply.text; }

protected:
    QJsonValue value(const char *field) const { return m_Reply.result.value(QLatin1String(field)); }
    QString string(const char *field) const { return value(field).toString(); }
    bool flag(const char *field) const { return value(field).toBool(); }
    int number(const char *field) const { return value(field).toInt(); }
    double real(const char *field) const { return value(field).toDouble(); }
    QJsonArray array(const char *field) const { return value(field).toArray(); }
    QJsonObject object(const char *field) const { return value(field).toObject(); }
    bool has(const char *field) const { return m_Reply.result.contains(QLatin1String(field)); }
    // For a reply that is one record, read as a whole by its parser.
    const QJsonObject &all() const { return m_Reply.result; }

private:
    Reply m_Reply;
};

// The reply of a request whose result carries no fields.
class NoFields : public ReplyView
{
public:
    using ReplyView::ReplyView;
};

} // namespace Link
} // namespace Kelvo
