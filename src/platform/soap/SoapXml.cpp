#include "SoapXml.h"

#include "SoapClient.h"
#include "SoapSettings.h"
#include "SoapTypes.h"

#include <QHash>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace soap {

// One element: links by index (-1: none), its name, its text and its attributes and namespace
// declarations (-1: none).
struct TXmlRecord {
  std::int32_t parent = -1, firstChild = -1, nextSibling = -1;
  std::int32_t qname = 0;
  std::int32_t text = -1;  // index of a span
  std::int32_t meta = -1;  // index of a TXmlMeta
};

struct TXmlSpan {
  std::int32_t offset, length;
};

struct TXmlMeta {
  std::int32_t firstAttr, attrCount, firstDecl, declCount;
};

struct TXmlAttr {
  std::int32_t qname;
  TXmlSpan value;
};

struct TXmlDecl {
  std::int32_t prefix, uri;  // strings
};

struct TXmlStore {
  std::vector<TXmlRecord> nodes;
  std::vector<TXmlSpan> spans;
  std::vector<TXmlMeta> metas;
  std::vector<TXmlAttr> attrs;
  std::vector<TXmlDecl> decls;
  QString chars;                                              // texts and attribute values
  std::vector<QString> strings;                               // names, namespaces, prefixes
  std::vector<std::pair<std::int32_t, std::int32_t>> qnames;  // (namespace, local name) strings
  QHash<QString, std::int32_t> stringIds;
  QHash<quint64, std::int32_t> qnameIds;

  std::int32_t string(QStringView s) {
    // names repeat: the last few are compared before hashing
    for (std::int32_t i = std::int32_t(strings.size()) - 1, n = 0; i >= 0 && n < 4; --i, ++n)
      if (strings[size_t(i)] == s) return i;
    const QString key = s.toString();
    auto it = stringIds.constFind(key);
    if (it != stringIds.constEnd()) return *it;
    const auto id = std::int32_t(strings.size());
    strings.push_back(key);
    stringIds.insert(key, id);
    return id;
  }
  std::int32_t qname(QStringView ns, QStringView name) {
    const quint64 key = (quint64(quint32(string(ns))) << 32) | quint32(string(name));
    auto it = qnameIds.constFind(key);
    if (it != qnameIds.constEnd()) return *it;
    const auto id = std::int32_t(qnames.size());
    qnames.emplace_back(std::int32_t(key >> 32), std::int32_t(key & 0xffffffffu));
    qnameIds.insert(key, id);
    return id;
  }
  TXmlSpan append(QStringView s) {
    const TXmlSpan span{std::int32_t(chars.size()), std::int32_t(s.size())};
    chars.append(s);
    return span;
  }
  QStringView view(const TXmlSpan& s) const { return QStringView(chars).mid(s.offset, s.length); }
  const QString& nsOf(std::int32_t qn) const { return strings[size_t(qnames[size_t(qn)].first)]; }
  const QString& nameOf(std::int32_t qn) const { return strings[size_t(qnames[size_t(qn)].second)]; }
  const TXmlRecord& at(int i) const { return nodes[size_t(i)]; }

  const TXmlAttr* findAttr(int node, const QString& ns, const QString& local) const {
    const auto m = at(node).meta;
    if (m < 0) return nullptr;
    const TXmlMeta& meta = metas[size_t(m)];
    for (auto i = meta.firstAttr; i < meta.firstAttr + meta.attrCount; ++i) {
      const TXmlAttr& a = attrs[size_t(i)];
      if (nameOf(a.qname) == local && nsOf(a.qname) == ns) return &a;
    }
    return nullptr;
  }
};

const QString& TXmlNode::ns() const { return FStore->nsOf(FStore->at(FIndex).qname); }
const QString& TXmlNode::name() const { return FStore->nameOf(FStore->at(FIndex).qname); }

QString TXmlNode::text() const {
  const auto t = FStore->at(FIndex).text;
  return t < 0 ? QString() : FStore->view(FStore->spans[size_t(t)]).toString();
}

QString TXmlNode::attr(const QString& ns, const QString& local) const {
  const TXmlAttr* a = FStore->findAttr(FIndex, ns, local);
  return a ? FStore->view(a->value).toString() : QString();
}

bool TXmlNode::hasAttr(const QString& ns, const QString& local) const {
  return FStore->findAttr(FIndex, ns, local) != nullptr;
}

QString TXmlNode::resolvePrefix(const QString& prefix) const {
  for (int n = FIndex; n >= 0; n = FStore->at(n).parent) {
    const auto m = FStore->at(n).meta;
    if (m < 0) continue;
    const TXmlMeta& meta = FStore->metas[size_t(m)];
    for (auto i = meta.firstDecl; i < meta.firstDecl + meta.declCount; ++i)
      if (FStore->strings[size_t(FStore->decls[size_t(i)].prefix)] == prefix)
        return FStore->strings[size_t(FStore->decls[size_t(i)].uri)];
  }
  if (prefix == QLatin1String("xml")) return QStringLiteral("http://www.w3.org/XML/1998/namespace");
  return QString();
}

