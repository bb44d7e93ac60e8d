/*
 * Turns the items of a quote into cells for a table view. The figures are computed once, in
 * imposta, and kept in a list parallel to the items; data then checks the index, answers for the
 * empty list itself and leaves real items to datoVoce, which picks by column and role. The column
 * numbers follow the order of the enum, and both the column count and the alignment depend on it.
 * The item list and the editable flag change only inside a model reset.
 */
#include "modules/preventivi/ui/voci/modello_voci.h"

#include "modules/preventivi/domain/unita_misura.h"
#include "shared/lib/formato.h"
#include "shared/ui/palette.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>

namespace orvek::preventivi {

namespace {

// Only the weight is set, so family and size can still come from the view.
QFont enfasi()
{
    QFont font;
    font.setWeight(QFont::DemiBold);
    return font;
}

// Only the family is set, so that the view's size still applies.
QFont monospaziato()
{
    QFont font;
    font.setFamilies(QFontDatabase::systemFont(QFontDatabase::FixedFont).families());
    return font;
}

// Small upper-case headings, drawn so: the words stay as written for screen readers.
QFont fontIntestazione()
{
    QFont font = QGuiApplication::font();
    font.setPixelSize(11);
    font.setWeight(QFont::DemiBold);
    font.setCapitalization(QFont::AllUppercase);
    return font;
}

QString intestazione(int colonna)
{
    switch (colonna) {
    case ModelloVoci::Posizione:
        return QStringLiteral("#");
    case ModelloVoci::Descrizione:
        return QStringLiteral("Descrizione");
    case ModelloVoci::Quantita:
        return QStringLiteral("Q.tà");
    case ModelloVoci::Materiale:
        return QStringLiteral("Materiale");
    case ModelloVoci::Manodopera:
        return QStringLiteral("Manodopera");
    case ModelloVoci::Ricarico:
        return QStringLiteral("Ricarico");
    case ModelloVoci::Importo:
        return QStringLiteral("Importo");
    // The actions column ends here with a blank heading; headerData supplies its name to screen
    // readers.
    default:
        return {};
    }
}

bool numerica(int colonna)
{
    // A range test that relies on the enum order: Quantita (2) to Importo (6) align right,
    // Descrizione (1) and Azioni (7) do not. A column added between the two bounds would be
    // right-aligned as well.
    return colonna >= ModelloVoci::Quantita && colonna <= ModelloVoci::Importo;
}

} // namespace

const QString ModelloVoci::TESTO_VUOTA =
    QStringLiteral("Nessuna voce. Aggiungine una dal listino o una lavorazione a corpo.");

ModelloVoci::ModelloVoci(QObject* genitore) : QAbstractTableModel(genitore) {}

void ModelloVoci::imposta(const QList<VoceDettaglio>& voci, const ParametriPreventivo& parametri,
                          bool modificabile)
{
    // A full reset is needed because the number of columns can change along with the rows. Items,
    // flag and figures are all replaced before endResetModel, when views start asking again.
    beginResetModel();
    m_voci = voci;
    m_modificabile = modificabile;
    m_righe.clear();
    m_righe.reserve(voci.size());
    for (const auto& voce : voci) {
        const VoceCalcolabile calcolabile = voceCalcolabile(voce);
        // Appended in the order of the items, so that the same row number finds an item and its
        // figures. The last value tells whether the item has a markup of its own, and a markup of
        // 0 counts as one.
        m_righe.append({calcolaVoce(calcolabile, parametri),
                        ricaricoEffettivo(calcolabile, parametri),
                        voce.ricarico_percentuale.has_value()});
    }
    endResetModel();
}

int ModelloVoci::rowCount(const QModelIndex& genitore) const
{
    // A table has no nested rows, so cells report no children.
    if (genitore.isValid())
        return 0;
    // An empty quote still shows one row, with the invitation to add an item.
    return m_voci.isEmpty() ? 1 : static_cast<int>(m_voci.size());
}

int ModelloVoci::columnCount(const QModelIndex& genitore) const
{
    if (genitore.isValid())
        return 0;
    // Azioni is the last enumerator, with value 7: 8 columns while editable, otherwise 7, which
    // leaves out just the actions. A column added after it would break this count.
    return m_modificabile ? Azioni + 1 : Azioni;
}

Qt::ItemFlags ModelloVoci::flags(const QModelIndex& indice) const
{
    // Read only, and nothing to select: the actions are buttons of their own.
    return indice.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
}

QVariant ModelloVoci::data(const QModelIndex& indice, int ruolo) const
{
    if (!indice.isValid() || indice.row() >= rowCount() || indice.column() >= columnCount())
        return {};
    // This must come before datoVoce: an empty list still reports one row, so row 0 passes the
    // check above although there is no item to read.
    if (m_voci.isEmpty()) {
        // Answered for whichever column is asked, ahead of the column test below, so a view can
        // recognise the row from any of its cells.
        if (ruolo == RuoloVuota)
            return true;
        if (indice.column() != 0)
            return {};
        switch (ruolo) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return TESTO_VUOTA;
        case Qt::ForegroundRole:
            return ui::CEMENTO_500;
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(Qt::AlignCenter);
        default:
            return {};
        }
    }
    if (ruolo == RuoloVuota)
        return false;
    return datoVoce(indice.row(), indice.column(), ruolo);
}

