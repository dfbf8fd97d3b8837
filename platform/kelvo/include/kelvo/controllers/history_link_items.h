#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QObject>

namespace Kelvo {
namespace Controllers {

// How far back a chat loads its history when a history link is chosen.
class KELVO_EXPORT HistoryLinkItems : public QObject
{
    Q_OBJECT
public:
    enum HistoryLink {
        NoHistoryLink = -1,
        HistoryYesterday = 0,
        HistoryLastWeek = 1,
        HistoryLastMonth = 2,
        HistoryLastThreeMonths = 3,
        HistoryAll = 4
    };
    Q_ENUM(HistoryLink)
};

} // namespace Controllers
} // namespace Kelvo
