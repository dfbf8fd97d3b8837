#include "focus_helper.h"

namespace QML {

FocusHelper::FocusHelper(QObject *parent)
    : QObject(parent)
{ }

void FocusHelper::activeCommsItemSelected()
{
    emit focusItemChanged();
}

} // namespace QML
