#pragma once
// A grid over a DataSource: columns by field, title click (sorts the source unless the form
// handles it), optional bands above the titles, and a current row that follows the source.

#include "Application.h"
#include "DataSource.h"
#include "DisplayFormat.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QPointer>
#include <QTableView>

struct TColumn {
  QString FieldName;
  QString Title{};               // empty: the field's display label
  int Width = -1;                // pixels; -1: automatic
  Qt::Alignment Alignment = {};  // empty: numbers right, the rest left
  bool Visible = true;
  bool ReadOnly = false;    // a cell of an editable grid that takes no typing
  QString DisplayFormat{};  // number or date mask of the cells (empty: the source's text)
  bool CheckBox = false;    // a check column: ticked for 1, unticked otherwise; a click stores 1 or 0
  // A summary of the column under the rows, with its format ("Total:,0").
  bool HasFooter = false;
  Summary Footer = Summary::Count;
  QString FooterFormat{};
};

// A column of a field with its title and display format.
TColumn MakeColumn(const QString& field, const QString& title, const QString& displayFormat = {});

struct TGridBand {
  QString Caption;
  int FirstColumn = 0;  // visible column index
  int ColumnCount = 1;
};

class TDBGrid;

class DataSourceModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit DataSourceModel(TDBGrid* grid);
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation o, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  bool canFetchMore(const QModelIndex& parent) const override;
  void fetchMore(const QModelIndex& parent) override;
  void Reset();

 private:
  TDBGrid* grid_;
  int shown_ = -1;  // rows shown of a source that reads on demand (-1: every row of the source)
};

class TDBGrid : public QTableView {
  Q_OBJECT
 public:
  explicit TDBGrid(QWidget* parent, const QString& name = {});

  void SetDataSource(DataSource* source);
  DataSource* GetDataSource() const { return source_; }

  // Columns; none given means one column per field of the source.
  void SetColumns(const QVector<TColumn>& columns);
  void AddColumn(const QString& field, const QString& title = {}, int width = -1);
  // The columns shown (visible ones), resolved against the source's fields.
  QVector<TColumn> VisibleColumns() const;
  int ColumnCount() const;
  int ColumnField(int column) const;      // field index in the source, -1 when unknown
  bool ColumnEditable(int column) const;  // the grid, its source and the column take typing
  QString ColumnTitle(int column) const;

  // Text of a column's footer (empty without one).
  QString FooterText(int column) const;

  void SetBands(const QVector<TGridBand>& bands);
  const QVector<TGridBand>& Bands() const { return bands_; }

  // The selected column (the current cell's column).
  int SelectedIndex() const;
  void SetSelectedIndex(int column);
  // Next column, after the last the first.
  void SelectNextColumn();

  // Read-only by default; an editable grid writes typed cells into the current row.
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool readOnly);
  // Title click: with a handler set, the handler decides (for instance re-sorting the query
  // through its SQL); otherwise the source sorts itself by the column, ascending, or
  // toggling when ToggleSortOnTitleClick.
  std::function<void(TDBGrid* grid, int column)> OnTitleClick;
  bool ToggleSortOnTitleClick = false;
  int SortedColumn() const { return sortedColumn_; }
  Qt::SortOrder SortOrder() const { return sortOrder_; }
  TNotifyEvent OnDblClick;

  // Click on a column title, as the user's click does.
  void ClickTitle(int column);

 protected:
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void updateGeometries() override;

 private:
  friend class DataSourceModel;
  void sourceReset();
  void followSource(int row);
  void currentMoved(const QModelIndex& current);
  QPointer<DataSource> source_;
  DataSourceModel* model_;
  QVector<TColumn> columns_;
  QVector<TGridBand> bands_;
  class GridFooter* footer_ = nullptr;
  QList<QMetaObject::Connection> connections_;
  int sortedColumn_ = -1;
  Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
  bool syncing_ = false;
  bool readOnly_ = true;
};

// Header that draws band captions above the column titles.
class BandedHeader : public QHeaderView {
  Q_OBJECT
 public:
  explicit BandedHeader(TDBGrid* grid);
  QSize sizeHint() const override;

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

 private:
  TDBGrid* grid_;
};
