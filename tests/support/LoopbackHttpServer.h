#pragma once
#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QString>
#include <QTcpServer>

// A tiny HTTP/1.1 server on 127.0.0.1 for the update tests: answers each path with a fixed
// response and closes the connection. It runs on the test's thread, served while the code under
// test pumps the event loop; nothing leaves the machine.
class LoopbackHttpServer : public QObject {
public:
    struct Response {
        int status = 200;
        QByteArray body;
        QByteArray extraHeaders;  // "Name: value\r\n" lines
        // Bytes announced in Content-Length; -1 for the body's own size.
        qint64 contentLength = -1;
        // The connection stays open after the body (a download that is still running).
        bool holdOpen = false;
    };

    LoopbackHttpServer();
    quint16 port() const { return m_server.serverPort(); }
    // "http://127.0.0.1:PORT" + path.
    QString url(const QString& path) const;
    void route(const QString& path, Response response) { m_routes.insert(path, std::move(response)); }
    // Connections accepted and the paths asked for, in order.
    int connections() const { return m_connections; }
    const QStringList& requests() const { return m_requests; }
    void close() { m_server.close(); }

private:
    void answer(QTcpSocket* socket);

    QTcpServer m_server;
    QMap<QString, Response> m_routes;
    int m_connections = 0;
    QStringList m_requests;
};
