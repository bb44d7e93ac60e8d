/*
 * Tells screen readers and other assistive tools what the application's own widgets are, and makes
 * widgets placed in table cells part of the accessibility tree. Qt asks fabbrica for an interface
 * by class name; it picks one of the classes below or returns null to leave the choice to Qt. A
 * table marked through esponiWidgetDelleCelle gets TabellaAccessibile, which makes its cells on
 * request and keeps their ids, and a widget in such a cell finds its way back through
 * AccessibileKit::parent. The mark is a dynamic property on the table, read both by the factory
 * and by the search for a widget's cell, so it has to be set before the interfaces are asked for.
 */
#include "shared/ui/accessibilita.h"

#include "shared/ui/campo.h"
#include "shared/ui/elementi.h"

#include <QAbstractButton>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QHash>
#include <QHeaderView>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QWindow>

namespace orvek::ui {

namespace {

// Name of the dynamic property that marks a table. On a table without it, property() gives an
// invalid QVariant, whose toBool() is false, so unmarked tables keep Qt's behaviour.
const char* const CELLE_CON_WIDGET = "celleConWidget";

// Goes through the top-level widget, because a child widget usually has no native window of its
// own. The result is null for a null widget and also while the top-level window has not been
// created.
QWindow* finestraDi(const QWidget* w)
{
    return w ? w->window()->windowHandle() : nullptr;
}

// The table, showing widgets in its cells, in whose viewport `w` lies.
QTableView* inAreaDiTabella(const QWidget* w)
{
    // A widget set into a cell is a child of the viewport, and the viewport is a child of the
    // table, so the table is two steps up.
    const QWidget* area = w ? w->parentWidget() : nullptr;
    auto* tabella = area ? qobject_cast<QTableView*>(area->parentWidget()) : nullptr;
    // Being two levels below a table is not enough: a child of a header is too, but its parent is
    // the header and not the viewport. The model is required here because callers use it without
    // testing again.
    if (!tabella || tabella->viewport() != area || !tabella->model() ||
        !tabella->property(CELLE_CON_WIDGET).toBool())
        return nullptr;
    return tabella;
}

// The table that shows `w` in one of its cells, with that cell's index.
QTableView* tabellaDellaCella(const QWidget* w, QModelIndex* indice = nullptr)
{
    // Finds the cell in two steps, a quick one by position and a full search. It returns null,
    // leaving indice untouched, for a widget that lies in the viewport but has not been assigned
    // to a cell.
    QTableView* tabella = inAreaDiTabella(w);
    if (!tabella)
        return nullptr;
    const QAbstractItemModel* modello = tabella->model();
    // The widget's geometry is relative to its parent, the viewport, and indexAt expects the same
    // coordinates, so no conversion is needed. The result is a guess, confirmed by indexWidget on
    // the next line.
    QModelIndex trovato = tabella->indexAt(w->geometry().center());
    if (!trovato.isValid() || tabella->indexWidget(trovato) != w) {
        // Off the visible part: look through the cells.
        trovato = {};
        // Both loops also test trovato, so the first match ends the search. The cost is one lookup
        // per cell, 1600 for 200 rows by 8 columns, which is why the position is tried first.
        for (int r = 0; r < modello->rowCount() && !trovato.isValid(); ++r)
            for (int c = 0; c < modello->columnCount() && !trovato.isValid(); ++c)
                if (tabella->indexWidget(modello->index(r, c)) == w)
                    trovato = modello->index(r, c);
    }
    // Happens between the moment a widget becomes a child of the viewport and the moment the table
    // records it for a cell.
    if (!trovato.isValid())
        return nullptr;
    if (indice)
        *indice = trovato;
    return tabella;
}

// The kit's widget interfaces: a widget shown inside a table's cell has that cell as parent.
class AccessibileKit : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;

