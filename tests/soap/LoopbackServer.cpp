#include "LoopbackServer.h"

#include <QHostAddress>
#include <QTcpSocket>

LoopbackServer::LoopbackServer() {
  if (!FServer.listen(QHostAddress::LocalHost, 0)) qFatal("cannot listen on 127.0.0.1");
  QObject::connect(&FServer, &QTcpServer::newConnection, this, [this] {
    while (QTcpSocket* s = FServer.nextPendingConnection()) {
      auto* buffer = new QByteArray;
      QObject::connect(s, &QTcpSocket::disconnected, s, [s, buffer] {
        delete buffer;
        s->deleteLater();
      });
      QObject::connect(s, &QTcpSocket::readyRead, this, [this, s, buffer] {
        buffer->append(s->readAll());
        const auto end = buffer->indexOf("\r\n\r\n");
        if (end < 0) return;
        RecordedRequest req;
        const QList<QByteArray> lines = buffer->left(end).split('\n');
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        req.method = first.value(0);
        req.target = first.value(1);
        for (qsizetype i = 1; i < lines.size(); ++i) {
          const auto colon = lines[i].indexOf(':');
          if (colon > 0) req.headers[lines[i].left(colon).trimmed().toLower()] = lines[i].mid(colon + 1).trimmed();
        }
        const qsizetype length = req.headers.value("content-length", "0").toLongLong();
        if (buffer->size() < end + 4 + length) return;
        req.body = buffer->mid(end + 4, length);
        buffer->clear();
        requests.append(req);
        QByteArray raw =
            FQueue.isEmpty()
                ? QByteArray("HTTP/1.1 500 No Answer Queued\r\nContent-Length: 0\r\nConnection: close\r\n\r\n")
                : FQueue.takeFirst().raw;
        s->write(raw);
        s->disconnectFromHost();
      });
    }
  });
}

QString LoopbackServer::url(const QString& path) const {
  return QStringLiteral("http://127.0.0.1:%1%2").arg(FServer.serverPort()).arg(path);
}

void LoopbackServer::respond(int status, const QByteArray& body, const QByteArray& contentType,
                             qsizetype declaredLength) {
  QByteArray reason = status == 200   ? "OK"
                      : status == 500 ? "Internal Server Error"
                      : status == 404 ? "Not Found"
                                      : "Error";
  QByteArray raw = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason + "\r\n";
  raw += "Content-Type: " + contentType + "\r\n";
  raw += "Content-Length: " + QByteArray::number(declaredLength >= 0 ? declaredLength : body.size()) + "\r\n";
  raw += "Connection: close\r\n\r\n" + body;
  FQueue.append({raw});
}

void LoopbackServer::respondSoap(const QByteArray& bodyContent, const QByteArray& extraNamespaces) {
  respond(200,
          "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
          "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\" "
          "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
          "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" " +
              extraNamespaces + "><s:Body>" + bodyContent + "</s:Body></s:Envelope>");
}
