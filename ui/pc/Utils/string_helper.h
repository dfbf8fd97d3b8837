#pragma once

#include <kelvo/utils/string_provider.h>

#include <QtCore/QObject>

namespace Utils {

// The string provider handed to the core library, so that texts the library
// shows come translated in the program's language.
class StringHelper : public QObject, public Kelvo::Utils::StringProvider
{
    Q_OBJECT

public:
    explicit StringHelper(QObject *parent = nullptr);

    QString getString(int id) const override;
};

} // namespace Utils