    // Without this the widget would name the viewport's side of the tree as its parent, while the
    // cell lists it as a child; the two directions have to agree for a reader to walk the tree.
    QAccessibleInterface* parent() const override
    {
        QModelIndex indice;
        if (QTableView* tabella = tabellaDellaCella(widget(), &indice)) {
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(tabella);
            if (iface && iface->tableInterface())
                return iface->tableInterface()->cellAt(indice.row(), indice.column());
        }
        // Reached by widgets outside marked tables, by those not yet in a cell, and when the
        // table's interface offers no table access.
        return QAccessibleWidget::parent();
    }
};

// A push button: named by its accessible name or else by its label, pressed by the press
// action as by a click, busy while the property "occupato" says so.
class AccessibilePulsante : public AccessibileKit {
public:
    // Fixes the role for the buttons and chips; AccessibileScheda overrides role() and so does not
    // use it.
    explicit AccessibilePulsante(QWidget* widget) : AccessibileKit(widget, QAccessible::Button) {}

    // Replaces the name alone; descriptions, help and the other texts still come from the base
    // class.
    QString text(QAccessible::Text tipo) const override
    {
        if (tipo == QAccessible::Name) {
            const QString nome = widget()->accessibleName();
            // The label is drawn as it is, "&" included: it is read the same way.
            return nome.isEmpty() ? pulsante()->text() : nome;
        }
        return AccessibileKit::text(tipo);
    }

    // Starts from the base state, which covers what is common to widgets, and then sets what is
    // particular to a button. The order counts, since later assignments overwrite the base's bits.
    QAccessible::State state() const override
    {
        QAccessible::State stato = AccessibileKit::state();
        // A widget that never had the property reads as not busy, because an invalid QVariant
        // converts to false.
        stato.busy = widget()->property("occupato").toBool();
        stato.pressed = pulsante()->isDown();
        stato.checkable = pulsante()->isCheckable();
        stato.checked = pulsante()->isChecked();
        // isDefault belongs to QPushButton, not to QAbstractButton, so for other kinds of button
        // the cast gives null and the flag stays as the base left it.
        if (const auto* premibile = qobject_cast<const QPushButton*>(pulsante()))
            stato.defaultButton = premibile->isDefault();
        return stato;
    }

    // Press is put first and is offered while the button is enabled; the actions of the base class
    // follow it.
    QStringList actionNames() const override
    {
        QStringList nomi;
        if (widget()->isEnabled())
            nomi << pressAction();
        return nomi + AccessibileKit::actionNames();
    }

    // Press is handled here and other actions are passed on, so what the base class offers in
    // actionNames keeps working.
    void doAction(const QString& azione) override
    {
        if (azione != pressAction())
            return AccessibileKit::doAction(azione);
        // click() does nothing on a disabled button, and a busy one is disabled.
        pulsante()->click();
    }

    // Reports the button's shortcut for the press action in the platform's own notation. Without a
    // shortcut the question goes to the base class.
    QStringList keyBindingsForAction(const QString& azione) const override
    {
        if (azione == pressAction() && !pulsante()->shortcut().isEmpty())
            return {pulsante()->shortcut().toString(QKeySequence::NativeText)};
        return AccessibileKit::keyBindingsForAction(azione);
    }

private:
    // An unchecked cast: fabbrica must create this interface, or one derived from it, for classes
    // based on QAbstractButton and for no others.
    QAbstractButton* pulsante() const { return static_cast<QAbstractButton*>(widget()); }
};

// A page tab: the current one is selected, and the press action makes a tab current.
class AccessibileScheda : public AccessibilePulsante {
public:
    using AccessibilePulsante::AccessibilePulsante;

    // Overrides the Button role set by the inherited constructor, while name, press action and
    // shortcut stay those of a button.
    QAccessible::Role role() const override { return QAccessible::PageTab; }

    // Turns the button's checked state into a tab's selected state.
    QAccessible::State state() const override
    {
        QAccessible::State stato = AccessibilePulsante::state();
        // Current, not "checked": a tab is not a toggle.
        stato.selectable = true;
        // Must come before checked is cleared below. For the current tab, checked is true, so
        // selected becomes true and checked then false; in the reverse order no tab would ever be
        // selected.
        stato.selected = stato.checked;
        stato.checkable = false;
        stato.checked = false;
        return stato;
    }
};

// Busy while the property "occupato" says so.
class AccessibileOccupato : public AccessibileKit {
public:
    using AccessibileKit::AccessibileKit;

