#pragma once

#include <QtCore/QJsonObject>
#include <QtCore/QString>

namespace Kelvo {
namespace Link {

// What a back-end answers to one request on the wire: a code (Ok or the
// server's failure code), the failure's text and the result's fields.
struct Reply
{
    enum { Ok = 0 };
    int code = Ok;
    QString text;
    QJsonObject result;
    bool ok() const { return code == Ok; }
    static Reply failure(int code, const QString &text) { return {code, text, {}}; }
};

} // namespace Link
} // namespace Kelvo
