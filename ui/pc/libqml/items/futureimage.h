#pragma once

#include <QtCore/QTimer>
#include <QtGui/QColor>
#include <QtQuick/QQuickPaintedItem>

// Paints a capture of a window, an application, a display or a share target,
// fetched again and again at the reload interval for a live preview.
class FutureImage : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor)
    Q_PROPERTY(bool imageLoaded READ isImageLoaded NOTIFY imageLoadedChanged)
    Q_PROPERTY(
        int reloadInterval READ reloadInterval WRITE setReloadInterval NOTIFY reloadIntervalChanged)

public:
    explicit FutureImage(QQuickItem *parent = nullptr);

    QColor backgroundColor() const;
    bool isImageLoaded() const;
    int reloadInterval() const;

    void paint(QPainter *painter) override;

signals:
    void loadingFailed();
    void loadingSuccess();
    void imageLoadedChanged();
    void reloadIntervalChanged();

public slots:
    void setBackgroundColor(const QColor &color);
    // Milliseconds; 0 or less disables reloading.
    void setReloadInterval(int interval);
    virtual void doUpdate();

private:
    QColor m_BackgroundColor = Qt::transparent;
    QTimer *m_ReloadTimer;
};