    QAccessible::State state() const override
    {
        QAccessible::State stato = AccessibileKit::state();
        // Read again at each request and not stored, so the answer follows the property without
        // this object being told of a change.
        stato.busy = widget()->property("occupato").toBool();
        return stato;
    }
};

// A field as a whole: named by its label, invalid while its message shows, described by the
// line under it.
class AccessibileCampo : public AccessibileKit {
public:
    // Grouping, because the field contains its label, editor and message line; the editor inside
    // has an interface of its own.
    explicit AccessibileCampo(Campo* campo) : AccessibileKit(campo, QAccessible::Grouping) {}

    QString text(QAccessible::Text tipo) const override
    {
        switch (tipo) {
        case QAccessible::Name:
            // An accessible name set on the widget wins; the visible label is the fallback, so a
            // field with a label needs no extra naming.
            return widget()->accessibleName().isEmpty() ? campo()->etichetta()
                                                        : widget()->accessibleName();
        case QAccessible::Description:
            // The message takes the place of the hint and is not added to it. With an empty
            // message the hint is given, which may be empty too.
            return campo()->errore().isEmpty() ? campo()->suggerimento() : campo()->errore();
        default:
            return AccessibileKit::text(tipo);
        }
    }

    QAccessible::State state() const override
    {
        QAccessible::State stato = AccessibileKit::state();
        // Uses the same text as the description, so a field reported as invalid also has its
        // reason as description.
        stato.invalid = !campo()->errore().isEmpty();
        return stato;
    }

private:
    // An unchecked cast; the constructor takes a Campo, which guarantees the type.
    Campo* campo() const { return static_cast<Campo*>(widget()); }
};

// A cell, or with row -1 a column heading, of a table whose cells may hold widgets: the widget
// is the cell's only child.
class CellaAccessibile : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    // Takes the position as given, without a range check; TabellaAccessibile::child works out
    // positions within range, and passes row -1 for a heading.
    CellaAccessibile(QTableView* vista, int riga, int colonna)
        : m_vista(vista), m_riga(riga), m_colonna(colonna)
    {}

    QTableView* vista() const { return m_vista; }
    // The single test for "heading", used throughout this class, so the meaning of row -1 is kept
    // in one place.
    bool intestazione() const { return m_riga < 0; }
    int riga() const { return m_riga; }
    int colonna() const { return m_colonna; }

    // Becomes false when the table is gone or has shrunk: a cell of row 5 is invalid once 5 rows
    // remain. A heading passes the row test even in an empty table, because -1 is less than 0.
    bool isValid() const override
    {
        const QAbstractItemModel* modello = m_vista ? m_vista->model() : nullptr;
        return modello && m_colonna < modello->columnCount() && m_riga < modello->rowCount();
    }
    // A cell is not a QObject. Qt therefore cannot tie the interface to an object's lifetime, and
    // TabellaAccessibile has to register and delete it by id.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return finestraDi(m_vista); }
    QAccessibleInterface* parent() const override
    {
        // Looked up at each call and not stored, since the table's interface can be replaced while
        // the table lives on.
        return QAccessible::queryAccessibleInterface(m_vista);
    }
    // Index 0 is the widget in the cell; any other index, or a cell without a widget, gives null.
    QAccessibleInterface* child(int indice) const override
    {
        QWidget* w = widgetDellaCella();
        return indice == 0 && w ? QAccessible::queryAccessibleInterface(w) : nullptr;
    }
    int childCount() const override { return widgetDellaCella() ? 1 : 0; }
    // Compares the widgets and not the interface pointers, so the answer depends on the widget
    // alone.
    int indexOfChild(const QAccessibleInterface* figlio) const override
    {
        QWidget* w = widgetDellaCella();
        return w && figlio && figlio->object() == w ? 0 : -1;
    }
    // Both the point and the child's rectangle are in screen coordinates. Outside the widget the
    // answer is null, and the cell itself is what lies there.
    QAccessibleInterface* childAt(int x, int y) const override
    {
        QAccessibleInterface* figlio = child(0);
        return figlio && figlio->rect().contains(x, y) ? figlio : nullptr;
    }

