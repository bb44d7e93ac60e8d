#pragma once

#include "shared/pdf/documento.h"
#include "shared/pdf/nodo.h"
#include "shared/records/records.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

// The parts the quote and the contract documents share: colours, letterhead, bordered boxes with
// the customer, sections, signatures and footer.
namespace orvek::preventivi {

inline constexpr pdf::Colore NOTTE = pdf::Colore::hex(0x14213D);
inline constexpr pdf::Colore CEMENTO = pdf::Colore::hex(0xE5E5E5);
inline constexpr pdf::Colore GRIGIO_TESTO = pdf::Colore::hex(0x525252);
inline constexpr pdf::Colore BIANCO = pdf::Colore::hex(0xFFFFFF);
inline constexpr pdf::Colore RIGA_ALTERNATA = pdf::Colore::hex(0xFAFAFA);
inline constexpr pdf::Colore GRIGIO_CHIARO = pdf::Colore::hex(0xA3A3A3);
inline constexpr pdf::Colore GRIGIO_NOTA = pdf::Colore::hex(0xD4D4D4);

// The customer as both documents print it.
struct ClientePdf {
    QString ragione_sociale;
    std::optional<QString> partita_iva;
    std::optional<QString> indirizzo;
    std::optional<QString> citta;
    std::optional<QString> provincia;
    std::optional<QString> email;
    std::optional<QString> telefono;
};

// The firm as its documents print it, in place of the product's name and slogan: its logo, its
// name, a compact block of address, tax numbers and contacts, and the bank account.
struct ImpresaPdf {
    Impresa dati;
    // Null when the firm has no logo.
    std::shared_ptr<const pdf::Immagine> logo;
};

// From the firm's row and its decoded logo (a null image when it has none).
ImpresaPdf impresaPdf(Impresa impresa, const QImage& logo = {});

// The letterhead's compact block under the firm's name: address, tax numbers, contacts; only the
// lines that have something to say.
QStringList bloccoImpresa(const Impresa& impresa);
// The bank account as printed, in groups of four.
std::optional<QString> ibanPdf(const Impresa& impresa);

// The number with every "/" turned into "-", then ".pdf": PREV/2026/0008 → PREV-2026-0008.pdf.
QString nomeFilePdf(const QString& numero);

// An A4 page with 40 pt above, 42 pt at the sides and `margineSotto` below; Helvetica 9 pt NOTTE.
pdf::Documento documentoA4(pdf::InfoDocumento info, double margineSotto);

// The product logo for the documents, prepared at the first export and kept.
std::shared_ptr<const pdf::Immagine> logoPdf();

// Logo, product name and slogan at the left, or the firm's logo, name and block when there is a
// firm; the title and its lines at the right. With `estendi` both sides take the height of the
// taller one and the logo group is centred in it.
pdf::Nodo intestazione(const QString& titolo, double corpoTitolo, const QStringList& righe,
                       bool estendi, const std::optional<ImpresaPdf>& impresa = std::nullopt);

pdf::Nodo titoloRiquadro(const QString& titolo);
pdf::Nodo rigaForte(const QString& testo);
pdf::Nodo rigaSemplice(const QString& testo);
// A bordered box with rounded corners: its title, then the content.
pdf::Nodo riquadro(const QString& titolo, std::vector<pdf::Nodo> contenuto);
// The strong line with the company name, then each line of the customer that is present.
std::vector<pdf::Nodo> righeCliente(const ClientePdf& cliente);

// A title over a paragraph in GRIGIO_TESTO 8.5 pt; the title never stays alone at a page end.
pdf::Nodo sezione(const QString& titolo, const QString& testo, double interlinea);

// Two equal columns, 40 pt apart: a line `discesa` points down and a caption under it; the left
// caption is followed by the name of whoever signs there, when known.
pdf::Nodo firme(const QString& sinistra, const QString& destra, double discesa,
                const std::optional<QString>& firmatarioSinistra = std::nullopt);

// The strong line with the firm's name, then its address, tax numbers and certified e-mail.
std::vector<pdf::Nodo> righeImpresa(const Impresa& impresa);

// On every page: a rule, then `sinistra` and "Pagina N di M".
pdf::ElementoFisso piede(const QString& sinistra);

// The PDF bytes, with a renderer failure turned into the program's error with a message.
QByteArray generaDocumento(pdf::Documento documento);

} // namespace orvek::preventivi