QVariant ModelloVoci::datoVoce(int riga, int colonna, int ruolo) const
{
    // Both lookups need a row within the items; data has checked it by now.
    const VoceDettaglio& voce = m_voci.at(riga);
    const Riga& figure = m_righe.at(riga);

    if (ruolo == Qt::TextAlignmentRole)
        return QVariant::fromValue(
            Qt::Alignment((numerica(colonna) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop));

    // Joins the cell's two texts for screen readers by asking this method again with the other two
    // roles. Neither of those leads back here, so the recursion is one level deep. A cell without
    // detail gets no trailing space.
    if (ruolo == Qt::AccessibleTextRole) {
        const QString principale = datoVoce(riga, colonna, Qt::DisplayRole).toString();
        const QString dettaglio = datoVoce(riga, colonna, RuoloDettaglio).toString();
        return dettaglio.isEmpty() ? principale : principale + QLatin1Char(' ') + dettaglio;
    }

    switch (colonna) {
    case Posizione:
        if (ruolo == Qt::DisplayRole)
            return QString::number(riga + 1);
        if (ruolo == Qt::FontRole)
            return monospaziato();
        if (ruolo == Qt::ForegroundRole)
            return ui::CEMENTO_500;
        return {};
    case Descrizione:
        if (ruolo == Qt::DisplayRole)
            return voce.descrizione;
        if (ruolo == RuoloDettaglio)
            return voce.note.value_or(QString());
        if (ruolo == Qt::FontRole) {
            QFont font;
            font.setWeight(QFont::Medium);
            return font;
        }
        return {};
    case Quantita:
        if (ruolo == Qt::DisplayRole)
            return numero(voce.quantita);
        if (ruolo == RuoloDettaglio)
            return etichettaUnita(voce.unita_misura);
        return {};
    case Materiale:
        if (ruolo == Qt::DisplayRole)
            return euro(figure.totali.costoMateriale);
        return {};
    case Manodopera:
        if (ruolo == Qt::DisplayRole)
            return euro(figure.totali.costoManodopera);
        // Hours of the whole row, not of one piece: a quantity of 3 at 2 hours each shows 6 hours.
        if (ruolo == RuoloDettaglio)
            return QStringLiteral("(%1 h)").arg(
                numero(voce.quantita * voce.ore_manodopera_unitarie));
        return {};
    case Ricarico:
        if (ruolo == Qt::DisplayRole)
            return percentuale(figure.ricarico);
        // The item's own markup stands out; the quote's one is only recalled.
        if (ruolo == Qt::ForegroundRole)
            return figure.ricaricoProprio ? ui::CANTIERE_700 : ui::CEMENTO_500;
        if (ruolo == Qt::FontRole && figure.ricaricoProprio)
            return enfasi();
        return {};
    case Importo:
        if (ruolo == Qt::DisplayRole)
            return euro(figure.totali.importo);
        if (ruolo == Qt::FontRole)
            return enfasi();
        return {};
    default:
        return {};
    }
}

QVariant ModelloVoci::headerData(int sezione, Qt::Orientation orientamento, int ruolo) const
{
    // Row headers get no data, and the actions heading is refused while that column does not
    // exist.
    if (orientamento != Qt::Horizontal || sezione < 0 || sezione >= columnCount())
        return {};
    switch (ruolo) {
    case Qt::DisplayRole:
        return intestazione(sezione);
    case Qt::AccessibleTextRole:
        return sezione == Azioni ? QStringLiteral("Azioni") : intestazione(sezione);
    case Qt::TextAlignmentRole:
        // Follows the same rule as the cells, so that headings stand over their figures; only the
        // vertical placement differs.
        return QVariant::fromValue(
            Qt::Alignment((numerica(sezione) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
    case Qt::FontRole:
        return fontIntestazione();
    default:
        return {};
    }
}

} // namespace orvek::preventivi
