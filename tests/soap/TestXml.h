#pragma once
// Reading the requests that the loopback server recorded.

#include "SoapXml.h"

#include <QStringList>

inline const QString kSoapEnv = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
inline const QString kXsiNs = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");

// Names of the child elements, "{ns}name" where qualified.
inline QStringList childNames(soap::TXmlNode n) {
  QStringList out;
  for (const soap::TXmlNode c : n.children())
    out << (c.ns().isEmpty() ? c.name() : QLatin1Char('{') + c.ns() + QLatin1Char('}') + c.name());
  return out;
}

// The operation element of a request envelope.
inline soap::TXmlNode operationOf(soap::TXmlNode envelope) {
  const soap::TXmlNode body = envelope.child(kSoapEnv, QStringLiteral("Body"));
  return body ? body.firstChild() : soap::TXmlNode();
}
