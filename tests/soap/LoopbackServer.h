#pragma once
// A one-answer-per-request HTTP server on 127.0.0.1 inside the test process: it records each
// request and answers with the next canned response. The client's wait loop drives it.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QTcpServer>

struct RecordedRequest {
  QByteArray method, target;             // "POST", "/path?query"
  QMap<QByteArray, QByteArray> headers;  // names in lower case
  QByteArray body;
};

class LoopbackServer : public QObject {
 public:
  LoopbackServer();
  QString url(const QString& path = QStringLiteral("/service")) const;

  // Queues a response: status line, content type and body (Content-Length as given unless
  // declaredLength >= 0, for a truncated answer the connection closes after the body).
  void respond(int status, const QByteArray& body, const QByteArray& contentType = "text/xml; charset=utf-8",
               qsizetype declaredLength = -1);
  void respondSoap(const QByteArray& bodyContent, const QByteArray& extraNamespaces = {});

  QList<RecordedRequest> requests;

 private:
  struct Canned {
    QByteArray raw;
  };
  QTcpServer FServer;
  QList<Canned> FQueue;
};