    QString text(QAccessible::Text tipo) const override
    {
        if (!isValid())
            return {};
        const QAbstractItemModel* modello = m_vista->model();
        // Hides the difference between heading and cell: a heading reads from the model's header
        // data, a cell from its index, by the same role.
        const auto dato = [&](int ruolo) {
            return intestazione() ? modello->headerData(m_colonna, Qt::Horizontal, ruolo)
                                  : modello->index(m_riga, m_colonna).data(ruolo);
        };
        switch (tipo) {
        case QAccessible::Name: {
            // The model can give readers a text that differs from the one drawn, which helps where
            // a cell shows a widget and has little or no display text.
            const QString perLettori = dato(Qt::AccessibleTextRole).toString();
            return perLettori.isEmpty() ? dato(Qt::DisplayRole).toString() : perLettori;
        }
        case QAccessible::Description:
            return dato(Qt::AccessibleDescriptionRole).toString();
        default:
            return {};
        }
    }
    // Texts cannot be changed through this interface; edits go through the table and its widgets.
    void setText(QAccessible::Text, const QString&) override {}

    // Gives screen coordinates. An invalid cell or a hidden table gives an empty rectangle.
    QRect rect() const override
    {
        if (!isValid() || !m_vista->isVisible())
            return {};
        if (intestazione()) {
            const QHeaderView* testata = m_vista->horizontalHeader();
            // The section's position already takes scrolling into account: with sections 100 wide
            // and the view scrolled by 50, column 2 starts at 200 - 50 = 150.
            const QRect area(testata->sectionViewportPosition(m_colonna), 0,
                             testata->sectionSize(m_colonna), testata->height());
            return area.translated(testata->viewport()->mapToGlobal(QPoint()));
        }
        // visualRect is relative to the viewport, so the viewport's origin on the screen is added,
        // not the table's, which would leave out headers and frame.
        return m_vista->visualRect(indice()).translated(m_vista->viewport()->mapToGlobal(QPoint()));
    }

    QAccessible::Role role() const override
    {
        return intestazione() ? QAccessible::ColumnHeader : QAccessible::Cell;
    }

    QAccessible::State state() const override
    {
        QAccessible::State stato;
        if (!isValid())
            return stato;
        // A heading reports its visibility and nothing more; the selection and focus below need a
        // model index, which a heading does not have.
        if (intestazione()) {
            stato.invisible = !m_vista->horizontalHeader()->isVisible();
            return stato;
        }
        const QRect area = m_vista->visualRect(indice());
        // A cell that is partly in view counts as visible; one scrolled wholly outside does not
        // intersect the viewport and is invisible.
        stato.invisible = !m_vista->isVisible() || !m_vista->viewport()->rect().intersects(area);
        const QItemSelectionModel* selezione = m_vista->selectionModel();
        // Both sides must agree: the view has to allow selection and the item has to be
        // selectable.
        const bool selezionabile = m_vista->selectionMode() != QAbstractItemView::NoSelection &&
                                   (indice().flags() & Qt::ItemIsSelectable);
        stato.selectable = selezionabile;
        stato.selected = selezione && selezione->isSelected(indice());
        stato.focusable = selezionabile && m_vista->focusPolicy() != Qt::NoFocus;
        // Three conditions hold together, so at most the current cell is focused, and none while
        // the table lacks the keyboard focus.
        stato.focused = m_vista->hasFocus() && selezione && selezione->currentIndex() == indice();
        return stato;
    }

    void* interface_cast(QAccessible::InterfaceType tipo) override
    {
        // A heading has no row to report, so it does not present itself as a table cell. The
        // static_cast is needed because of the two base classes: the void pointer has to address
        // the cell interface part, which lies elsewhere than this.
        if (tipo == QAccessible::TableCellInterface && !intestazione())
            return static_cast<QAccessibleTableCellInterface*>(this);
        return nullptr;
    }

