/*
 * Builds the parts a PDF document is put together from: page setup, letterhead, framed boxes, text
 * sections, signature lines and footer. Most functions return a node for the caller to place, so
 * the order on the page is the caller's. generaDocumento() comes last and turns the finished
 * pdf::Documento into bytes.
 */
#include "modules/preventivi/ui/pdf/elementi_pdf.h"

#include "shared/brand/brand.h"
#include "shared/lib/errore.h"

#include <QString>

namespace orvek::preventivi {

using namespace pdf;

namespace {

// Six pixels per point: sharp when printed, and small enough to compress at every export.
constexpr int PIXEL_LOGO = 168;

} // namespace

// A slash would be read as a folder separator, so each one becomes a hyphen; other characters stay
// as they are.
QString nomeFilePdf(const QString& numero)
{
    QString nome = numero;
    nome.replace(QLatin1Char('/'), QLatin1Char('-'));
    return nome + QStringLiteral(".pdf");
}

pdf::Documento documentoA4(InfoDocumento info, double margineSotto)
{
    pdf::Documento d;
    d.info = std::move(info);
    // The third value is the bottom margin, left to the caller. The 42 on either side equals the
    // side offsets in piede(), which keeps the footer in line with the text: change them together.
    d.margini = {40, 42, margineSotto, 42};
    d.stile.carattere = Carattere::Helvetica;
    d.stile.corpo = 9;
    d.stile.colore = NOTTE;
    return d;
}

std::shared_ptr<const Immagine> logoPdf()
{
    // The logo is rendered at the first call and the same image is handed out afterwards. The
    // letterhead draws it 28 points wide, and 28 times six gives the 168 pixels asked for here. If
    // rendering throws, the static stays unset and the next call tries again.
    static const std::shared_ptr<const Immagine> logo =
        Immagine::daQImage(logoProdotto(), PIXEL_LOGO);
    return logo;
}

Nodo intestazione(const QString& titolo, double corpoTitolo, const QStringList& righe, bool estendi)
{
    Nodo marchio =
        riga({immagine(logoPdf(), 28, 28),
              colonna({testo(QString(NOME_PRODOTTO)).grassetto().corpo(14).colore(NOTTE),
                       testo(QString(SLOGAN_PRODOTTO)).corpo(8).colore(GRIGIO_TESTO).sopra(1)})})
            .allinea(Allineamento::Centro)
            .distanza(8);

    std::vector<Nodo> destra{testo(titolo).grassetto().corpo(corpoTitolo)};
    for (const QString& r : righe)
        destra.push_back(testo(r).corpo(8).colore(GRIGIO_TESTO).sopra(3));

    // The brand stands at one side and the right-aligned title block at the other, with the free
    // width between them. `estendi` only decides whether the two blocks are stretched to the same
    // height or keep their own, starting from the top.
    return riga({std::move(marchio), colonna(std::move(destra))
                                         .allinea(Allineamento::Fine)
                                         .testoA(AllineamentoTesto::Destra)})
        .distribuisci(Distribuzione::SpazioTra)
        .allinea(estendi ? Allineamento::Estendi : Allineamento::Inizio);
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
    // Room for the heading and the whole content, so the vector is allocated once. The nodes are
    // then moved out of the parameter, which is this function's own.
    figli.reserve(contenuto.size() + 1);
    figli.push_back(titoloRiquadro(titolo));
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
    // The province is printed only beside a city: Milano with MI gives "Milano (MI)", Milano alone
    // stays "Milano", and a province without a city adds no line.
    if (c.citta) {
        QString citta = *c.citta;
        if (c.provincia)
            citta += QStringLiteral(" (") + *c.provincia + QLatin1Char(')');
        righe.push_back(rigaSemplice(citta));
    }
    if (c.partita_iva)
        righe.push_back(rigaSemplice(QStringLiteral("P.IVA ") + *c.partita_iva));
    // An email that is present but empty adds no line; the phone below follows the same rule.
    if (c.email && !c.email->isEmpty())
        righe.push_back(rigaSemplice(*c.email));
    if (c.telefono && !c.telefono->isEmpty())
        righe.push_back(rigaSemplice(*c.telefono));
    return righe;
}

Nodo sezione(const QString& titolo, const QString& t, double interlinea)
{
    return colonna({testo(titolo)
                        .grassetto()
                        .corpo(8)
                        .colore(GRIGIO_TESTO)
                        .spaziatura(0.6)
                        .sotto(4)
                        .legatoAlSeguente(),
                    testo(t).corpo(8.5).interlinea(interlinea).colore(GRIGIO_TESTO)});
}

Nodo firme(const QString& sinistra, const QString& destra, double discesa)
{
    // `discesa` is the space left above each line, where the signature goes. Both columns are
    // flexible and share the width that remains beside the gap of 40.
    const auto colonnaFirma = [discesa](const QString& didascalia) {
        return colonna({filetto(0.5, GRIGIO_CHIARO).sopra(discesa),
                        testo(didascalia).corpo(7).colore(GRIGIO_TESTO).sopra(4)})
            .flessibile();
    };
    return riga({colonnaFirma(sinistra), colonnaFirma(destra)}).distanza(40).unito();
}

ElementoFisso piede(const QString& sinistra)
{
    ElementoFisso fisso;
    // The page numbers are known only when this function is called, with 2 and 5 giving "Pagina 2
    // di 5". The text is captured by value because the function is kept in the element and
    // outlives this call.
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
    fisso.sinistra = 42;
    fisso.destra = 42;
    fisso.dalBasso = 28;
    return fisso;
}

QByteArray generaDocumento(pdf::Documento documento)
{
    // A rendering error reaches callers as an Errore, with the renderer's own message after the
    // Italian prefix. Other exceptions pass through unchanged.
    try {
        return generaPdf(std::move(documento));
    } catch (const ErrorePdf& e) {
        throw Errore(QStringLiteral("Impossibile creare il PDF: ") + QString::fromUtf8(e.what()));
    }
}

} // namespace orvek::preventivi
