#include "DBGrid.h"

#include <QStyle>

#include <QPainter>
#include <QScrollBar>

// The strip under the rows that shows the columns' footers.
class GridFooter : public QWidget {
 public:
  explicit GridFooter(TDBGrid* grid) : QWidget(grid), grid_(grid) {}
  int Height() const { return fontMetrics().height() + 6; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), palette().button());
    p.setPen(palette().color(QPalette::Mid));
    p.drawLine(0, 0, width(), 0);
    p.setPen(palette().color(QPalette::ButtonText));
    const QHeaderView* h = grid_->horizontalHeader();
    for (int c = 0; c < grid_->ColumnCount(); ++c) {
      const QString t = grid_->FooterText(c);
      if (t.isEmpty()) continue;
      const QRect cell(h->sectionViewportPosition(c) + 3, 0, h->sectionSize(c) - 6, height());
      p.drawText(cell, Qt::AlignRight | Qt::AlignVCenter, t);
    }
  }

 private:
  TDBGrid* grid_;
};

static bool numericKind(FieldKind k) { return k == FieldKind::Integer || k == FieldKind::Float; }

// ---- model

DataSourceModel::DataSourceModel(TDBGrid* grid) : QAbstractTableModel(grid), grid_(grid) {}

int DataSourceModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid() || !grid_->source_ || !grid_->source_->Active()) return 0;
  if (shown_ >= 0) return shown_;
  return grid_->source_->FetchesOnDemand() ? grid_->source_->FetchedCount() : grid_->source_->RecordCount();
}

// A source that reads on demand shows the rows it has read; more as the view scrolls to the end.
bool DataSourceModel::canFetchMore(const QModelIndex& parent) const {
  DataSource* s = grid_->source_;
  if (parent.isValid() || shown_ < 0 || !s || !s->Active()) return false;
  return shown_ < s->FetchedCount() || s->CanFetchMore();
}

void DataSourceModel::fetchMore(const QModelIndex& parent) {
  DataSource* s = grid_->source_;
  if (parent.isValid() || shown_ < 0 || !s || !s->Active()) return;
  if (shown_ >= s->FetchedCount()) Guarded(grid_, [&] { s->FetchMore(); });
  const int n = s->FetchedCount();
  if (n <= shown_) return;
  beginInsertRows({}, shown_, n - 1);
  shown_ = n;
  endInsertRows();
}

int DataSourceModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : grid_->ColumnCount();
}

QVariant DataSourceModel::data(const QModelIndex& index, int role) const {
  DataSource* s = grid_->source_;
  const int f = grid_->ColumnField(index.column());
  if (!s || f < 0) return {};
  if (grid_->VisibleColumns().value(index.column()).CheckBox) {
    if (role == Qt::CheckStateRole) return s->ValueAt(index.row(), f).toInt() == 1 ? Qt::Checked : Qt::Unchecked;
    if (role == Qt::DisplayRole || role == Qt::EditRole) return {};
  }
  if (role == Qt::DisplayRole) {
    const QString format = grid_->VisibleColumns().value(index.column()).DisplayFormat;
    if (format.isEmpty()) return s->TextAt(index.row(), f);
    return FormatValue(s->ValueAt(index.row(), f), format, s->Kind(f));
  }
  if (role == Qt::EditRole) return s->TextAt(index.row(), f);
  if (role == Qt::TextAlignmentRole) {
    const TColumn c = grid_->VisibleColumns().value(index.column());
    if (c.Alignment) return int(c.Alignment | Qt::AlignVCenter);
    return int((numericKind(s->Kind(f)) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
  }
  return {};
}

QVariant DataSourceModel::headerData(int section, Qt::Orientation o, int role) const {
  if (o == Qt::Horizontal && role == Qt::DisplayRole) return grid_->ColumnTitle(section);
  if (o == Qt::Vertical && role == Qt::DisplayRole) return {};
  return QAbstractTableModel::headerData(section, o, role);
}

Qt::ItemFlags DataSourceModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags f = QAbstractTableModel::flags(index);
  if (grid_->ColumnEditable(index.column()))
    f |= grid_->VisibleColumns().value(index.column()).CheckBox ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
  return f;
}

bool DataSourceModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  DataSource* s = grid_->source_;
  const int f = grid_->ColumnField(index.column());
  const bool marca = role == Qt::CheckStateRole && grid_->VisibleColumns().value(index.column()).CheckBox;
  if ((role != Qt::EditRole && !marca) || !s || f < 0 || grid_->readOnly_ || !grid_->ColumnEditable(index.column()))
    return false;
  bool ok = false;
  Guarded(grid_, [&] {
    if (s->RecNo() != index.row() && !s->MoveTo(index.row())) return;
    if (s->State() == DataState::Browse && !s->Edit()) return;
    s->SetValue(f, marca ? QVariant(value.toInt() == Qt::Checked ? 1 : 0) : value);
    ok = true;
  });
  if (ok) emit dataChanged(index, index);
  return ok;
}

