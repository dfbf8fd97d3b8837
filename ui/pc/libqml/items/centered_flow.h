#pragma once

#include "declarative_base_positioner.h"

// Lays its children out left to right in rows, wraps when the next child does
// not fit the flow's width, and centres every row.
class CenteredFlow : public DeclarativeBasePositioner
{
    Q_OBJECT

public:
    explicit CenteredFlow(QQuickItem *parent = nullptr);

protected:
    void layoutItems(QSizeF &contentSize) override;

private:
    struct RowEntry
    {
        QQuickItem *item;
        int offset;
    };

    void closeRow(QVector<RowEntry> &row, int x) const;
};