    bool isSelected() const override { return state().selected; }
    // With the headings visible, the table's first children are the headings, so the column number
    // is also the child index. With them hidden, the same index would give a cell, hence the
    // visibility test.
    QList<QAccessibleInterface*> columnHeaderCells() const override
    {
        QAccessibleInterface* tabella = parent();
        QAccessibleInterface* testata = tabella && m_vista->horizontalHeader()->isVisible()
                                            ? tabella->child(m_colonna)
                                            : nullptr;
        return testata ? QList<QAccessibleInterface*>{testata} : QList<QAccessibleInterface*>{};
    }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return m_colonna; }
    int rowIndex() const override { return m_riga; }
    // The table view answers 1 for a cell that is not part of a span.
    int columnExtent() const override { return m_vista->columnSpan(m_riga, m_colonna); }
    int rowExtent() const override { return m_vista->rowSpan(m_riga, m_colonna); }
    QAccessibleInterface* table() const override { return parent(); }

private:
    // Needs a live view with a model and a real row. The callers test isValid() and intestazione()
    // first.
    QModelIndex indice() const { return m_vista->model()->index(m_riga, m_colonna); }
    // The validity test must stand first, since indice() uses the view and its model directly.
    QWidget* widgetDellaCella() const
    {
        return isValid() && !intestazione() ? m_vista->indexWidget(indice()) : nullptr;
    }

    // A QPointer turns null when the table is destroyed, so a cell still held by a client reports
    // itself as invalid and does not use a dead table.
    QPointer<QTableView> m_vista;
    int m_riga;
    int m_colonna;
};

// A table as Qt's own interface presents it, column headings first, then the cells row by
// row, except that a widget shown in a cell is a child of that cell: Qt's interface leaves such
// widgets out of the tree altogether.
class TabellaAccessibile : public QAccessibleObject, public QAccessibleTableInterface {
public:
    explicit TabellaAccessibile(QTableView* vista) : QAccessibleObject(vista) {}
    // The cells were registered with Qt under their own ids and are not owned as C++ members, so
    // they have to be withdrawn here or they would outlive the table's interface.
    ~TabellaAccessibile() override { dimentica(); }

