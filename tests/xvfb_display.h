#pragma once

#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>

// A private X display for the life of the object, for what the offscreen
// platform cannot show (OpenGL, WebEngine). Empty name when Xvfb is missing
// or does not start.
class XvfbDisplay
{
public:
    XvfbDisplay()
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty())
            return;
        // Xvfb picks a free display and writes its number to standard output.
        m_Process.start(xvfb,
                        {QStringLiteral("-displayfd"), QStringLiteral("1"),
                         QStringLiteral("-screen"), QStringLiteral("0"),
                         QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                         QStringLiteral("tcp")});
        while (m_Process.waitForReadyRead(10000)) {
            if (m_Process.canReadLine()) {
                m_Name = QLatin1Char(':') + QString::fromLatin1(m_Process.readLine().trimmed());
                return;
            }
        }
    }
    ~XvfbDisplay()
    {
        m_Process.terminate();
        m_Process.waitForFinished(5000);
    }

    XvfbDisplay(const XvfbDisplay &) = delete;
    XvfbDisplay &operator=(const XvfbDisplay &) = delete;

    // For DISPLAY, e.g. ":12".
    QString name() const { return m_Name; }

private:
    QProcess m_Process;
    QString m_Name;
};
