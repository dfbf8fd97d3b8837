#pragma once

#include <brisk/scraping_object_manager.h>

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QColor>
#include <QtQml/QQmlParserStatus>
#include <QtQuick/QQuickPaintedItem>

// Paints a capture of a window, an application, a display or a share target,
// fetched again and again at the reload interval for a live preview. One
// capture is in flight at a time: the next is asked one interval after the
// previous one settled.
class FutureImage : public QQuickPaintedItem
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor)
    Q_PROPERTY(bool imageLoaded READ isImageLoaded NOTIFY imageLoadedChanged)
    Q_PROPERTY(
        int reloadInterval READ reloadInterval WRITE setReloadInterval NOTIFY reloadIntervalChanged)

public:
    // What to load: the target's kind and its id (window id, process id,
    // display index); a scraping object is held by a guarded pointer.
    struct ImageSource
    {
        enum Type : qint32 {
            Unavailable = 0,
            Window = 1,
            Application = 2,
            Display = 3,
            Scraper = 4
        };
        Type type = Unavailable;
        qint64 target = -1;
        QPointer<QObject> scraper;
    };

    explicit FutureImage(QQuickItem *parent = nullptr);

    QColor backgroundColor() const;
    bool isImageLoaded() const;
    int reloadInterval() const;
    BriskClient::ImageFuturePtr currentFuture() const { return m_Image; }

    void paint(QPainter *painter) override;
    void classBegin() override { }
    void componentComplete() override { }

signals:
    void loadingFailed();
    void loadingSuccess();
    void imageLoadedChanged();
    void reloadIntervalChanged();

public slots:
    void setBackgroundColor(const QColor &color);
    void setImage(const BriskClient::ImageFuturePtr &future);
    // Milliseconds; 0 or less disables reloading.
    void setReloadInterval(int interval);
    void reload();
    void clear();
    void loadFromSource(const FutureImage::ImageSource &source);
    void loadWindowImage(qint64 windowId);
    void loadApplicationImage(qint64 processId);
    void loadDisplayImage(qint64 displayId);
    void loadFromScraper(QObject *scraper);
    virtual void doUpdate();

private:
    void onFailed();
    bool mayReload() const;

    BriskClient::ImageFuturePtr m_Image;
    ImageSource m_ImageSource;
    QColor m_BackgroundColor = Qt::transparent;
    QTimer *m_ReloadTimer;
};
