/*
 * Supplies the parts from which the documents are assembled: heading, framed boxes, text sections,
 * signatures and footer, plus the page setup and the final rendering. The private helpers turn the
 * firm's optional fields into ready lines, leaving out what is blank, and both the heading and the
 * contractor's box draw on them. Functions returning a node only describe content; nothing is
 * rendered until generaDocumento() receives the whole document. Failures of the renderer leave
 * there as the application's own error type.
 */
#include "modules/preventivi/casi/documenti/elementi_pdf.h"

#include "modules/impresa/domain/controlli.h"
#include "shared/brand/brand.h"
#include "shared/lib/errore.h"

#include <QString>

#include <algorithm>

namespace orvek::preventivi {

using namespace pdf;

namespace {

// Six pixels per point: sharp when printed, and small enough to compress at every export.
constexpr int PIXEL_LOGO = 168;

// The firm's logo may be wide: as tall as the name and its block, at most this wide.
constexpr double ALTEZZA_LOGO_IMPRESA = 34;
constexpr double LARGHEZZA_MASSIMA_LOGO_IMPRESA = 110;
// 110 points at six pixels each, the same density as the product's logo (28 × 6 = 168). Change it
// together with the maximum width.
constexpr int PIXEL_LOGO_IMPRESA = 660;

const QString TRATTINO = QStringLiteral(" \u2014 ");

// A text field that says something.
std::optional<QString> pieno(const std::optional<QString>& campo)
{
    // Missing, empty and all-space values become the same "nothing", and the rest comes back
    // trimmed, so callers need a single test.
    if (!campo || campo->trimmed().isEmpty())
        return std::nullopt;
    return campo->trimmed();
}

// "Via … 18 — 25030 Roncadelle (BS)", from whichever parts there are.
QString indirizzoCompleto(const Impresa& i)
{
    // Postcode, town and province are joined by spaces first, and the dash is put only between
    // street and locality. With no street and no postcode, "Roncadelle" and "bs" give "Roncadelle
    // (BS)", with no stray separator.
    QStringList localita;
    if (const auto cap = pieno(i.cap))
        localita.append(*cap);
    if (const auto citta = pieno(i.citta))
        localita.append(*citta);
    if (const auto provincia = pieno(i.provincia))
        localita.append(QLatin1Char('(') + provincia->toUpper() + QLatin1Char(')'));
    QStringList parti;
    if (const auto indirizzo = pieno(i.indirizzo))
        parti.append(*indirizzo);
    if (!localita.isEmpty())
        parti.append(localita.join(QLatin1Char(' ')));
    return parti.join(TRATTINO);
}

QString numeriFiscali(const Impresa& i)
{
    // Both numbers are trimmed before being compared, so a trailing space does not make equal ones
    // look different. With neither present the result is empty, which callers test before adding a
    // line.
    const auto partitaIva = pieno(i.partita_iva);
    const auto codiceFiscale = pieno(i.codice_fiscale);
    // A company's tax code is most often its VAT number: said once.
    if (partitaIva && codiceFiscale && *partitaIva == *codiceFiscale)
        return QStringLiteral("P.IVA e C.F. ") + *partitaIva;
    QStringList parti;
    if (partitaIva)
        parti.append(QStringLiteral("P.IVA ") + *partitaIva);
    if (codiceFiscale)
        parti.append(QStringLiteral("C.F. ") + *codiceFiscale);
    return parti.join(TRATTINO);
}

} // namespace

ImpresaPdf impresaPdf(Impresa impresa, const QImage& logo)
{
    return {std::move(impresa), Immagine::daQImage(logo, PIXEL_LOGO_IMPRESA)};
}

QStringList bloccoImpresa(const Impresa& i)
{
    // Gives at most three lines: address, tax numbers, contacts. A line with nothing to say is
    // left out rather than returned empty, since the heading prints every line it gets.
    QStringList righe;
    if (const QString indirizzo = indirizzoCompleto(i); !indirizzo.isEmpty())
        righe.append(indirizzo);
    if (const QString numeri = numeriFiscali(i); !numeri.isEmpty())
        righe.append(numeri);
    QStringList contatti;
    if (const auto telefono = pieno(i.telefono))
        contatti.append(QStringLiteral("Tel. ") + *telefono);
    if (const auto email = pieno(i.email))
        contatti.append(*email);
    if (const auto pec = pieno(i.pec))
        contatti.append(QStringLiteral("PEC ") + *pec);
    if (!contatti.isEmpty())
        righe.append(contatti.join(TRATTINO));
    return righe;
}

std::optional<QString> ibanPdf(const Impresa& i)
{
    const auto iban = pieno(i.iban);
    if (!iban)
        return std::nullopt;
    return impresa::ibanPerLettura(*iban);
}

std::vector<Nodo> righeImpresa(const Impresa& i)
{
    // Unlike the heading's block, this starts with the name and lists the PEC but neither
    // telephone nor ordinary e-mail.
    std::vector<Nodo> righe;
    // Added without a test for blank: the caller is expected to pass a firm that has a name, as
    // impresaPerDocumenti() arranges by returning nothing when there is no letterhead.
    righe.push_back(rigaForte(i.ragione_sociale.trimmed()));
    if (const QString indirizzo = indirizzoCompleto(i); !indirizzo.isEmpty())
        righe.push_back(rigaSemplice(indirizzo));
    if (const QString numeri = numeriFiscali(i); !numeri.isEmpty())
        righe.push_back(rigaSemplice(numeri));
    if (const auto pec = pieno(i.pec))
        righe.push_back(rigaSemplice(QStringLiteral("PEC ") + *pec));
    return righe;
}

QString nomeFilePdf(const QString& numero)
{
    QString nome = numero;
    // A slash would be taken as a folder separator when the file is saved. Other characters are
    // left as they are.
    nome.replace(QLatin1Char('/'), QLatin1Char('-'));
    return nome + QStringLiteral(".pdf");
}

pdf::Documento documentoA4(InfoDocumento info, double margineSotto)
{
    pdf::Documento d;
    d.info = std::move(info);
    // The third value is the bottom margin, chosen by each document. The side margins of 42 must
    // match the ones piede() sets, or the footer no longer lines up with the text.
    d.margini = {40, 42, margineSotto, 42};
    d.stile.carattere = Carattere::Helvetica;
    d.stile.corpo = 9;
    d.stile.colore = NOTTE;
    return d;
}

std::shared_ptr<const Immagine> logoPdf()
{
    // Converted on the first call and kept for the life of the process; later documents share the
    // same image through the pointer.
    static const std::shared_ptr<const Immagine> logo =
        Immagine::daQImage(logoProdotto(), PIXEL_LOGO);
    return logo;
}

Nodo intestazione(const QString& titolo, double corpoTitolo, const QStringList& righe, bool estendi,
                  const std::optional<ImpresaPdf>& impresa)
{
    // The left half of the heading: the firm's logo and details when there is a firm, otherwise
    // the product's logo, name and slogan.
    Nodo marchio;
    if (impresa) {
        std::vector<Nodo> nome{
            testo(impresa->dati.ragione_sociale.trimmed()).grassetto().corpo(14).colore(NOTTE)};
        for (const QString& r : bloccoImpresa(impresa->dati))
            nome.push_back(testo(r).corpo(7.5).colore(GRIGIO_TESTO).sopra(1.5));
        std::vector<Nodo> parti;
        if (const auto& logo = impresa->logo) {
            // The cast avoids integer division, which would turn 3:2 into 1. The width follows the
            // proportions at a height of 34, within limits: a 200 × 100 logo gets 68, a 400 × 100
            // one would get 136 and is held to 110, and an upright one is raised to 34.
            const double proporzione = static_cast<double>(logo->larghezza) / logo->altezza;
            const double larghezza =
                std::clamp(ALTEZZA_LOGO_IMPRESA * proporzione, ALTEZZA_LOGO_IMPRESA,
                           LARGHEZZA_MASSIMA_LOGO_IMPRESA);
            parti.push_back(immagine(logo, larghezza, ALTEZZA_LOGO_IMPRESA));
        }
        // Flexible, so the text takes the width the logo leaves; with no logo it has the whole of
        // it.
        parti.push_back(colonna(std::move(nome)).flessibile());
        marchio = riga(std::move(parti)).allinea(Allineamento::Centro).distanza(8).flessibile();
    } else {
        marchio =
            riga(
                {immagine(logoPdf(), 28, 28),
                 colonna({testo(QString(NOME_PRODOTTO)).grassetto().corpo(14).colore(NOTTE),
                          testo(QString(SLOGAN_PRODOTTO)).corpo(8).colore(GRIGIO_TESTO).sopra(1)})})
                .allinea(Allineamento::Centro)
                .distanza(8);
    }

    std::vector<Nodo> destra{testo(titolo).grassetto().corpo(corpoTitolo)};
    for (const QString& r : righe)
        destra.push_back(testo(r).corpo(8).colore(GRIGIO_TESTO).sopra(3));

    // The two halves are pushed to opposite edges, with the title's lines aligned right. estendi
    // chooses whether both are stretched to the same height or merely start at the same top.
    Nodo intestazione = riga({std::move(marchio), colonna(std::move(destra))
                                                      .allinea(Allineamento::Fine)
                                                      .testoA(AllineamentoTesto::Destra)})
                            .distribuisci(Distribuzione::SpazioTra)
                            .allinea(estendi ? Allineamento::Estendi : Allineamento::Inizio);
    // A firm's block may be long: it keeps clear of the title.
    if (impresa)
        intestazione.spazio = 16;
    return intestazione;
}

Nodo titoloRiquadro(const QString& titolo)
{
    return testo(titolo)
        .grassetto()
        .corpo(7)
        .colore(GRIGIO_TESTO)
        .spaziatura(0.6)
        .sotto(5)
        .legatoAlSeguente();
}

Nodo rigaForte(const QString& t)
{
    return testo(t).grassetto().corpo(10);
}

Nodo rigaSemplice(const QString& t)
{
    return testo(t).corpo(9).colore(GRIGIO_TESTO).sopra(2);
}

Nodo riquadro(const QString& titolo, std::vector<Nodo> contenuto)
{
    std::vector<Nodo> figli;
    figli.reserve(contenuto.size() + 1);
    figli.push_back(titoloRiquadro(titolo));
    // The nodes are moved out of the by-value parameter, so whole subtrees change owner without
    // being copied.
    for (Nodo& n : contenuto)
        figli.push_back(std::move(n));
    return colonna(std::move(figli))
        .cornice(Lati::tutti(1), CEMENTO, 4)
        .imbottitura(Lati::tutti(10));
}

std::vector<Nodo> righeCliente(const ClientePdf& c)
{
    std::vector<Nodo> righe;
    righe.push_back(rigaForte(c.ragione_sociale));
    if (c.indirizzo)
        righe.push_back(rigaSemplice(*c.indirizzo));
    if (c.citta) {
        QString citta = *c.citta;
        // The province is printed only together with the town; on its own it yields no line.
        if (c.provincia)
            citta += QStringLiteral(" (") + *c.provincia + QLatin1Char(')');
        righe.push_back(rigaSemplice(citta));
    }
    if (c.partita_iva)
        righe.push_back(rigaSemplice(QStringLiteral("P.IVA ") + *c.partita_iva));
    if (c.email && !c.email->isEmpty())
        righe.push_back(rigaSemplice(*c.email));
    if (c.telefono && !c.telefono->isEmpty())
        righe.push_back(rigaSemplice(*c.telefono));
    return righe;
}

Nodo sezione(const QString& titolo, const QString& t, double interlinea)
{
    // The body has a fixed size of 8.5, and only the line spacing is left to the caller. There is
    // no frame around it, unlike riquadro().
    return colonna({testo(titolo)
                        .grassetto()
                        .corpo(8)
                        .colore(GRIGIO_TESTO)
                        .spaziatura(0.6)
                        .sotto(4)
                        .legatoAlSeguente(),
                    testo(t).corpo(8.5).interlinea(interlinea).colore(GRIGIO_TESTO)});
}

Nodo firme(const QString& sinistra, const QString& destra, double discesa,
           const std::optional<QString>& firmatarioSinistra)
{
    // Both columns come from this one lambda and are flexible, so they share the width equally.
    // discesa is the blank height left above the rule for signing by hand.
    const auto colonnaFirma = [discesa](const QString& didascalia,
                                        const std::optional<QString>& firmatario) {
        std::vector<Nodo> parti{filetto(0.5, GRIGIO_CHIARO).sopra(discesa),
                                testo(didascalia).corpo(7).colore(GRIGIO_TESTO).sopra(4)};
        if (firmatario)
            parti.push_back(testo(*firmatario).grassetto().corpo(7).colore(GRIGIO_TESTO).sopra(2));
        return colonna(std::move(parti)).flessibile();
    };
    // Only the left signatory can carry a printed name; the right column is always given none.
    return riga({colonnaFirma(sinistra, firmatarioSinistra), colonnaFirma(destra, std::nullopt)})
        .distanza(40)
        .unito();
}

ElementoFisso piede(const QString& sinistra)
{
    ElementoFisso fisso;
    // The function is stored and called later, once pages are being produced, when piede() has
    // already returned. It therefore captures the text by value; a reference would dangle.
    fisso.crea = [sinistra](int pagina, int pagine) {
        return colonna({riga({testo(sinistra),
                              testo(QStringLiteral("Pagina %1 di %2").arg(pagina).arg(pagine))})
                            .distribuisci(Distribuzione::SpazioTra)
                            .distanza(12)})
            .cornice({0.5, 0, 0, 0}, CEMENTO)
            .imbottitura({6, 0, 0, 0})
            .corpo(7)
            .colore(GRIGIO_CHIARO);
    };
    // Equal to the side margins set in documentoA4().
    fisso.sinistra = 42;
    fisso.destra = 42;
    fisso.dalBasso = 28;
    return fisso;
}

QByteArray generaDocumento(pdf::Documento documento)
{
    try {
        // Only ErrorePdf is translated, with its message read as UTF-8; other exceptions pass
        // through unchanged.
        return generaPdf(std::move(documento));
    } catch (const ErrorePdf& e) {
        throw Errore(QStringLiteral("Impossibile creare il PDF: ") + QString::fromUtf8(e.what()));
    }
}

} // namespace orvek::preventivi
