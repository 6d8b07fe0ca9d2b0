#pragma once
// A light tree of an XML document, read in one pass, so that references (href) and namespace
// prefixes resolve at any depth. Raises ESOAPResponseError for text that is not well-formed XML,
// naming a truncated document as such, and for a document larger or deeper than the limits of
// the settings (TSoapSettings::maxAnswerBytes, maxDepth).
//
// The tree is compact: its elements are one array of small records linked by index; names and
// namespaces are kept once each, and texts and attribute values lie in one shared buffer. A
// TXmlNode is a handle (tree and index), valid while its tree lives. Nothing here recurses, so
// neither the depth of a document nor that of the tree can exhaust the stack.

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <iterator>
#include <memory>

namespace soap {

struct TXmlStore;
class TXmlChildren;
class TXmlTree;

class TXmlNode {
 public:
  TXmlNode() = default;
  explicit operator bool() const { return FStore != nullptr; }
  bool operator==(const TXmlNode& o) const { return FStore == o.FStore && FIndex == o.FIndex; }

  const QString& ns() const;
  const QString& name() const;
  // The character data of an element without child elements (empty for one with them).
  QString text() const;
  QString attr(const QString& ns, const QString& local) const;
  bool hasAttr(const QString& ns, const QString& local) const;
  QString resolvePrefix(const QString& prefix) const;
  bool isNil() const;

  TXmlNode parent() const;
  TXmlNode firstChild() const;
  TXmlNode nextSibling() const;
  bool hasChildren() const;
  int childCount() const;
  TXmlNode at(int i) const;  // the i-th child element; a null handle past the last
  // The first child element of that namespace and name.
  TXmlNode child(const QString& ns, const QString& name) const;

  // The child elements, in order.
  TXmlChildren children() const;

  // The node and what it holds as XML text, with the prefixes in scope declared.
  QString outerXml() const;

 private:
  friend struct TXmlStore;
  friend class TXmlTree;
  friend TXmlTree parseXmlTree(const QByteArray&, const QByteArray&);
  TXmlNode(const TXmlStore* s, int i) : FStore(s), FIndex(i) {}
  const TXmlStore* FStore = nullptr;
  int FIndex = -1;
};

class TXmlChildren {
 public:
  class iterator {
   public:
    using value_type = TXmlNode;
    using difference_type = std::ptrdiff_t;
    using iterator_category = std::forward_iterator_tag;
    explicit iterator(TXmlNode n = {}) : FNode(n) {}
    TXmlNode operator*() const { return FNode; }
    iterator& operator++() {
      FNode = FNode.nextSibling();
      return *this;
    }
    bool operator==(const iterator& o) const { return FNode == o.FNode; }

   private:
    TXmlNode FNode;
  };
  explicit TXmlChildren(TXmlNode first) : FFirst(first) {}
  iterator begin() const { return iterator(FFirst); }
  iterator end() const { return iterator(); }

 private:
  TXmlNode FFirst;
};

inline TXmlChildren TXmlNode::children() const { return TXmlChildren(firstChild()); }

class TXmlTree {
 public:
  TXmlTree();
  TXmlTree(TXmlTree&&) noexcept;
  TXmlTree& operator=(TXmlTree&&) noexcept;
  ~TXmlTree();

  TXmlNode root() const;
  const TXmlNode* operator->() const { return &FRoot; }
  // Every element, in document order.
  int size() const;
  TXmlNode node(int i) const;
  // Bytes the tree holds (its records, names, texts and attribute values).
  std::size_t memoryBytes() const;

 private:
  friend TXmlTree parseXmlTree(const QByteArray&, const QByteArray&);
  std::unique_ptr<TXmlStore> d;
  TXmlNode FRoot;
};

// Raises the error of an answer larger than the limit of the settings.
[[noreturn]] void answerTooLarge(qint64 limit);

// contentType: the HTTP Content-Type, whose charset counts where the document declares none.
TXmlTree parseXmlTree(const QByteArray& body, const QByteArray& contentType = QByteArray());

}  // namespace soap
