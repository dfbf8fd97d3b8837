#include "kelvo/sessions/session_model.h"

namespace Kelvo {
namespace Sessions {

SessionModel::SessionModel(QObject *parent)
    : QObject(parent)
{ }

} // namespace Sessions
} // namespace Kelvo
