/*
 * Lays out a works contract as an A4 document and renders it to PDF bytes. aPdf() flattens a row
 * of the contract list into plain data, the constructor pairs it with the optional firm,
 * documento() builds the tree of nodes, and genera() passes that tree to the renderer. Nodes
 * appear on paper in the order they are pushed into the flow, so moving a push moves a section.
 * Whether the firm is present decides the heading, the boxes for the parties and the name under
 * the signature.
 */
#include "modules/preventivi/casi/documenti/contratto_pdf.h"

#include "shared/brand/brand.h"
#include "shared/lib/formato.h"

#include <QStringList>

namespace orvek::preventivi {

using namespace pdf;

namespace {

// Shared by the payments box and the clauses, notes and annex sections, so their text keeps one
// line spacing.
constexpr double INTERLINEA_PARAGRAFI = 1.45;

Nodo paragrafo(const QString& t)
{
    return testo(t).corpo(8.5).interlinea(INTERLINEA_PARAGRAFI).colore(GRIGIO_TESTO);
}

// Two boxes of equal width, as tall as the taller one, each with 12 pt under it.
Nodo coppiaRiquadri(Nodo sinistra, Nodo destra)
{
    return riga({std::move(sinistra).flessibile().sotto(12),
                 std::move(destra).flessibile().sotto(12)})
        .distanza(12)
        .sotto(12);
}

QString oppureDaDefinire(const std::optional<QString>& giorno)
{
    // Used for the start and end dates, whose lines are printed even when the day is missing; a
    // missing signing date drops its line from the heading instead.
    return giorno ? data(giorno) : QStringLiteral("da definire");
}

} // namespace

ContrattoPdfDati aPdf(const ContrattoElenco& c)
{
    ContrattoPdfDati d;
    d.numero = c.numero;
    d.dataFirma = c.data_firma;
    d.dataInizio = c.data_inizio;
    d.dataFine = c.data_fine;
    d.durataGiorni = c.durata_giorni;
    d.importo = c.importo;
    d.oneriSicurezza = c.oneri_sicurezza;
    d.modalitaPagamento = c.modalita_pagamento;
    d.clausole = c.clausole;
    d.note = c.note;
    d.oggetto = c.preventivo.oggetto;
    d.preventivoNumero = c.preventivo.numero;
    // Filled by position: the list must follow the order in which ClientePdf declares its fields.
    // Swapping two text fields here could still compile and print them in each other's place.
    d.cliente = {c.cliente.ragione_sociale, c.cliente.partita_iva, c.cliente.indirizzo,
                 c.cliente.citta,           c.cliente.provincia,   c.cliente.email,
                 c.cliente.telefono};
    if (c.cantiere)
        d.cantiere = CantierePdf{c.cantiere->codice, c.cantiere->denominazione};
    return d;
}

ContrattoPdf::ContrattoPdf(ContrattoPdfDati dati, std::optional<ImpresaPdf> impresa)
    : m_dati(std::move(dati)), m_impresa(std::move(impresa))
{}

QString ContrattoPdf::nomeFile() const
{
    return nomeFilePdf(m_dati.numero);
}

QByteArray ContrattoPdf::genera() const
{
    // The tree is built afresh on each call, because generaDocumento() takes the document over.
    return generaDocumento(documento());
}

pdf::Documento ContrattoPdf::documento() const
{
    const ContrattoPdfDati& c = m_dati;
    const QString autore =
        m_impresa ? m_impresa->dati.ragione_sociale.trimmed() : QString(NOME_PRODOTTO);
    // The last argument is the bottom margin: 56 leaves room for the footer, which piede() places
    // 28 from the bottom.
    pdf::Documento d =
        documentoA4({QStringLiteral("Contratto ") + c.numero, autore, c.oggetto}, 56);
    auto& flusso = d.flusso;

    QStringList righeTitolo{QStringLiteral("n. ") + c.numero,
                            QStringLiteral("Preventivo di riferimento: ") + c.preventivoNumero};
    if (c.dataFirma)
        righeTitolo.append(QStringLiteral("Firma: ") + data(c.dataFirma));
    flusso.push_back(
        intestazione(QStringLiteral("CONTRATTO DI APPALTO"), 15, righeTitolo, true, m_impresa)
            .sotto(22));

    // Built once, then moved into a box by whichever branch below runs, so it must not be read
    // after that.
    std::vector<Nodo> oggetto{rigaForte(c.oggetto)};
    if (c.cantiere)
        oggetto.push_back(rigaSemplice(QStringLiteral("Cantiere ") + c.cantiere->codice +
                                       QStringLiteral(" \u2014 ") + c.cantiere->denominazione));
    if (m_impresa) {
        // The two parties side by side, then the works across the page.
        flusso.push_back(
            coppiaRiquadri(riquadro(QStringLiteral("APPALTATORE"), righeImpresa(m_impresa->dati)),
                           riquadro(QStringLiteral("COMMITTENTE"), righeCliente(c.cliente))));
        flusso.push_back(
            riquadro(QStringLiteral("OGGETTO DEI LAVORI"), std::move(oggetto)).sotto(24));
    } else {
        // With no firm there is no contractor box: the customer takes the left place and the works
        // move up beside it instead of getting a row of their own.
        flusso.push_back(
            coppiaRiquadri(riquadro(QStringLiteral("COMMITTENTE"), righeCliente(c.cliente)),
                           riquadro(QStringLiteral("OGGETTO DEI LAVORI"), std::move(oggetto))));
    }

    // The first two lines name no colour and take the white set on the column, which they need
    // against the dark background; the note sets its own grey.
    flusso.push_back(
        colonna(
            {testo(QStringLiteral("CORRISPETTIVO A CORPO (IVA ESCLUSA)")).corpo(8).spaziatura(0.5),
             testo(euro(c.importo)).grassetto().corpo(18).sopra(4),
             testo(
                 QStringLiteral("Di cui oneri per la sicurezza (art. 26 co. 5 D.Lgs. 81/2008): ") +
                 euro(c.oneriSicurezza) + QStringLiteral(". Oneri finanziari esclusi."))
                 .corpo(8)
                 .colore(GRIGIO_NOTA)
                 .sopra(6)})
            .fondo(NOTTE)
            .colore(BIANCO)
            .imbottitura(Lati::tutti(12))
            .arrotonda(4)
            .sotto(14));

    std::vector<Nodo> tempi;
    // This tests whether a duration is present, not its value: a stored 0 prints "Durata stimata:
    // 0 giorni", while a missing one leaves the line out.
    if (c.durataGiorni)
        tempi.push_back(
            rigaForte(QStringLiteral("Durata stimata: %1 giorni").arg(*c.durataGiorni)));
    tempi.push_back(
        rigaSemplice(QStringLiteral("Inizio previsto: ") + oppureDaDefinire(c.dataInizio)));
    tempi.push_back(rigaSemplice(QStringLiteral("Fine prevista: ") + oppureDaDefinire(c.dataFine)));
    // Blank counts as missing: a value of three spaces trims to an empty string and the default
    // sentence is printed. The clauses below follow the same rule.
    const QString pagamenti = c.modalitaPagamento ? c.modalitaPagamento->trimmed() : QString();
    std::vector<Nodo> pagamento;
    pagamento.push_back(
        paragrafo(pagamenti.isEmpty() ? QString(MODALITA_PAGAMENTO_DEFAULT) : pagamenti));
    flusso.push_back(coppiaRiquadri(riquadro(QStringLiteral("TEMPI"), std::move(tempi)),
                                    riquadro(QStringLiteral("PAGAMENTI"), std::move(pagamento))));

    const QString clausole = c.clausole ? c.clausole->trimmed() : QString();
    flusso.push_back(sezione(QStringLiteral("CLAUSOLE"),
                             clausole.isEmpty() ? CLAUSOLE_DEFAULT.toString() : clausole,
                             INTERLINEA_PARAGRAFI)
                         .sotto(12));
    // Notes have no default, so blank ones drop the whole section. Trimming serves the test alone;
    // the text is printed as it was stored.
    if (c.note && !c.note->trimmed().isEmpty())
        flusso.push_back(sezione(QStringLiteral("NOTE"), *c.note, INTERLINEA_PARAGRAFI).sotto(12));
    flusso.push_back(sezione(QStringLiteral("ALLEGATI"),
                             QStringLiteral("Il preventivo n. ") + c.preventivoNumero +
                                 QStringLiteral(" costituisce allegato tecnico e descrittivo delle "
                                                "lavorazioni. In caso di contrasto prevale il "
                                                "presente contratto quanto a prezzo e tempi."),
                             INTERLINEA_PARAGRAFI)
                         .sotto(12));

    // The contractor's name is wrapped in an explicit optional because a plain QString and
    // std::nullopt share no common type for the conditional. The 36 passed to firme() is the space
    // above each line, and the outer 36 separates the whole row from the annex.
    flusso.push_back(firme(QStringLiteral("L'Appaltatore"), QStringLiteral("Il Committente"), 36,
                           m_impresa
                               ? std::optional<QString>(m_impresa->dati.ragione_sociale.trimmed())
                               : std::nullopt)
                         .sopra(36));

    // The footer goes among the fixed elements rather than in the flow, as its text depends on the
    // page number and the page count.
    d.fissi.push_back(piede(QStringLiteral("Contratto ") + c.numero + QStringLiteral(" \u2014 ") +
                            c.cliente.ragione_sociale));
    return d;
}

} // namespace orvek::preventivi
