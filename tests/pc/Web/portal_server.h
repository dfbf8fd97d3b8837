#pragma once

#include <QtCore/QStringList>
#include <QtGui/QColor>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>

// The colour of the page the portal server answers with.
inline QColor portalPageColour()
{
    return QColor(0x2a, 0x6f, 0x97);
}

// A stand-in web portal: answers every request with one page of
// portalPageColour() and keeps the request lines.
class PortalServer : public QTcpServer
{
public:
    QStringList requests;
    // Added to the page's body: a script, a link.
    QByteArray extraContent;
    // The answer's status line after "HTTP/1.1 ".
    QByteArray status = "200 OK";

protected:
    void incomingConnection(qintptr handle) override
    {
        auto *socket = new QTcpSocket(this);
        socket->setSocketDescriptor(handle);
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            const QByteArray request = socket->readAll();
            requests << QString::fromLatin1(request.left(request.indexOf('\r')));
            const QByteArray body
                = "<html><body style=\"margin:0;background:" + portalPageColour().name().toLatin1()
                + ";color:white;font:16px sans-serif\"><p style=\"padding:24px\">"
                  "Portal home</p>"
                + extraContent + "</body></html>";
            socket->write("HTTP/1.1 " + status + "\r\nContent-Type: text/html\r\nContent-Length: "
                          + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n"
                          + body);
            socket->disconnectFromHost();
        });
    }
};
