/*
 * Draws a laid-out document as PDF bytes through libharu. generaPdf computes the layout and passes
 * it to disegna, which opens the library document, sets information and fonts, and visits the
 * operations of each page with a Pittore made for that page. Loaded images are shared by all
 * pages, while text state and fill colour belong to one Pittore. The layout measures downwards
 * from the top edge and PDF upwards from the bottom, so vertical positions are flipped on the page
 * height. Library failures collect in a Guasto, which is checked before any bytes are returned.
 */
#include "shared/pdf/disegno.h"

#include "shared/pdf/metriche.h"

#include <QHash>
#include <QString>

#include <algorithm>
#include <hpdf.h>
#include <memory>
#include <type_traits>
#include <variant>

namespace orvek::pdf {

namespace {

// libharu reports failures to a callback and carries on; we remember the first and fail at
// the end, never unwinding through its C frames.
struct Guasto {
    HPDF_STATUS codice = HPDF_OK;
    HPDF_STATUS dettaglio = 0;
};

void suErrore(HPDF_STATUS codice, HPDF_STATUS dettaglio, void* dati)
{
    auto* guasto = static_cast<Guasto*>(dati);
    // Reaching the end of a stream is a normal outcome of reading it, so HPDF_STREAM_EOF is not
    // recorded as a failure.
    if (guasto->codice == HPDF_OK && codice != HPDF_STREAM_EOF) {
        guasto->codice = codice;
        guasto->dettaglio = dettaglio;
    }
}

using DocumentoHaru = std::unique_ptr<std::remove_pointer_t<HPDF_Doc>, decltype(&HPDF_Free)>;

// Kappa: the control-point distance that makes a cubic Bézier a quarter circle.
constexpr double KAPPA = 0.5522847498;

// Paints one page, with a call operator for each kind of operation std::visit may hand it. It
// remembers the font, spacing and fill already sent and skips repeats, so nothing else may change
// them on the page meanwhile. The caller must finish with fineTesto().
class Pittore {
public:
    Pittore(HPDF_Doc doc, HPDF_Page pagina, double altezzaPagina, HPDF_Font normale,
            HPDF_Font grassetto, QHash<const Immagine*, HPDF_Image>& immagini)
        : m_doc(doc), m_pagina(pagina), m_altezza(altezzaPagina), m_normale(normale),
          m_grassetto(grassetto), m_immagini(immagini)
    {}

    void operator()(const Rettangolo& r)
    {
        // PDF does not allow paths to be painted inside a text object.
        fineTesto();
        // A positive `tratto` draws only the outline, at that width; otherwise the shape is
        // filled. `colore` serves either case.
        if (r.tratto > 0) {
            HPDF_Page_SetLineWidth(m_pagina, static_cast<HPDF_REAL>(r.tratto));
            HPDF_Page_SetRGBStroke(m_pagina, c(r.colore.r), c(r.colore.g), c(r.colore.b));
            percorso(r);
            HPDF_Page_Stroke(m_pagina);
        } else {
            riempimento(r.colore);
            percorso(r);
            HPDF_Page_Fill(m_pagina);
        }
    }

    void operator()(const TestoPosato& t)
    {
        if (!m_inTesto) {
            HPDF_Page_BeginText(m_pagina);
            m_inTesto = true;
        }
        const HPDF_Font font =
            t.carattere == Carattere::HelveticaGrassetto ? m_grassetto : m_normale;
        // Font, size and spacing outlive the end of a text object in PDF, so the remembered values
        // still hold after a rectangle or an image has closed it.
        if (font != m_font || t.corpo != m_corpo) {
            HPDF_Page_SetFontAndSize(m_pagina, font, static_cast<HPDF_REAL>(t.corpo));
            m_font = font;
            m_corpo = t.corpo;
        }
        if (t.spaziatura != m_spaziatura) {
            HPDF_Page_SetCharSpace(m_pagina, static_cast<HPDF_REAL>(t.spaziatura));
            m_spaziatura = t.spaziatura;
        }
        riempimento(t.colore);
        // The text is placed by its baseline: on a page 842 high, `linea` 100 becomes 742. The
        // bytes are read up to their terminating zero.
        HPDF_Page_TextOut(m_pagina, static_cast<HPDF_REAL>(t.x),
                          static_cast<HPDF_REAL>(m_altezza - t.linea), t.byte.constData());
    }

