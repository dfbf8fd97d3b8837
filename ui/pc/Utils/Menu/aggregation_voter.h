#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QVector>

namespace Utils {

class AggregationEnabler;

// Holds an enabled and a visible value of its own and casts them into the
// enablers it is registered with. QML binds the two properties. A
// registration ends by itself when its enabler is destroyed.
class AggregationVoter : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool enabled READ isEnabled WRITE setEnabled)
    Q_PROPERTY(bool visible READ isVisible WRITE setVisible)

public:
    // A non-zero low byte votes on enabled, a non-zero high byte on visible.
    enum AggregationFlag { EnabledFlag = 0x0001, VisibleFlag = 0x0100, BothFlags = 0x0101 };

    explicit AggregationVoter(QObject *parent);
    // Votes on both states of ae, which is also the parent.
    explicit AggregationVoter(AggregationEnabler *ae);

    void addAggregator(AggregationEnabler *ae, int flags);
    void removeAggregator(AggregationEnabler *ae);

    bool isEnabled() const;
    void setEnabled(bool enabled);
    bool isVisible() const;
    void setVisible(bool visible);

private slots:
    void onAggregatorDestroyed();

private:
    void removeRegistrationsOf(const AggregationEnabler *ae);
    void cast(bool &stored, bool value, int mask,
              void (AggregationEnabler::*vote)(bool, QObject *));

    struct Registration
    {
        QPointer<AggregationEnabler> enabler;
        int flags;
    };

    QVector<Registration> m_Registrations;
    bool m_Enabled = true;
    bool m_Visible = true;
};

} // namespace Utils