void DataSourceModel::Reset() {
  beginResetModel();
  DataSource* s = grid_->source_;
  shown_ = s && s->Active() && s->FetchesOnDemand() ? s->FetchedCount() : -1;
  endResetModel();
}

// ---- grid

TDBGrid::TDBGrid(QWidget* parent, const QString& name) : QTableView(parent), model_(new DataSourceModel(this)) {
  setObjectName(name);
  setModel(model_);
  setHorizontalHeader(new BandedHeader(this));
  horizontalHeader()->setSectionsClickable(true);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  verticalHeader()->hide();
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setTabKeyNavigation(false);
  connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this](int section) { Guarded(this, [&] { ClickTitle(section); }); });
  auto repaintFooter = [this] {
    if (footer_) footer_->update();
  };
  connect(horizontalHeader(), &QHeaderView::sectionResized, this, repaintFooter);
  connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, repaintFooter);
  connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& c) { currentMoved(c); });
}

void TDBGrid::SetDataSource(DataSource* source) {
  for (auto& c : connections_) disconnect(c);
  connections_.clear();
  source_ = source;
  if (source_) {
    connections_ << connect(source_, &DataSource::DataChanged, this, [this] { sourceReset(); })
                 << connect(source_, &DataSource::RowChanged, this, [this](int row) { followSource(row); })
                 << connect(source_, &DataSource::FieldChanged, this, [this] {
                      if (footer_) footer_->update();
                      if (source_ && source_->RecNo() >= 0)
                        emit model_->dataChanged(model_->index(source_->RecNo(), 0),
                                                 model_->index(source_->RecNo(), ColumnCount() - 1));
                    });
  }
  sourceReset();
}

void TDBGrid::SetColumns(const QVector<TColumn>& columns) {
  columns_ = columns;
  sourceReset();
}

TColumn MakeColumn(const QString& field, const QString& title, const QString& displayFormat) {
  TColumn c;
  c.FieldName = field;
  c.Title = title;
  c.DisplayFormat = displayFormat;
  return c;
}

void TDBGrid::AddColumn(const QString& field, const QString& title, int width) {
  TColumn c;
  c.FieldName = field;
  c.Title = title;
  c.Width = width;
  columns_ << c;
  sourceReset();
}

QVector<TColumn> TDBGrid::VisibleColumns() const {
  QVector<TColumn> r;
  if (columns_.isEmpty()) {
    if (source_)
      for (int i = 0; i < source_->FieldCount(); ++i) {
        TColumn c;
        c.FieldName = source_->FieldName(i);
        r << c;
      }
    return r;
  }
  for (const auto& c : columns_)
    if (c.Visible) r << c;
  return r;
}

int TDBGrid::ColumnCount() const { return int(VisibleColumns().size()); }

int TDBGrid::ColumnField(int column) const {
  if (!source_) return -1;
  const auto cols = VisibleColumns();
  if (column < 0 || column >= cols.size()) return -1;
  return source_->FieldIndex(cols[column].FieldName);
}

bool TDBGrid::ColumnEditable(int column) const {
  if (readOnly_ || !source_ || source_->ReadOnly() || ColumnField(column) < 0) return false;
  return !VisibleColumns()[column].ReadOnly;
}

QString TDBGrid::ColumnTitle(int column) const {
  const auto cols = VisibleColumns();
  if (column < 0 || column >= cols.size()) return {};
  if (!cols[column].Title.isEmpty()) return cols[column].Title;
  const int f = ColumnField(column);
  return f >= 0 ? source_->DisplayLabel(f) : cols[column].FieldName;
}

QString TDBGrid::FooterText(int column) const {
  const auto cols = VisibleColumns();
  if (column < 0 || column >= cols.size() || !cols[column].HasFooter || !source_) return {};
  const TColumn& c = cols[column];
  const double v = Summarize(*source_, ColumnField(column), c.Footer, 0, source_->RecordCount() - 1);
  return FormatFloat(c.FooterFormat, v);
}

void TDBGrid::updateGeometries() {
  QTableView::updateGeometries();
  bool wanted = false;
  for (const auto& c : VisibleColumns()) wanted = wanted || c.HasFooter;
  if (!wanted) {
    if (footer_) footer_->hide();
    return;
  }
  if (!footer_) footer_ = new GridFooter(this);
  const QMargins m = viewportMargins();
  const int h = footer_->Height();
  if (m.bottom() != h) setViewportMargins(m.left(), m.top(), m.right(), h);
  const QRect vp = viewport()->geometry();
  footer_->setGeometry(vp.left(), vp.bottom() + 1, vp.width(), h);  // in the bottom margin
  footer_->show();
  footer_->update();
}

void TDBGrid::SetReadOnly(bool readOnly) {
  readOnly_ = readOnly;
  setEditTriggers(readOnly ? QAbstractItemView::NoEditTriggers
                           : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                 QAbstractItemView::AnyKeyPressed);
}

void TDBGrid::SetBands(const QVector<TGridBand>& bands) {
  bands_ = bands;
  horizontalHeader()->updateGeometry();
  updateGeometries();
  horizontalHeader()->viewport()->update();
}

