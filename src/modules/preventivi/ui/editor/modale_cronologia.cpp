/*
 * Shows the recorded changes of a quote in a read-only table inside a modal. The modal subscribes
 * to a cached query; each time it reports a change, `disegna` picks between waiting or error,
 * empty and table, and turns the data into rows that it hands to the model. Item descriptions
 * arrive separately from the history and are merged in when the rows are built, so a change in
 * either one leads to new rows.
 */
#include "modules/preventivi/ui/editor/modale_cronologia.h"

#include "modules/preventivi/data/letture.h"
#include "shared/ui/button.h"
#include "shared/ui/stati.h"

#include <QFont>
#include <QHeaderView>
#include <QVBoxLayout>

namespace orvek::preventivi {

ModelloCronologia::ModelloCronologia(QObject* genitore) : QAbstractTableModel(genitore) {}

void ModelloCronologia::impostaRighe(QList<RigaCronologia> righe)
{
    // The whole list is replaced within a reset, so attached views drop the indexes and selection
    // they held on the old rows.
    beginResetModel();
    m_righe = std::move(righe);
    endResetModel();
}

int ModelloCronologia::rowCount(const QModelIndex& genitore) const
{
    // The table is flat: a valid parent is a cell, and cells have no children.
    return genitore.isValid() ? 0 : static_cast<int>(m_righe.size());
}

int ModelloCronologia::columnCount(const QModelIndex& genitore) const
{
    return genitore.isValid() ? 0 : NUMERO_COLONNE;
}

QVariant ModelloCronologia::data(const QModelIndex& indice, int ruolo) const
{
    if (!indice.isValid() || indice.row() >= m_righe.size())
        return {};
    const RigaCronologia& r = m_righe.at(indice.row());
    const auto colonna = static_cast<Colonna>(indice.column());
    switch (ruolo) {
    case Qt::DisplayRole:
        switch (colonna) {
        case Quando:
            return r.quando;
        case Chi:
            return r.chi;
        case Cosa:
            return r.cosa;
        case Da:
            return r.da;
        case A:
            return r.a;
        // Not a column but their count; it is listed so that the switch names every enumerator,
        // and it yields an empty value.
        case NUMERO_COLONNE:
            break;
        }
        return {};
    case Qt::FontRole:
        // What changed and its new value stand out by weight; the other columns return nothing and
        // keep the view's own font.
        if (colonna == Cosa || colonna == A) {
            QFont font;
            font.setPixelSize(14);
            font.setWeight(colonna == Cosa ? QFont::Medium : QFont::DemiBold);
            return font;
        }
        return {};
    default:
        return {};
    }
}

QVariant ModelloCronologia::headerData(int sezione, Qt::Orientation orientamento, int ruolo) const
{
    if (orientamento != Qt::Horizontal || ruolo != Qt::DisplayRole)
        return {};
    switch (static_cast<Colonna>(sezione)) {
    case Quando:
        return QStringLiteral("Quando");
    case Chi:
        return QStringLiteral("Chi");
    case Cosa:
        return QStringLiteral("Che cosa");
    case Da:
        return QStringLiteral("Da");
    case A:
        return QStringLiteral("A");
    case NUMERO_COLONNE:
        break;
    }
    return {};
}

// The reading function captures the id by value because the query may run it again after the
// constructor has returned.
ModaleCronologia::ModaleCronologia(const QString& preventivoId, const QString& numero,
                                   QHash<QString, QString> descrizioniVoci, QWidget* genitore)
    : ui::Modal(QStringLiteral("Cronologia"), genitore),
      m_query(queryClient().usa(this, chiaveCronologia(preventivoId),
                                [preventivoId] { return cronologiaPreventivo(preventivoId); })),
      m_descrizioni(std::move(descrizioniVoci)), m_modello(new ModelloCronologia(this)),
      m_tabella(new ui::TabellaElenco(44, this))
{
    setObjectName(QStringLiteral("modaleCronologia"));
    setAccessibleName(QStringLiteral("Cronologia del preventivo %1").arg(numero));
    impostaDescrizione(QStringLiteral("Le modifiche al preventivo %1, alle sue voci e al suo "
                                      "contratto, dalla più recente.")
                           .arg(numero));
    impostaLarghezza(ui::LarghezzaModal::Lg);

    m_tabella->setObjectName(QStringLiteral("tabellaCronologia"));
    m_tabella->setAccessibleName(QStringLiteral("Modifiche"));
    // No vertical scroll bar is needed, as `disegna` fixes the table's height from its size hint
    // whenever it replaces the rows.
    m_tabella->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tabella->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_tabella->setModel(m_modello);
    m_tabella->impostaColonnaElastica(ModelloCronologia::Cosa, 220);
    contenuto()->addWidget(m_tabella);
    m_lettura = std::make_unique<ui::RegioneLettura>(this, contenuto(), 0, m_tabella);

    auto* chiudi = new ui::Button(QStringLiteral("Chiudi"), ui::VarianteButton::Secondario,
                                  ui::DimensioneButton::Md, this);
    chiudi->setObjectName(QStringLiteral("chiudiCronologia"));
    chiudi->setAccessibleName(QStringLiteral("Chiudi"));
    connect(chiudi, &QPushButton::clicked, this, &ui::Modal::onChiudi);
    aggiungiAzione(chiudi);

    connect(m_query, &Sottoscrizione::cambiato, this, &ModaleCronologia::disegna);
    // Drawn once straight away: the signal reports later changes only, while the query may already
    // have data or be waiting.
    disegna();
}

// Defined here because the header only forward-declares `RegioneLettura`, and destroying the
// `unique_ptr` needs the complete type.
ModaleCronologia::~ModaleCronologia() = default;

void ModaleCronologia::impostaDescrizioniVoci(QHash<QString, QString> descrizioniVoci)
{
    if (descrizioniVoci == m_descrizioni)
        return;
    m_descrizioni = std::move(descrizioniVoci);
    // The history itself has not changed, so its address would still match the one last drawn;
    // clearing it makes `disegna` build the rows again with the new descriptions.
    m_datiMostrati = nullptr;
    disegna();
}

void ModaleCronologia::disegna()
{
    // Waiting and errors come first: when this call has dealt with the state, the data is not
    // looked at.
    if (m_lettura->attesaOErrore(m_query, 4))
        return;
    const auto* modifiche = m_query->dati();
    if (!modifiche)
        return;
    if (modifiche->isEmpty()) {
        m_lettura->mostraVuoto(QStringLiteral("Nessuna modifica registrata"),
                               QStringLiteral("Le modifiche al preventivo compariranno qui, con "
                                              "chi le ha fatte e quando."));
        return;
    }
    // Rows are rebuilt when the data lies at another address than the one last drawn, or when the
    // table was not on show, for example after the empty state. Otherwise a notification leaves
    // the model alone, which spares the view a reset.
    if (!m_lettura->contenutoMostrato() || modifiche != m_datiMostrati) {
        m_datiMostrati = modifiche;
        m_modello->impostaRighe(righeCronologia(*modifiche, m_descrizioni));
        // Must follow the new rows, since the hint is read from the table as it is then filled.
        m_tabella->setFixedHeight(m_tabella->sizeHint().height());
    }
    m_lettura->mostraContenuto();
}

} // namespace orvek::preventivi
