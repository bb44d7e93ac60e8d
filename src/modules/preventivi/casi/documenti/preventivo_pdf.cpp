/*
 * Lays out a quote as a flow of A4 blocks and turns it into PDF bytes. genera passes the result of
 * documento to generaDocumento, and documento builds the whole tree anew at each call, only
 * reading the three members. Blocks enter d.flusso in reading order, so the order of the push_back
 * calls is the order on paper, while the footer goes into d.fissi because it recurs on every page.
 * Row amounts come from calcolaVoce and the closing figures from the totals given to the
 * constructor, so the caller must pass totals that belong to the same quote.
 */
#include "modules/preventivi/casi/documenti/preventivo_pdf.h"

#include "modules/preventivi/casi/documenti/elementi_pdf.h"
#include "modules/preventivi/domain/unita_misura.h"
#include "shared/brand/brand.h"
#include "shared/lib/formato.h"

#include <QStringList>

namespace orvek::preventivi {

using namespace pdf;

namespace {

const QString NOTE_SULLA_STIMA = QStringLiteral(
    "Importi calcolati a corpo dove indicato. Imponibile e prezzi unitari sono IVA e oneri "
    "finanziari esclusi, salvo diversa indicazione.");

// The columns of the item table, shared by the header band and the rows.
constexpr double COLONNA_NUMERO = 22;
// The five fixed widths add up to 252 pt (22 + 62 + 60 + 42 + 66), and the flexible description
// takes the rest of the row. Header and figures line up only while the band and the rows use the
// same constants, the same cell order and the same 6 pt side padding.
constexpr double COLONNA_QUANTITA = 62;
constexpr double COLONNA_PREZZO = 60;
constexpr double COLONNA_UNITA = 42;
constexpr double COLONNA_IMPORTO = 66;

// Takes the node by value and moves it through the chain, so a temporary passed in is reused. The
// right alignment belongs here because header labels and figures must share it.
Nodo cella(Nodo n, double larghezza)
{
    return std::move(n).larghezza(larghezza).testoA(AllineamentoTesto::Destra);
}

// The band is printed again when the rows run on to another page, and it is tied to the block
// after it so that it does not end a page alone. For a quote without items that next block is the
// totals.
Nodo bandaIntestazioneTabella()
{
    return riga({testo(QStringLiteral("#")).larghezza(COLONNA_NUMERO),
                 testo(QStringLiteral("DESCRIZIONE")).flessibile(),
                 cella(testo(QStringLiteral("QUANTITÀ")), COLONNA_QUANTITA),
                 cella(testo(QStringLiteral("PREZZO UN.")), COLONNA_PREZZO),
                 cella(testo(QStringLiteral("U.M.")), COLONNA_UNITA),
                 cella(testo(QStringLiteral("IMPORTO")), COLONNA_IMPORTO)})
        .fondo(NOTTE)
        .imbottitura(Lati::tutti(6))
        .colore(BIANCO)
        .grassetto()
        .corpo(7)
        .spaziatura(0.4)
        .ripetiSullePagineSeguenti()
        .legatoAlSeguente();
}

// `posizione` counts from 1 and is both the printed number and what decides the tint. The finished
// row is kept in one piece, so a long description moves to the next page together with its
// figures.
Nodo rigaVoce(const VoceDettaglio& voce, int posizione, const ParametriPreventivo& parametri)
{
    // Priced with the quote's own parameters, so the row follows its markup and hourly cost. An
    // amount of 125 for a quantity of 2 gives a unit price of 62.5; a quantity of 0 shows the
    // amount itself, since there is nothing to divide by.
    const double importo = calcolaVoce(voceCalcolabile(voce), parametri).importo;
    // The rounded amount over the quantity, so that the two printed figures agree.
    const double prezzoUnitario = voce.quantita == 0 ? importo : importo / voce.quantita;

    // The item's note is stacked under the description in the same column, so it wraps within that
    // width and leaves the figures alone.
    std::vector<Nodo> descrizione{testo(voce.descrizione)};
    if (voce.note)
        descrizione.push_back(testo(*voce.note).corpo(7).colore(GRIGIO_TESTO).sopra(1));

    Nodo r = riga({testo(QString::number(posizione)).larghezza(COLONNA_NUMERO),
                   colonna(std::move(descrizione)).flessibile(),
                   cella(testo(numero(voce.quantita)), COLONNA_QUANTITA),
                   cella(testo(euro(prezzoUnitario)), COLONNA_PREZZO),
                   cella(testo(etichettaUnita(voce.unita_misura)), COLONNA_UNITA),
                   cella(testo(euro(importo)), COLONNA_IMPORTO)})
                 .imbottitura(Lati::vh(5, 6))
                 .cornice({0, 0, 0.5, 0}, CEMENTO)
                 .unito();
    // Rows 2, 4, 6 and so on are tinted; row 1, right under the dark band, is not.
    if (posizione % 2 == 0)
        r.sfondo = RIGA_ALTERNATA;
    return r;
}

Nodo rigaTotale(const QString& etichetta, const QString& valore)
{
    return riga({testo(etichetta).colore(GRIGIO_TESTO), testo(valore)})
        .distribuisci(Distribuzione::SpazioTra)
        .imbottitura({3, 0, 3, 0});
}

} // namespace

PreventivoPdf::PreventivoPdf(PreventivoDettaglio preventivo, TotaliPreventivo totali,
                             std::optional<ImpresaPdf> impresa)
    : m_preventivo(std::move(preventivo)), m_totali(totali), m_impresa(std::move(impresa))
{}

QString PreventivoPdf::nomeFile() const
{
    return nomeFilePdf(m_preventivo.numero);
}

QByteArray PreventivoPdf::genera() const
{
    return generaDocumento(documento());
}

pdf::Documento PreventivoPdf::documento() const
{
    const PreventivoDettaglio& p = m_preventivo;
    const TotaliPreventivo& t = m_totali;
    // The trimmed name is also what the bank line and the signature print, so the three places
    // agree.
    const QString autore =
        m_impresa ? m_impresa->dati.ragione_sociale.trimmed() : QString(NOME_PRODOTTO);
    pdf::Documento d =
        documentoA4({QStringLiteral("Preventivo ") + p.numero, autore, p.oggetto}, 60);
    auto& flusso = d.flusso;
    // Besides the item rows, at most nine blocks are added, payment conditions and notes included,
    // so the list does not grow again while it is filled.
    flusso.reserve(static_cast<std::size_t>(p.voci.size()) + 10);

    flusso.push_back(intestazione(QStringLiteral("PREVENTIVO"), 16,
                                  {QStringLiteral("n. ") + p.numero,
                                   QStringLiteral("del ") + data(p.data_emissione)},
                                  false, m_impresa)
                         .sotto(24));

    const ClientePdf cliente{p.cliente.ragione_sociale, p.cliente.partita_iva, p.cliente.indirizzo,
                             p.cliente.citta,           p.cliente.provincia,   p.cliente.email,
                             p.cliente.telefono};
    std::vector<Nodo> riferimenti;
    // Without a site the box still gets a line saying so, and the offer's validity follows in both
    // cases.
    if (p.cantiere) {
        riferimenti.push_back(rigaForte(p.cantiere->denominazione));
        riferimenti.push_back(rigaSemplice(QStringLiteral("Commessa ") + p.cantiere->codice));
    } else {
        riferimenti.push_back(rigaSemplice(QStringLiteral("Cantiere non ancora assegnato")));
    }
    riferimenti.push_back(
        rigaSemplice(QStringLiteral("Validità offerta: ") + data(p.data_validita)));
    // Two boxes of 247.64 pt and a gap of 16 fill 511.28 pt, the A4 width of 595.28 less the two
    // 42 pt side margins. A change to the margins or to the gap calls for new widths here.
    flusso.push_back(
        riga({riquadro(QStringLiteral("SPETTABILE"), righeCliente(cliente)).larghezza(247.64),
              riquadro(QStringLiteral("RIFERIMENTI"), std::move(riferimenti)).larghezza(247.64)})
            .distanza(16)
            .sotto(20));

    flusso.push_back(colonna({titoloRiquadro(QStringLiteral("OGGETTO")),
                              testo(p.oggetto).corpo(10).interlinea(1.4)})
                         .sotto(16));

    flusso.push_back(bandaIntestazioneTabella());
    const ParametriPreventivo parametri = parametriPreventivo(p);
    int posizione = 0;
    for (const VoceDettaglio& voce : p.voci)
        flusso.push_back(rigaVoce(voce, ++posizione, parametri));

    std::vector<Nodo> totali{
        rigaTotale(QStringLiteral("Imponibile lordo"), euro(t.imponibileLordo))};
    // The discount row appears only for an amount above zero. Its percentage is read from the
    // quote and its amount from the totals, as with the VAT row below.
    if (t.sconto > 0)
        totali.push_back(rigaTotale(QStringLiteral("Sconto ") + percentuale(p.sconto_percentuale),
                                    QStringLiteral("- ") + euro(t.sconto)));
    totali.push_back(filetto(0.5, CEMENTO).margini({3, 0, 3, 0}));
    totali.push_back(rigaTotale(QStringLiteral("Imponibile"), euro(t.imponibile)));
    totali.push_back(rigaTotale(QStringLiteral("IVA ") + percentuale(p.aliquota_iva), euro(t.iva)));
    totali.push_back(riga({testo(QStringLiteral("TOTALE")), testo(euro(t.totale))})
                         .distribuisci(Distribuzione::SpazioTra)
                         .fondo(NOTTE)
                         .arrotonda(3)
                         .imbottitura(Lati::vh(7, 8))
                         .colore(BIANCO)
                         .grassetto()
                         .corpo(11)
                         .sopra(5));
    // A short block that reads as one: it moves whole rather than leave a total alone.
    flusso.push_back(
        colonna(std::move(totali)).larghezza(232).allineaSe(Allineamento::Fine).sopra(16).unito());

    flusso.push_back(sezione(QStringLiteral("NOTE SULLA STIMA"), NOTE_SULLA_STIMA, 1.5).sopra(20));
    // The firm's bank account closes the payment conditions, or is the whole of them.
    QStringList pagamento;
    if (p.condizioni_pagamento)
        pagamento.append(*p.condizioni_pagamento);
    // The account is looked up only when there is a firm, so inside this branch m_impresa is set
    // and can be dereferenced. The line joins the quote's own conditions after a line break, and
    // with neither of them the section is left out.
    if (const auto iban = m_impresa ? ibanPdf(m_impresa->dati) : std::nullopt)
        pagamento.append(QStringLiteral("Bonifico bancario intestato a ") +
                         m_impresa->dati.ragione_sociale.trimmed() + QStringLiteral(", IBAN ") +
                         *iban + QLatin1Char('.'));
    if (!pagamento.isEmpty())
        flusso.push_back(sezione(QStringLiteral("CONDIZIONI DI PAGAMENTO"),
                                 pagamento.join(QLatin1Char('\n')), 1.5)
                             .sopra(20));
    if (p.note)
        flusso.push_back(sezione(QStringLiteral("NOTE"), *p.note, 1.5).sopra(20));

    flusso.push_back(firme(QStringLiteral("L\u2019Impresa"),
                           QStringLiteral("Per accettazione, il Committente"), 30,
                           m_impresa
                               ? std::optional<QString>(m_impresa->dati.ragione_sociale.trimmed())
                               : std::nullopt)
                         .sopra(34));

    // The quote number and the customer's name identify a loose sheet, since this line is repeated
    // on every page.
    d.fissi.push_back(piede(QStringLiteral("Preventivo ") + p.numero + QStringLiteral(" \u2014 ") +
                            p.cliente.ragione_sociale));
    return d;
}

} // namespace orvek::preventivi
