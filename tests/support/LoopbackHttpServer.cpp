/*
 * Listens on a loopback port the system picks and answers requests from the route table, driven by
 * socket signals. Bytes gather per socket until the blank line ending the headers arrives; then
 * the path is recorded, looked up and answered once.
 */
#include "LoopbackHttpServer.h"
#include <QTcpSocket>

LoopbackHttpServer::LoopbackHttpServer() {
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            ++m_connections;
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

QString LoopbackHttpServer::url(const QString& path) const {
    return QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path);
}

void LoopbackHttpServer::answer(QTcpSocket* socket) {
    // A request may arrive in several pieces, so what came so far is kept as a property of its own
    // socket.
    const QByteArray seen = socket->property("request").toByteArray() + socket->readAll();
    socket->setProperty("request", seen);
    if (!seen.contains("\r\n\r\n") || socket->property("answered").toBool()) return;
    socket->setProperty("answered", true);
    const QList<QByteArray> requestLine = seen.left(seen.indexOf("\r\n")).split(' ');
    const QString path = QString::fromLatin1(requestLine.value(1));
    m_requests.append(path);
    const Response r = m_routes.value(path, Response{404, QByteArray("not here"), {}, -1});
    QByteArray head = "HTTP/1.1 " + QByteArray::number(r.status) + (r.status == 200 ? " OK" : " Status") + "\r\n";
    // Announcing 100 for a 10-byte body gives the client a download that breaks off early.
    head += "Content-Length: " + QByteArray::number(r.contentLength >= 0 ? r.contentLength : r.body.size()) + "\r\n";
    head += "Connection: close\r\n" + r.extraHeaders + "\r\n";
    socket->write(head + r.body);
    socket->flush();
    // Qt sends the bytes still waiting before it closes the connection.
    if (!r.holdOpen) socket->disconnectFromHost();
}