int TDBGrid::SelectedIndex() const {
  const QModelIndex c = currentIndex();
  return c.isValid() ? c.column() : 0;
}

void TDBGrid::SetSelectedIndex(int column) {
  if (ColumnCount() == 0) return;
  const int row = source_ && source_->RecNo() >= 0 ? source_->RecNo() : 0;
  syncing_ = true;
  setCurrentIndex(model_->index(row, std::clamp(column, 0, ColumnCount() - 1)));
  syncing_ = false;
}

void TDBGrid::SelectNextColumn() {
  const int n = ColumnCount();
  if (n > 0) SetSelectedIndex((SelectedIndex() + 1) % n);
}

void TDBGrid::ClickTitle(int column) {
  if (OnTitleClick) {
    OnTitleClick(this, column);
    return;
  }
  const int f = ColumnField(column);
  if (!source_ || f < 0) return;
  Qt::SortOrder order = Qt::AscendingOrder;
  if (ToggleSortOnTitleClick && sortedColumn_ == column && sortOrder_ == Qt::AscendingOrder)
    order = Qt::DescendingOrder;
  if (source_->SortBy(f, order)) {
    sortedColumn_ = column;
    sortOrder_ = order;
    horizontalHeader()->setSortIndicatorShown(true);
    horizontalHeader()->setSortIndicator(column, order);
  }
}

void TDBGrid::sourceReset() {
  const int column = SelectedIndex();
  model_->Reset();
  updateGeometries();
  // a column is never narrower than its title, and grows to its texts (those of the rows read
  // so far) up to a cap, past which a cell shows what fits
  const auto cols = VisibleColumns();
  const int limite = 45 * fontMetrics().averageCharWidth(),
            folga = 2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 8;
  const int linhas = std::min(model_->rowCount(), 500);
  for (int i = 0; i < cols.size(); ++i) {
    int conteudo = 0;
    if (!cols[i].CheckBox)
      for (int r = 0; r < linhas && conteudo < limite; ++r)
        conteudo = std::max(
            conteudo,
            fontMetrics().horizontalAdvance(model_->data(model_->index(r, i), Qt::DisplayRole).toString()) + folga);
    setColumnWidth(i, std::max({cols[i].Width > 0 ? cols[i].Width : horizontalHeader()->defaultSectionSize(),
                                horizontalHeader()->sectionSizeHint(i), std::min(conteudo, limite)}));
  }
  if (source_ && source_->RecNo() >= 0 && ColumnCount() > 0) {
    syncing_ = true;
    setCurrentIndex(model_->index(source_->RecNo(), std::min(column, ColumnCount() - 1)));
    syncing_ = false;
  }
}

void TDBGrid::followSource(int row) {
  if (syncing_ || row < 0 || ColumnCount() == 0) return;
  syncing_ = true;
  setCurrentIndex(model_->index(row, SelectedIndex()));
  syncing_ = false;
}

void TDBGrid::currentMoved(const QModelIndex& current) {
  if (syncing_ || !source_ || !current.isValid() || current.row() == source_->RecNo()) return;
  syncing_ = true;
  bool moved = false;
  Guarded(this, [&] { moved = source_->MoveTo(current.row()); });
  if (!moved && source_->RecNo() >= 0) setCurrentIndex(model_->index(source_->RecNo(), current.column()));
  syncing_ = false;
}

void TDBGrid::mouseDoubleClickEvent(QMouseEvent* e) {
  QTableView::mouseDoubleClickEvent(e);
  if (OnDblClick) Guarded(this, [&] { OnDblClick(this); });
}

// ---- banded header

BandedHeader::BandedHeader(TDBGrid* grid) : QHeaderView(Qt::Horizontal, grid), grid_(grid) {}

QSize BandedHeader::sizeHint() const {
  QSize s = QHeaderView::sizeHint();
  if (!grid_->Bands().isEmpty()) s.setHeight(s.height() * 2);
  return s;
}

void BandedHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
  if (grid_->Bands().isEmpty()) {
    QHeaderView::paintSection(painter, rect, logicalIndex);
    return;
  }
  const int half = rect.height() / 2;
  QRect bottom(rect.left(), rect.top() + half, rect.width(), rect.height() - half);
  QHeaderView::paintSection(painter, bottom, logicalIndex);
  QRect top(rect.left(), rect.top(), rect.width(), half);
  for (const auto& b : grid_->Bands()) {
    if (logicalIndex < b.FirstColumn || logicalIndex >= b.FirstColumn + b.ColumnCount) continue;
    const int last = b.FirstColumn + b.ColumnCount - 1;
    const int x0 = sectionViewportPosition(b.FirstColumn);
    const int x1 = sectionViewportPosition(last) + sectionSize(last);
    QRect band(x0, rect.top(), x1 - x0, half);
    painter->save();
    painter->setClipRect(top);
    painter->fillRect(band, palette().button());
    painter->setPen(palette().color(QPalette::Mid));
    painter->drawRect(band.adjusted(0, 0, -1, -1));
    painter->setPen(palette().color(QPalette::ButtonText));
    painter->drawText(band, Qt::AlignCenter, b.Caption);
    painter->restore();
  }
}
