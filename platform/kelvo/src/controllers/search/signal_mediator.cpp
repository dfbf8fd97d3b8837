#include "kelvo/controllers/search/signal_mediator.h"

namespace Kelvo {
namespace Controllers {
namespace Search {

SignalMediator::SignalMediator(QObject *parent)
    : QObject(parent)
{ }

} // namespace Search
} // namespace Controllers
} // namespace Kelvo