bool TXmlNode::isNil() const {
  const QString v = attr(QString::fromLatin1(XMLSchemaInstanceNS), QStringLiteral("nil"));
  return v == QLatin1String("true") || v == QLatin1String("1");
}

TXmlNode TXmlNode::parent() const {
  return FStore->at(FIndex).parent < 0 ? TXmlNode() : TXmlNode(FStore, FStore->at(FIndex).parent);
}
TXmlNode TXmlNode::firstChild() const {
  return FStore->at(FIndex).firstChild < 0 ? TXmlNode() : TXmlNode(FStore, FStore->at(FIndex).firstChild);
}
TXmlNode TXmlNode::nextSibling() const {
  return FStore->at(FIndex).nextSibling < 0 ? TXmlNode() : TXmlNode(FStore, FStore->at(FIndex).nextSibling);
}
bool TXmlNode::hasChildren() const { return FStore->at(FIndex).firstChild >= 0; }

int TXmlNode::childCount() const {
  int n = 0;
  for (auto c = FStore->at(FIndex).firstChild; c >= 0; c = FStore->at(c).nextSibling) ++n;
  return n;
}

TXmlNode TXmlNode::at(int i) const {
  for (auto c = FStore->at(FIndex).firstChild; c >= 0; c = FStore->at(c).nextSibling)
    if (i-- == 0) return TXmlNode(FStore, c);
  return TXmlNode();
}

TXmlNode TXmlNode::child(const QString& ns, const QString& name) const {
  for (auto c = FStore->at(FIndex).firstChild; c >= 0; c = FStore->at(c).nextSibling)
    if (FStore->nameOf(FStore->at(c).qname) == name && FStore->nsOf(FStore->at(c).qname) == ns)
      return TXmlNode(FStore, c);
  return TXmlNode();
}

QString TXmlNode::outerXml() const {
  const TXmlStore& s = *FStore;
  QString out;
  QXmlStreamWriter w(&out);
  auto declare = [&](int n) {
    const auto m = s.at(n).meta;
    if (m < 0) return;
    const TXmlMeta& meta = s.metas[size_t(m)];
    for (auto i = meta.firstDecl; i < meta.firstDecl + meta.declCount; ++i)
      w.writeNamespace(s.strings[size_t(s.decls[size_t(i)].uri)], s.strings[size_t(s.decls[size_t(i)].prefix)]);
  };
  for (int p = s.at(FIndex).parent; p >= 0; p = s.at(p).parent) declare(p);
  // depth first by the links: down to the first child, else across to the next sibling, else
  // up, closing elements, until the start node closes
  int n = FIndex;
  while (true) {
    const TXmlRecord& r = s.at(n);
    declare(n);
    if (s.nsOf(r.qname).isEmpty())
      w.writeStartElement(s.nameOf(r.qname));
    else
      w.writeStartElement(s.nsOf(r.qname), s.nameOf(r.qname));
    if (r.meta >= 0) {
      const TXmlMeta& meta = s.metas[size_t(r.meta)];
      for (auto i = meta.firstAttr; i < meta.firstAttr + meta.attrCount; ++i) {
        const TXmlAttr& a = s.attrs[size_t(i)];
        const QString value = s.view(a.value).toString();
        if (s.nsOf(a.qname).isEmpty())
          w.writeAttribute(s.nameOf(a.qname), value);
        else
          w.writeAttribute(s.nsOf(a.qname), s.nameOf(a.qname), value);
      }
    }
    if (r.firstChild >= 0) {
      n = r.firstChild;
      continue;
    }
    w.writeCharacters(r.text >= 0 ? s.view(s.spans[size_t(r.text)]).toString() : QString());
    w.writeEndElement();
    while (n != FIndex && s.at(n).nextSibling < 0) {
      n = s.at(n).parent;
      w.writeEndElement();
    }
    if (n == FIndex) break;
    n = s.at(n).nextSibling;
  }
  return out;
}

TXmlTree::TXmlTree() = default;
TXmlTree::TXmlTree(TXmlTree&&) noexcept = default;
TXmlTree& TXmlTree::operator=(TXmlTree&&) noexcept = default;
TXmlTree::~TXmlTree() = default;

TXmlNode TXmlTree::root() const { return FRoot; }
int TXmlTree::size() const { return d ? int(d->nodes.size()) : 0; }
TXmlNode TXmlTree::node(int i) const { return TXmlNode(d.get(), i); }

std::size_t TXmlTree::memoryBytes() const {
  if (!d) return 0;
  std::size_t n = d->nodes.capacity() * sizeof(TXmlRecord) + d->spans.capacity() * sizeof(TXmlSpan) +
                  d->metas.capacity() * sizeof(TXmlMeta) + d->attrs.capacity() * sizeof(TXmlAttr) +
                  d->decls.capacity() * sizeof(TXmlDecl) + std::size_t(d->chars.capacity()) * sizeof(QChar) +
                  d->qnames.capacity() * sizeof(d->qnames[0]);
  for (const auto& s : d->strings) n += sizeof(QString) + std::size_t(s.capacity()) * sizeof(QChar);
  return n;
}

