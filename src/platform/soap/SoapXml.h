#pragma once
// A light tree of an XML document, read in one pass, so that references (href) and namespace
// prefixes resolve at any depth. Raises ESOAPResponseError for text that is not well-formed XML,
// naming a truncated document as such.

#include <QByteArray>
#include <QString>
#include <QXmlStreamAttributes>
#include <QXmlStreamNamespaceDeclarations>

#include <memory>
#include <vector>

namespace soap {

struct TXmlNode {
  QString ns, name;
  QXmlStreamAttributes attrs;
  QXmlStreamNamespaceDeclarations decls;
  TXmlNode* parent = nullptr;
  std::vector<std::unique_ptr<TXmlNode>> children;
  QString text;

  QString attr(const QString& ns, const QString& local) const;
  bool hasAttr(const QString& ns, const QString& local) const;
  QString resolvePrefix(const QString& prefix) const;
  bool isNil() const;
  const TXmlNode* child(const QString& ns, const QString& name) const;
  // The node and what it holds as XML text, with the prefixes in scope declared.
  QString outerXml() const;
};

// contentType: the HTTP Content-Type, whose charset counts where the document declares none.
std::unique_ptr<TXmlNode> parseXmlTree(const QByteArray& body, const QByteArray& contentType = QByteArray());

}  // namespace soap
