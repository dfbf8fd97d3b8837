#pragma once

#include "link/reply_view.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QString>

#include <optional>

// One argument of a request on the wire, named as its member.
#define KELVO_LINK_ARG(member)                                                                     \
    {                                                                                              \
        QLatin1String(#member), member                                                             \
    }
// One field of a reply, read by the accessor of its name.
#define KELVO_LINK_FIELD(Type, field, reader)                                                      \
    Type field() const                                                                             \
    {                                                                                              \
        return reader(#field);                                                                     \
    }
// One argument that goes on the wire only when it is set.
#define KELVO_LINK_OPTIONAL_ARG(args, member)                                                      \
    Kelvo::Link::Requests::insertIfSet(args, #member, member)

namespace Kelvo {
namespace Link {
namespace Requests {

template<class T>
void insertIfSet(QJsonObject &args, const char *name, const std::optional<T> &value)
{
    if (value)
        args.insert(QLatin1String(name), *value);
}

// The arguments of the requests that name only what they are about: a call
// of the user's, a communication session, or an entry of the history.
struct CallArgs
{
    QString callId;
    QJsonObject toJson() const { return {KELVO_LINK_ARG(callId)}; }
};

struct SessionArgs
{
    QString sessionId;
    QJsonObject toJson() const { return {KELVO_LINK_ARG(sessionId)}; }
};

struct EntryArgs
{
    QString entryId;
    QJsonObject toJson() const { return {KELVO_LINK_ARG(entryId)}; }
};

} // namespace Requests
} // namespace Link
} // namespace Kelvo
