#pragma once

#include <QtGui/QRegExpValidator>

namespace QML {

// Validates typed numbers, ports and codes after removing the blanks the user
// typed between their digits.
class SpaceRemoverRegExpValidator : public QRegExpValidator
{
    Q_OBJECT

public:
    explicit SpaceRemoverRegExpValidator(QObject *parent = nullptr);

    State validate(QString &input, int &pos) const override;
};

} // namespace QML
