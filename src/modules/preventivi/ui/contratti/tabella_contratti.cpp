/*
 * Shows contracts as a table whose rows each carry a PDF button. ModelloContratti turns each
 * contract into a row of ready-made texts and resets itself; that reset makes TabellaContratti
 * build one new button per row. A chosen row leaves the table as the id of its quote, while a
 * pressed button leaves it as a row number, which is only good until the next reset. The ids of
 * the contracts being exported are kept in the table rather than in the buttons, so the busy state
 * can be put back after each rebuild.
 */
#include "modules/preventivi/ui/contratti/tabella_contratti.h"

#include "shared/lib/formato.h"
#include "shared/ui/accessibilita.h"
#include "shared/ui/button.h"
#include "shared/ui/palette.h"

#include <QFontDatabase>
#include <QHeaderView>

#include <memory>

namespace orvek::preventivi {

namespace {

// Makes the button for a cell and also the sample the constructor measures, so the width of the
// column follows what is set here. With a null parent the caller owns the result.
ui::Button* pulsantePdf(QWidget* genitore)
{
    auto* pulsante = new ui::Button(QStringLiteral("PDF"), ui::VarianteButton::Fantasma,
                                    ui::DimensioneButton::Sm, genitore);
    pulsante->setObjectName(QStringLiteral("pdfContratto"));
    pulsante->setAccessibleName(QStringLiteral("PDF"));
    pulsante->impostaIconaSinistra(ui::Simbolo::Scarica);
    // A press on the button, even a busy one, is no click on its row.
    pulsante->setAttribute(Qt::WA_NoMousePropagation);
    return pulsante;
}

// Size, weight and face only: the table's own font gives the rest.
QFont richiesta(int pixel, QFont::Weight peso, bool monospaziato = false)
{
    QFont font;
    // Only the family names are taken from the system's fixed font; its own size is left behind
    // and the one passed in applies.
    if (monospaziato)
        font.setFamilies(QFontDatabase::systemFont(QFontDatabase::FixedFont).families());
    font.setPixelSize(pixel);
    font.setWeight(peso);
    return font;
}

// The fonts of the cells, built once: the table measures each font once.
struct Caratteri {
    QFont numero = richiesta(13, QFont::DemiBold, true);
    QFont codice = richiesta(13, QFont::Normal, true);
    QFont committente = richiesta(14, QFont::Medium);
    QFont importo = richiesta(14, QFont::DemiBold);
    QFont testo = richiesta(14, QFont::Normal);
};

const Caratteri& caratteri()
{
    // Built at the first request for a font rather than at program start, because QFontDatabase
    // needs the QGuiApplication to exist.
    static const Caratteri c;
    return c;
}

} // namespace

ModelloContratti::ModelloContratti(QObject* genitore) : QAbstractTableModel(genitore) {}

void ModelloContratti::impostaContratti(const QList<ContrattoElenco>& contratti)
{
    beginResetModel();
    m_righe.clear();
    m_righe.reserve(contratti.size());
    for (const auto& c : contratti) {
        // orvek::data has to be qualified: inside this class a plain data would find the model's
        // own method. A missing site stays nullopt here and becomes a dash only in data(), which
        // lets the font role tell a real code from the dash.
        m_righe.append({.contrattoId = c.id,
                        .preventivoId = c.preventivo.id,
                        .numero = c.numero,
                        .committente = c.cliente.ragione_sociale,
                        .oggetto = c.preventivo.oggetto,
                        .cantiere = c.cantiere ? std::optional(c.cantiere->codice) : std::nullopt,
                        .firma = orvek::data(c.data_firma),
                        .importo = euro(c.importo),
                        .pdf = aPdf(c)});
    }
    // This emits modelReset, on which the table reads the rows to build its buttons, so m_righe
    // must be complete by now.
    endResetModel();
}

int ModelloContratti::rowCount(const QModelIndex& genitore) const
{
    // A valid parent is a cell, and cells have no children: answering 0 keeps the model a flat
    // table.
    return genitore.isValid() ? 0 : static_cast<int>(m_righe.size());
}

int ModelloContratti::columnCount(const QModelIndex& genitore) const
{
    return genitore.isValid() ? 0 : NUMERO_COLONNE;
}

QVariant ModelloContratti::data(const QModelIndex& indice, int ruolo) const
{
    if (!indice.isValid() || indice.row() >= m_righe.size())
        return {};
    const Riga& r = m_righe.at(indice.row());
    const auto colonna = static_cast<Colonna>(indice.column());
    switch (ruolo) {
    case Qt::DisplayRole:
        switch (colonna) {
        case Numero:
            return r.numero;
        case Committente:
            return r.committente;
        case Oggetto:
            return r.oggetto;
        case Cantiere:
            return r.cantiere.value_or(QStringLiteral("—"));
        case Firma:
            return r.firma;
        case Importo:
            return r.importo;
        case Pdf:
        // Named instead of covered by a default, so that the compiler can warn when a column is
        // added to the enum but not handled here.
        case NUMERO_COLONNE:
            break;
        }
        return {};
    case Qt::TextAlignmentRole:
        // The row's button sits at the right of its cell.
        return QVariant::fromValue(
            Qt::AlignVCenter |
            (colonna == Importo || colonna == Pdf ? Qt::AlignRight : Qt::AlignLeft));
    case Qt::FontRole:
        switch (colonna) {
        case Numero:
            return caratteri().numero;
        case Cantiere:
            // The dash of a contract without a site is no code.
            return r.cantiere ? caratteri().codice : caratteri().testo;
        case Committente:
            return caratteri().committente;
        case Importo:
            return caratteri().importo;
        default:
            return caratteri().testo;
        }
    case Qt::ForegroundRole:
        switch (colonna) {
        case Numero:
        case Committente:
        case Importo:
            return ui::NOTTE_900;
        default:
            return ui::CEMENTO_600;
        }
    case RuoloPreventivo:
        return r.preventivoId;
    default:
        return {};
    }
}

QVariant ModelloContratti::headerData(int sezione, Qt::Orientation orientamento, int ruolo) const
{
    if (orientamento != Qt::Horizontal)
        return {};
    if (ruolo == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignVCenter |
                                   (sezione == Importo ? Qt::AlignRight : Qt::AlignLeft));
    // Both roles share the titles below, so a screen reader hears the visible title; the two
    // differ only for Pdf.
    if (ruolo != Qt::DisplayRole && ruolo != Qt::AccessibleTextRole)
        return {};
    switch (static_cast<Colonna>(sezione)) {
    case Numero:
        return QStringLiteral("Numero");
    case Committente:
        return QStringLiteral("Committente");
    case Oggetto:
        return QStringLiteral("Oggetto");
    case Cantiere:
        return QStringLiteral("Cantiere");
    case Firma:
        return QStringLiteral("Firma");
    case Importo:
        return QStringLiteral("Importo");
    case Pdf:
        // Only screen readers name the column of the buttons.
        if (ruolo == Qt::AccessibleTextRole)
            return QStringLiteral("PDF");
        break;
    case NUMERO_COLONNE:
        break;
    }
    return {};
}

TabellaContratti::TabellaContratti(ModelloContratti* modello, QWidget* genitore)
    : ui::TabellaElenco(ALTEZZA_RIGA, genitore), m_modello(modello)
{
    setObjectName(QStringLiteral("tabellaContratti"));
    setAccessibleName(QStringLiteral("Contratti"));
    // The PDF buttons live in their cells: screen readers must find them there.
    ui::esponiWidgetDelleCelle(this);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The fixed vertical policy makes a layout give the table exactly its size hint, which
    // together with minimumSizeHint keeps the rows from being squeezed while the scroll bar is
    // off.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setModel(modello);
    horizontalHeader()->setMinimumSectionSize(96);
    impostaColonnaElastica(ModelloContratti::Oggetto);
    // As wide as its button and the cell's padding, whatever the minimum of the text columns.
    const std::unique_ptr<ui::Button> campione(pulsantePdf(nullptr));
    impostaLarghezzaFissa(ModelloContratti::Pdf, campione->sizeHint().width() + 2 * MARGINE_CELLA);

    connect(this, &ui::TabellaElenco::rigaScelta, this,
            [this](int riga) { Q_EMIT apri(m_modello->riga(riga).preventivoId); });
    // The view drops the buttons of the old rows on a reset, before this runs.
    connect(modello, &QAbstractItemModel::modelReset, this, &TabellaContratti::creaPulsantiPdf);
    // The model may already hold rows when the table is created, and no reset will announce those.
    creaPulsantiPdf();
}

QSize TabellaContratti::minimumSizeHint() const
{
    // Every row shows: the page scrolls, not the table.
    return {ui::TabellaElenco::minimumSizeHint().width(), sizeHint().height()};
}

// The set is updated first and then the button already on screen. If the contract is in no row,
// only the set changes and the next rebuild picks it up. For example, an export starts on row 0
// and a new answer moves that contract to row 2: the new button on row 2 starts out busy, and the
// later call with false finds it there by id.
void TabellaContratti::impostaPdfInCorso(const QString& contrattoId, bool inCorso)
{
    if (inCorso)
        m_pdfInCorso.insert(contrattoId);
    else
        m_pdfInCorso.remove(contrattoId);
    for (int r = 0; r < m_modello->rowCount(); ++r) {
        if (m_modello->riga(r).contrattoId != contrattoId)
            continue;
        // indexWidget gives null for a cell without a widget; the cast passes the null on and the
        // row is skipped.
        if (auto* pulsante =
                qobject_cast<ui::Button*>(indexWidget(m_modello->index(r, ModelloContratti::Pdf))))
            pulsante->impostaInCaricamento(inCorso);
    }
}

void TabellaContratti::creaPulsantiPdf()
{
    for (int r = 0; r < m_modello->rowCount(); ++r) {
        ui::Button* pulsante = pulsantePdf(viewport());
        pulsante->setToolTip(
            QStringLiteral("Salva il contratto %1 in PDF").arg(m_modello->riga(r).numero));
        pulsante->impostaInCaricamento(m_pdfInCorso.contains(m_modello->riga(r).contrattoId));
        // Capturing the row number is sound because a button lives only as long as the rows it was
        // built for: a reset drops it and a new one gets the new number.
        connect(pulsante, &QPushButton::clicked, this, [this, r] { Q_EMIT pdfRichiesto(r); });
        setIndexWidget(m_modello->index(r, ModelloContratti::Pdf), pulsante);
    }
}

} // namespace orvek::preventivi
