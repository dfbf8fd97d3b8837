#pragma once

#include <QtCore/QMetaType>
#include <QtCore/QString>

namespace Kelvo {
namespace Jask {

// A refusal of the server's HTTP services: its text and its code.
struct JaskErrorInfo
{
    QString message;
    int code = 0;
};

} // namespace Jask
} // namespace Kelvo

Q_DECLARE_METATYPE(Kelvo::Jask::JaskErrorInfo)