    QAccessible::Role role() const override { return QAccessible::Table; }
    // Built from scratch from the four flags a table needs; the cells report their own selection
    // and focus.
    QAccessible::State state() const override
    {
        QAccessible::State stato;
        stato.invisible = !vista()->isVisible();
        stato.focusable = vista()->focusPolicy() != Qt::NoFocus;
        stato.focused = vista()->hasFocus();
        stato.disabled = !vista()->isEnabled();
        return stato;
    }
    QString text(QAccessible::Text tipo) const override
    {
        switch (tipo) {
        case QAccessible::Name:
            return vista()->accessibleName();
        case QAccessible::Description:
            return vista()->accessibleDescription();
        default:
            return {};
        }
    }
    QRect rect() const override
    {
        if (!vista()->isVisible())
            return {};
        return QRect(vista()->mapToGlobal(QPoint()), vista()->size());
    }
    QWindow* window() const override { return finestraDi(vista()); }
    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(vista()->parentWidget());
    }

    // With 3 columns, 4 rows and visible headings this is 3 + 4 * 3 = 15, children 0 to 2 being
    // the headings.
    int childCount() const override { return intestazioni() + rowCount() * columnCount(); }
    // Makes a cell the first time its index is asked for and returns the same one afterwards, as
    // long as it remains valid. A large table thus costs as much as the part that is actually
    // read.
    QAccessibleInterface* child(int indice) const override
    {
        if (indice < 0 || indice >= childCount())
            return nullptr;
        if (const auto trovato = m_figli.constFind(indice); trovato != m_figli.cend()) {
            QAccessibleInterface* iface = QAccessible::accessibleInterface(*trovato);
            if (iface && iface->isValid())
                return iface;
            // The id is used before the entry is removed from the hash, because removal
            // invalidates the iterator that gives it.
            QAccessible::deleteAccessibleInterface(*trovato);
            m_figli.remove(indice);
        }
        // Undoes posizione(). With 3 headings and 3 columns, index 7 gives 7 - 3 = 4, so row 4 / 3
        // = 1 and column 4 % 3 = 1. The division never meets zero: with no columns childCount() is
        // 0 and the range test above has already returned.
        const int primaCella = intestazioni();
        auto* cella = indice < primaCella
                          ? new CellaAccessibile(vista(), -1, indice)
                          : new CellaAccessibile(vista(), (indice - primaCella) / columnCount(),
                                                 (indice - primaCella) % columnCount());
        // Registration hands the cell to Qt's cache, which deletes it when asked by id. This is
        // why ids are kept here and not pointers.
        m_figli.insert(indice, QAccessible::registerAccessibleInterface(cella));
        return cella;
    }
    int indexOfChild(const QAccessibleInterface* figlio) const override
    {
        // The cast is dynamic because the argument can be any interface; a widget inside a cell,
        // for one, is a grandchild and gives -1.
        const auto* cella = dynamic_cast<const CellaAccessibile*>(figlio);
        if (!cella || cella->vista() != vista() || !cella->isValid())
            return -1;
        return cella->intestazione() ? cella->colonna()
                                     : posizione(cella->riga(), cella->colonna());
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        // indexAt works in viewport coordinates, hence the conversion. The empty space beyond the
        // last row or column gives an invalid index and so null.
        const QPoint punto = vista()->viewport()->mapFromGlobal(QPoint(x, y));
        const QModelIndex indice = vista()->indexAt(punto);
        return indice.isValid() ? cellAt(indice.row(), indice.column()) : nullptr;
    }

    void* interface_cast(QAccessible::InterfaceType tipo) override
    {
        // The adjusted pointer matters here as in the cells: the caller treats the result as a
        // QAccessibleTableInterface.
        if (tipo == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return nullptr;
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    // Takes model rows and columns, without counting the headings, and rejects positions out of
    // range before turning them into a child index.
    QAccessibleInterface* cellAt(int riga, int colonna) const override
    {
        if (riga < 0 || colonna < 0 || riga >= rowCount() || colonna >= columnCount())
            return nullptr;
        return child(posizione(riga, colonna));
    }
    // Without a model both counts are 0, so the table has no children and no index passes the
    // range tests.
    int columnCount() const override
    {
        return vista()->model() ? vista()->model()->columnCount() : 0;
    }
    int rowCount() const override { return vista()->model() ? vista()->model()->rowCount() : 0; }
    // Reads the display text of the heading from the model, so it works even when the headings are
    // hidden.
    QString columnDescription(int colonna) const override
    {
        return vista()->model() ? vista()->model()->headerData(colonna, Qt::Horizontal).toString()
                                : QString();
    }
    QString rowDescription(int riga) const override
    {
        return vista()->model() ? vista()->model()->headerData(riga, Qt::Vertical).toString()
                                : QString();
    }

    int selectedCellCount() const override { return static_cast<int>(selezionate().size()); }
    int selectedColumnCount() const override { return static_cast<int>(selectedColumns().size()); }
    int selectedRowCount() const override { return static_cast<int>(selectedRows().size()); }
    // Makes interfaces for the selected cells that have none yet, through cellAt, so a large
    // selection costs one object per cell.
    QList<QAccessibleInterface*> selectedCells() const override
    {
        QList<QAccessibleInterface*> celle;
        for (const QModelIndex& i : selezionate())
            celle << cellAt(i.row(), i.column());
        return celle;
    }
    // The selection model lists a column when all of its rows are selected. One selected cell in a
    // table of several rows therefore counts in selectedCells but not here.
    QList<int> selectedColumns() const override
    {
        QList<int> colonne;
        if (const auto* selezione = vista()->selectionModel())
            for (const QModelIndex& i : selezione->selectedColumns())
                colonne << i.column();
        return colonne;
    }
    // As for the columns, a row is listed when it is selected across all columns.
    QList<int> selectedRows() const override
    {
        QList<int> righe;
        if (const auto* selezione = vista()->selectionModel())
            for (const QModelIndex& i : selezione->selectedRows())
                righe << i.row();
        return righe;
    }
    // A table without a selection model has nothing selected, so the answer is false.
    bool isColumnSelected(int colonna) const override
    {
        const auto* selezione = vista()->selectionModel();
        return selezione && selezione->isColumnSelected(colonna);
    }
    bool isRowSelected(int riga) const override
    {
        const auto* selezione = vista()->selectionModel();
        return selezione && selezione->isRowSelected(riga);
    }
    // Rows and columns are chosen by the user with the pointer and keys only.
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }

    // Drops the cells whatever the change was. Each holds a fixed row and column, and the hash is
    // keyed by child index, so an inserted or removed row could leave both referring to other
    // data.
    void modelChange(QAccessibleTableModelChangeEvent*) override { dimentica(); }

private:
    QTableView* vista() const { return static_cast<QTableView*>(object()); }
    int intestazioni() const
    {
        // isVisibleTo asks whether the headings would show if the table did. With isVisible the
        // count would be 0 until the table is on screen, and the child indexes would shift when it
        // appears.
        return vista()->horizontalHeader()->isVisibleTo(vista()) ? columnCount() : 0;
    }
    int posizione(int riga, int colonna) const
    {
        // Headings first, then row by row: with 3 headings and 3 columns, row 1, column 1 is 3 + 1
        // * 3 + 1 = 7. child() does the reverse, so the two must change together.
        return intestazioni() + riga * columnCount() + colonna;
    }
    // Gives an empty list when there is no selection model, so callers can loop without a test.
    QModelIndexList selezionate() const
    {
        const auto* selezione = vista()->selectionModel();
        return selezione ? selezione->selectedIndexes() : QModelIndexList();
    }
    // The cells are made again at the next request: the model they showed has changed.
    void dimentica() const
    {
        // The interfaces are deleted before the hash is cleared, since it holds the ids needed to
        // reach them.
        for (const QAccessible::Id id : std::as_const(m_figli))
            QAccessible::deleteAccessibleInterface(id);
        m_figli.clear();
    }

    // From child index to the id Qt gave the cell. Mutable because child() is const in Qt's
    // interface yet has to remember what it makes.
    mutable QHash<int, QAccessible::Id> m_figli;
};

