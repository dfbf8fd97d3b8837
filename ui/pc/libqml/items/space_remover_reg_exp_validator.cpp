/*
 * Removes the spaces from the caller's own string, then lets the inherited expression judge what
 * is left.
 */
#include "space_remover_reg_exp_validator.h"

namespace QML {

SpaceRemoverRegExpValidator::SpaceRemoverRegExpValidator(QObject *parent)
    : QRegExpValidator(parent)
{ }

QValidator::State SpaceRemoverRegExpValidator::validate(QString &input, int &pos) const
{
    input.remove(QLatin1Char(' '));
    return QRegExpValidator::validate(input, pos);
}

} // namespace QML