void answerTooLarge(qint64 limit) {
  throw ESOAPResponseError(
      QStringLiteral("The answer is larger than the limit of %1 bytes (setting [limits] MaxAnswerBytes)").arg(limit));
}

TXmlTree parseXmlTree(const QByteArray& body, const QByteArray& contentType) {
  const auto& settings = TSoapSettings::instance();
  const qint64 maxBytes = settings.maxAnswerBytes();
  const int maxDepth = settings.maxDepth();
  if (body.size() > maxBytes) answerTooLarge(maxBytes);
  QXmlStreamReader r;
  const QByteArray head = body.left(100).trimmed();
  const auto cs = contentType.indexOf("charset=");
  if (!head.startsWith("<?xml") && cs >= 0) {
    QByteArray charset = contentType.mid(cs + 8).trimmed();
    if (charset.startsWith('"')) charset = charset.mid(1, charset.indexOf('"', 1) - 1);
    QStringDecoder dec(charset.constData());
    if (dec.isValid())
      r.addData(QString(dec(body)));
    else
      r.addData(body);
  } else {
    r.addData(body);
  }

  TXmlTree tree;
  tree.d = std::make_unique<TXmlStore>();
  TXmlStore& s = *tree.d;
  // every element starts with "<" (untouched reserve costs no memory)
  s.nodes.reserve(size_t(std::count(body.begin(), body.end(), '<')));
  s.string(QStringView());
  struct Open {
    std::int32_t node, lastChild;
  };
  std::vector<Open> open;  // the elements open, innermost last
  bool haveRoot = false;
  while (!r.atEnd()) {
    r.readNext();
    if (r.isStartElement()) {
      if (int(open.size()) >= maxDepth)
        throw ESOAPResponseError(
            QStringLiteral("The answer is nested deeper than the limit of %1 levels (setting [limits] MaxDepth)")
                .arg(maxDepth));
      const auto index = std::int32_t(s.nodes.size());
      TXmlRecord rec;
      rec.qname = s.qname(r.namespaceUri(), r.name());
      if (!open.empty()) {
        Open& p = open.back();
        TXmlRecord& parent = s.nodes[size_t(p.node)];
        rec.parent = p.node;
        // an element's text counts only while it has no child element; it is the last text kept
        if (parent.text >= 0) {
          s.chars.truncate(s.spans[size_t(parent.text)].offset);
          s.spans.pop_back();
          parent.text = -1;
        }
        if (p.lastChild < 0)
          parent.firstChild = index;
        else
          s.nodes[size_t(p.lastChild)].nextSibling = index;
        p.lastChild = index;
      }
      const auto& attributes = r.attributes();
      const auto& declarations = r.namespaceDeclarations();
      if (!attributes.isEmpty() || !declarations.isEmpty()) {
        rec.meta = std::int32_t(s.metas.size());
        s.metas.push_back({std::int32_t(s.attrs.size()), std::int32_t(attributes.size()), std::int32_t(s.decls.size()),
                           std::int32_t(declarations.size())});
        for (const auto& a : attributes) s.attrs.push_back({s.qname(a.namespaceUri(), a.name()), s.append(a.value())});
        for (const auto& d : declarations) s.decls.push_back({s.string(d.prefix()), s.string(d.namespaceUri())});
      }
      s.nodes.push_back(rec);
      open.push_back({index, -1});
      haveRoot = true;
    } else if (r.isEndElement()) {
      if (!open.empty()) open.pop_back();
    } else if (r.isCharacters() && !open.empty()) {
      TXmlRecord& cur = s.nodes[size_t(open.back().node)];
      if (cur.firstChild >= 0) continue;
      const QStringView t = r.text();
      if (cur.text < 0) {
        cur.text = std::int32_t(s.spans.size());
        s.spans.push_back(s.append(t));
      } else {
        s.chars.append(t);
        s.spans[size_t(cur.text)].length += std::int32_t(t.size());
      }
    }
  }
  if (r.hasError()) {
    if (r.error() == QXmlStreamReader::PrematureEndOfDocumentError && haveRoot)
      throw ESOAPResponseError(QStringLiteral("The answer is truncated: the XML ends before the document is complete"));
    throw ESOAPResponseError(QStringLiteral("The answer is not well-formed XML (line %1, column %2: %3)")
                                 .arg(r.lineNumber())
                                 .arg(r.columnNumber())
                                 .arg(r.errorString()));
  }
  if (!haveRoot) throw ESOAPResponseError(QStringLiteral("The answer holds no XML document"));
  tree.FRoot = TXmlNode(tree.d.get(), 0);
  return tree;
}

}  // namespace soap