// A progress bar from 0 to 100 with its value, named by its accessible name.
class AccessibileBarra : public AccessibileKit, public QAccessibleValueInterface {
public:
    explicit AccessibileBarra(QWidget* widget) : AccessibileKit(widget, QAccessible::ProgressBar) {}

    void* interface_cast(QAccessible::InterfaceType tipo) override
    {
        // Adds the value interface and leaves other requests to the base class, so what
        // QAccessibleWidget offers is kept.
        if (tipo == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return AccessibileKit::interface_cast(tipo);
    }
    QString text(QAccessible::Text tipo) const override
    {
        // The value as a reader speaks it: 42 becomes "42%". currentValue gives the bare number
        // for tools that compute with it.
        if (tipo == QAccessible::Value)
            return QString::number(barra()->percentuale()) + u'%';
        return AccessibileKit::text(tipo);
    }
    QVariant currentValue() const override { return barra()->percentuale(); }
    // Shows a value, never takes one.
    void setCurrentValue(const QVariant&) override {}
    // The limits are fixed and match the percentage the bar shows, so a client can work out the
    // proportion: 42 between 0 and 100.
    QVariant maximumValue() const override { return 100; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

private:
    // An unchecked cast, valid because fabbrica pairs this interface with BarraAvanzamento alone.
    const BarraAvanzamento* barra() const { return static_cast<const BarraAvanzamento*>(widget()); }
};

// Qt calls this with the object's class name and, while the answer is null, again with the names
// of its base classes. A class derived from one of those below is therefore also served, unless
// something more specific answers first.
QAccessibleInterface* fabbrica(const QString& classe, QObject* oggetto)
{
    // Also makes the static_cast that follows valid, since isWidgetType() is true for widgets
    // alone.
    if (!oggetto || !oggetto->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(oggetto);
    // The comparison is with the full name in the meta-object, namespace included. Renaming or
    // moving a class without changing its text here still compiles, but the widget falls back to
    // Qt's interface.
    if (classe == QLatin1String("orvek::ui::Button"))
        return new AccessibilePulsante(widget);
    if (classe == QLatin1String("orvek::ui::Chip"))
        return new AccessibilePulsante(widget);
    if (classe == QLatin1String("orvek::ui::Scheda"))
        return new AccessibileScheda(widget);
    // The bar needs a role and nothing else of its own; the tabs inside it are served as
    // AccessibileScheda.
    if (classe == QLatin1String("orvek::ui::BarraSchede"))
        return new AccessibileKit(widget, QAccessible::PageTabList);
    if (classe == QLatin1String("orvek::ui::GruppoChip"))
        return new AccessibileKit(widget, QAccessible::Grouping);
    if (classe == QLatin1String("orvek::ui::BarraAvanzamento"))
        return new AccessibileBarra(widget);
    // The role comes from here, through the inherited constructor, and the class adds the busy
    // flag.
    if (classe == QLatin1String("orvek::ui::Scheletro"))
        return new AccessibileOccupato(widget, QAccessible::Animation);
    if (classe == QLatin1String("orvek::ui::Campo"))
        return new AccessibileCampo(static_cast<Campo*>(widget));
    // Tests the object and not the name, so a marked table is recognised whichever of its classes
    // Qt is asking about. An unmarked one goes on to Qt's interface.
    if (auto* tabella = qobject_cast<QTableView*>(widget);
        tabella && tabella->property(CELLE_CON_WIDGET).toBool())
        return new TabellaAccessibile(tabella);
    // A button or a plain container put in a cell (the class's own name comes first) belongs
    // to the cell. It is asked for as soon as it lands in the viewport, before the table knows
    // its cell.
    if (classe == QLatin1String(oggetto->metaObject()->className()) && inAreaDiTabella(widget)) {
        // A checkable button, such as a check box, is left to Qt, whose interface reports the
        // right role for it.
        if (const auto* b = qobject_cast<QAbstractButton*>(widget); b && !b->isCheckable())
            return new AccessibilePulsante(widget);
        // NoFocus is what marks a plain container here. A widget that takes the focus, such as a
        // text editor, keeps the interface Qt has for its kind.
        if (!qobject_cast<QAbstractButton*>(widget) && widget->focusPolicy() == Qt::NoFocus)
            return new AccessibileKit(widget, QAccessible::Grouping);
    }
    // Null means "not mine": Qt goes on to the next base class and in the end to its own
    // interfaces.
    return nullptr;
}

} // namespace

void installaAccessibilita()
{
    // The initialiser of a local static runs once per process, so repeated calls, including those
    // from esponiWidgetDelleCelle, install the factory a single time.
    static const bool installata = [] {
        QAccessible::installFactory(fabbrica);
        return true;
    }();
    Q_UNUSED(installata);
}

// The order of the steps counts: the factory is installed, the table is marked, and then an
// interface made earlier is dropped, so that the next request finds both in place. The table must
// not be null, and calling this twice on one table is harmless.
void esponiWidgetDelleCelle(QTableView* tabella)
{
    installaAccessibilita();
    tabella->setProperty(CELLE_CON_WIDGET, true);
    // Qt's own interface may have been made already, by an event the table sent while being
    // built: it leaves the cache, and the next request makes the one that shows the widgets.
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(tabella);
    // The cast spares an interface that is already the right one, so a second call does not throw
    // away the table's cells.
    if (iface && !dynamic_cast<TabellaAccessibile*>(iface))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
}

} // namespace orvek::ui
