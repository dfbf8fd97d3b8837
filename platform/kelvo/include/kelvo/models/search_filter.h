#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QSortFilterProxyModel>

namespace Kelvo {
namespace Models {

// The contacts of a list whose name, addresses or numbers match the
// proxy's filter (set with setFilterFixedString: the text as typed,
// case-insensitive unless the owner says otherwise).
class KELVO_EXPORT SearchFilter : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit SearchFilter(QObject *parent = nullptr);
};

} // namespace Models
} // namespace Kelvo