    void operator()(const ImmaginePosata& i)
    {
        fineTesto();
        // Keyed by the address of the image object, so one object drawn on several pages is
        // embedded once.
        HPDF_Image img = m_immagini.value(i.immagine.get());
        if (!img) {
            img = carica(*i.immagine);
            m_immagini.insert(i.immagine.get(), img);
        }
        // PDF places an image by its lower left corner: page height 842, `y` 40 and `altezza` 60
        // put that corner at 742.
        if (img)
            HPDF_Page_DrawImage(m_pagina, img, static_cast<HPDF_REAL>(i.x),
                                static_cast<HPDF_REAL>(m_altezza - i.y - i.altezza),
                                static_cast<HPDF_REAL>(i.larghezza),
                                static_cast<HPDF_REAL>(i.altezza));
    }

    void fineTesto()
    {
        // Does nothing when no text object is open, so callers need not check.
        if (m_inTesto) {
            HPDF_Page_EndText(m_pagina);
            m_inTesto = false;
        }
    }

private:
    static HPDF_REAL c(double v) { return static_cast<HPDF_REAL>(v); }

    void riempimento(const Colore& colore)
    {
        // The flag tells whether a colour was sent at all; without it, a first colour equal to the
        // initial m_riempimento would be skipped.
        if (m_conRiempimento && m_riempimento == colore)
            return;
        HPDF_Page_SetRGBFill(m_pagina, c(colore.r), c(colore.g), c(colore.b));
        m_riempimento = colore;
        m_conRiempimento = true;
    }

    void percorso(const Rettangolo& r)
    {
        const double x = r.x;
        const double b = m_altezza - r.y - r.altezza;
        const double w = r.larghezza;
        const double h = r.altezza;
        // Capped at half the shorter side so that corners cannot overlap: a 100 by 20 rectangle
        // asking for 15 gets 10.
        const double raggio = std::min({r.raggio, w / 2, h / 2});
        if (raggio <= 0) {
            HPDF_Page_Rectangle(m_pagina, c(x), c(b), c(w), c(h));
            return;
        }
        // How far each control point lies from the end of its arc: about 5.52 for a radius of 10.
        const double k = KAPPA * raggio;
        const auto curva = [this](double x1, double y1, double x2, double y2, double x3,
                                  double y3) {
            HPDF_Page_CurveTo(m_pagina, c(x1), c(y1), c(x2), c(y2), c(x3), c(y3));
        };
        // Runs counter-clockwise from the lower edge, a side and then a corner; each piece must
        // start where the last one ended.
        HPDF_Page_MoveTo(m_pagina, c(x + raggio), c(b));
        HPDF_Page_LineTo(m_pagina, c(x + w - raggio), c(b));
        curva(x + w - raggio + k, b, x + w, b + raggio - k, x + w, b + raggio);
        HPDF_Page_LineTo(m_pagina, c(x + w), c(b + h - raggio));
        curva(x + w, b + h - raggio + k, x + w - raggio + k, b + h, x + w - raggio, b + h);
        HPDF_Page_LineTo(m_pagina, c(x + raggio), c(b + h));
        curva(x + raggio - k, b + h, x, b + h - raggio + k, x, b + h - raggio);
        HPDF_Page_LineTo(m_pagina, c(x), c(b + raggio));
        curva(x, b + raggio - k, x + raggio - k, b, x + raggio, b);
        HPDF_Page_ClosePath(m_pagina);
    }

    HPDF_Image carica(const Immagine& immagine)
    {
        const auto* rgb = reinterpret_cast<const HPDF_BYTE*>(immagine.rgb.constData());
        // The library receives no buffer length, so `rgb` must hold three bytes per pixel without
        // row padding: 30000 for 200 by 50. `alfa`, when present, needs one per pixel, 10000 here.
        HPDF_Image img = HPDF_LoadRawImageFromMem(
            m_doc, rgb, static_cast<HPDF_UINT>(immagine.larghezza),
            static_cast<HPDF_UINT>(immagine.altezza), HPDF_CS_DEVICE_RGB, 8);
        if (img && !immagine.alfa.isEmpty()) {
            const auto* alfa = reinterpret_cast<const HPDF_BYTE*>(immagine.alfa.constData());
            HPDF_Image maschera = HPDF_LoadRawImageFromMem(
                m_doc, alfa, static_cast<HPDF_UINT>(immagine.larghezza),
                static_cast<HPDF_UINT>(immagine.altezza), HPDF_CS_DEVICE_GRAY, 8);
            if (maschera)
                HPDF_Image_AddSMask(img, maschera);
        }
        return img;
    }

