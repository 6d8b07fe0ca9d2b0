#include "SoapXml.h"

#include "SoapClient.h"
#include "SoapTypes.h"

#include <QStringDecoder>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace soap {

QString TXmlNode::attr(const QString& ns, const QString& local) const {
  for (const auto& a : attrs)
    if (a.name() == local && a.namespaceUri() == ns) return a.value().toString();
  return QString();
}

bool TXmlNode::hasAttr(const QString& ns, const QString& local) const {
  for (const auto& a : attrs)
    if (a.name() == local && a.namespaceUri() == ns) return true;
  return false;
}

QString TXmlNode::resolvePrefix(const QString& prefix) const {
  for (const TXmlNode* n = this; n; n = n->parent)
    for (const auto& d : n->decls)
      if (d.prefix() == prefix) return d.namespaceUri().toString();
  if (prefix == QLatin1String("xml")) return QStringLiteral("http://www.w3.org/XML/1998/namespace");
  return QString();
}

bool TXmlNode::isNil() const {
  const QString v = attr(QString::fromLatin1(XMLSchemaInstanceNS), QStringLiteral("nil"));
  return v == QLatin1String("true") || v == QLatin1String("1");
}

const TXmlNode* TXmlNode::child(const QString& ns, const QString& name) const {
  for (const auto& c : children)
    if (c->name == name && c->ns == ns) return c.get();
  return nullptr;
}

namespace {
void writeNode(QXmlStreamWriter& w, const TXmlNode* n) {
  for (const auto& d : n->decls) w.writeNamespace(d.namespaceUri().toString(), d.prefix().toString());
  if (n->ns.isEmpty()) w.writeStartElement(n->name);
  else w.writeStartElement(n->ns, n->name);
  for (const auto& a : n->attrs) {
    if (a.namespaceUri().isEmpty()) w.writeAttribute(a.name().toString(), a.value().toString());
    else w.writeAttribute(a.namespaceUri().toString(), a.name().toString(), a.value().toString());
  }
  if (n->children.empty()) w.writeCharacters(n->text);
  for (const auto& c : n->children) writeNode(w, c.get());
  w.writeEndElement();
}
}  // namespace

QString TXmlNode::outerXml() const {
  QString out;
  QXmlStreamWriter w(&out);
  for (const TXmlNode* p = parent; p; p = p->parent)
    for (const auto& d : p->decls) w.writeNamespace(d.namespaceUri().toString(), d.prefix().toString());
  writeNode(w, this);
  return out;
}

std::unique_ptr<TXmlNode> parseXmlTree(const QByteArray& body, const QByteArray& contentType) {
  QXmlStreamReader r;
  const QByteArray head = body.left(100).trimmed();
  const auto cs = contentType.indexOf("charset=");
  if (!head.startsWith("<?xml") && cs >= 0) {
    QByteArray charset = contentType.mid(cs + 8).trimmed();
    if (charset.startsWith('"')) charset = charset.mid(1, charset.indexOf('"', 1) - 1);
    QStringDecoder dec(charset.constData());
    if (dec.isValid()) r.addData(QString(dec(body)));
    else r.addData(body);
  } else {
    r.addData(body);
  }
  std::unique_ptr<TXmlNode> root;
  TXmlNode* cur = nullptr;
  while (!r.atEnd()) {
    r.readNext();
    if (r.isStartElement()) {
      auto n = std::make_unique<TXmlNode>();
      n->ns = r.namespaceUri().toString();
      n->name = r.name().toString();
      n->attrs = r.attributes();
      n->decls = r.namespaceDeclarations();
      n->parent = cur;
      TXmlNode* raw = n.get();
      if (cur) cur->children.push_back(std::move(n));
      else if (!root) root = std::move(n);
      cur = raw;
    } else if (r.isEndElement()) {
      cur = cur ? cur->parent : nullptr;
    } else if (r.isCharacters() && cur) {
      cur->text += r.text();
    }
  }
  if (r.hasError()) {
    if (r.error() == QXmlStreamReader::PrematureEndOfDocumentError && root)
      throw ESOAPResponseError(QStringLiteral("The answer is truncated: the XML ends before the document is complete"));
    throw ESOAPResponseError(QStringLiteral("The answer is not well-formed XML (line %1, column %2: %3)")
                                 .arg(r.lineNumber())
                                 .arg(r.columnNumber())
                                 .arg(r.errorString()));
  }
  if (!root) throw ESOAPResponseError(QStringLiteral("The answer holds no XML document"));
  return root;
}

}  // namespace soap