    HPDF_Doc m_doc;
    HPDF_Page m_pagina;
    double m_altezza;
    HPDF_Font m_normale;
    HPDF_Font m_grassetto;
    // Belongs to disegna and must outlive the painter; the handles in it belong to the libharu
    // document.
    QHash<const Immagine*, HPDF_Image>& m_immagini;

    bool m_inTesto = false;
    HPDF_Font m_font = nullptr;
    double m_corpo = 0;
    double m_spaziatura = 0;
    // The fill colour in force on the page, set once for a run of texts of one colour.
    bool m_conRiempimento = false;
    Colore m_riempimento;
};

} // namespace

QByteArray disegna(const Impaginato& impaginato, const InfoDocumento& info)
{
    Guasto guasto;
    // `guasto` is declared first so that it outlives the document, which holds a pointer to it
    // until HPDF_Free has run.
    const DocumentoHaru documento(HPDF_New(&suErrore, &guasto), &HPDF_Free);
    if (!documento)
        throw ErrorePdf("impossibile avviare la scrittura del PDF");
    HPDF_Doc doc = documento.get();
    // The logo's transparency is a soft mask, which needs PDF 1.4.
    doc->pdf_version = HPDF_VER_14;
    HPDF_SetCompressionMode(doc, HPDF_COMP_ALL);

    // With an encoder in force libharu writes the information strings as UTF-16, so that
    // accents and dashes survive in the title and subject.
    HPDF_SetCurrentEncoder(doc, "WinAnsiEncoding");
    // libharu refuses longer strings; a subject that long is cut rather than lose the document.
    const auto informazione = [](const QString& testo) {
        // Cut after encoding, where each character takes one byte, so none is split.
        return codificaWinAnsi(testo).left(HPDF_LIMIT_MAX_STRING_LEN);
    };
    HPDF_SetInfoAttr(doc, HPDF_INFO_TITLE, informazione(info.titolo).constData());
    HPDF_SetInfoAttr(doc, HPDF_INFO_AUTHOR, informazione(info.autore).constData());
    HPDF_SetInfoAttr(doc, HPDF_INFO_SUBJECT, informazione(info.soggetto).constData());

    HPDF_Font normale = HPDF_GetFont(doc, "Helvetica", "WinAnsiEncoding");
    HPDF_Font grassetto = HPDF_GetFont(doc, "Helvetica-Bold", "WinAnsiEncoding");
    QHash<const Immagine*, HPDF_Image> immagini;

    for (const PaginaImpaginata& p : impaginato.pagine) {
        // Stops adding pages after a failure; the exception is thrown further down, outside the
        // library's calls.
        if (guasto.codice != HPDF_OK)
            break;
        HPDF_Page pagina = HPDF_AddPage(doc);
        if (!pagina)
            break;
        HPDF_Page_SetWidth(pagina, static_cast<HPDF_REAL>(impaginato.larghezzaPagina));
        HPDF_Page_SetHeight(pagina, static_cast<HPDF_REAL>(impaginato.altezzaPagina));
        Pittore pittore(doc, pagina, impaginato.altezzaPagina, normale, grassetto, immagini);
        // The painter is visited as an lvalue, so its state carries over from one operation to the
        // next.
        for (const Operazione& op : p.operazioni)
            std::visit(pittore, op);
        pittore.fineTesto();
    }

    QByteArray byte;
    // Saving can fail too, which is why `guasto` is looked at again afterwards.
    if (guasto.codice == HPDF_OK && HPDF_SaveToStream(doc) == HPDF_OK) {
        byte.resize(HPDF_GetStreamSize(doc));
        // Goes in as the room available and comes back as the bytes read, to which the array is
        // then cut.
        HPDF_UINT32 letti = static_cast<HPDF_UINT32>(byte.size());
        if (letti > 0)
            HPDF_ReadFromStream(doc, reinterpret_cast<HPDF_BYTE*>(byte.data()), &letti);
        byte.truncate(letti);
    }
    // Comes before the emptiness check, since a failure also leaves `byte` empty and its code says
    // more. The code is padded to four hex digits: 4119 reads 0x1017.
    if (guasto.codice != HPDF_OK)
        throw ErrorePdf(QStringLiteral("errore di libharu 0x%1 (dettaglio %2)")
                            .arg(guasto.codice, 4, 16, QLatin1Char('0'))
                            .arg(guasto.dettaglio)
                            .toStdString());
    if (byte.isEmpty())
        throw ErrorePdf("il PDF generato è vuoto");
    return byte;
}

QByteArray generaPdf(Documento documento)
{
    const Impaginato impaginato = impagina(documento);
    return disegna(impaginato, documento.info);
}

} // namespace orvek::pdf
