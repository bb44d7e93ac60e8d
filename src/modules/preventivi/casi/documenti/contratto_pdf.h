#pragma once

#include "modules/preventivi/casi/documenti/elementi_pdf.h"
#include "modules/preventivi/data/proiezioni.h"
#include "shared/pdf/documento.h"

#include <QByteArray>
#include <QLatin1StringView>
#include <QString>

#include <optional>

namespace orvek::preventivi {

// Printed when the contract has no clauses of its own.
inline constexpr QStringView CLAUSOLE_DEFAULT{
    u"Il corrispettivo è determinato a corpo ai sensi degli artt. 1655 e ss. c.c. Le varianti "
    u"devono essere concordate per iscritto. L'Appaltatore applica il D.Lgs. 81/2008 e consegna "
    u"POS e documentazione di idoneità. Garanzia per vizi e difetti ai sensi degli artt. "
    u"1667-1669 c.c. Oneri finanziari, interessi e spese bancarie esclusi dal presente "
    u"corrispettivo salvo diverso accordo scritto."};

// Printed when the contract says nothing about payments.
inline constexpr QLatin1StringView MODALITA_PAGAMENTO_DEFAULT{
    "Acconto alla firma, stati di avanzamento e saldo a collaudo, come da accordi tra le parti."};

struct CantierePdf {
    QString codice;
    QString denominazione;
};

// What the contract document prints.
struct ContrattoPdfDati {
    QString numero;
    std::optional<QString> dataFirma;
    std::optional<QString> dataInizio;
    std::optional<QString> dataFine;
    std::optional<int> durataGiorni;
    double importo = 0;
    double oneriSicurezza = 0;
    std::optional<QString> modalitaPagamento;
    std::optional<QString> clausole;
    std::optional<QString> note;
    // The quote's subject and number.
    QString oggetto;
    QString preventivoNumero;
    ClientePdf cliente;
    std::optional<CantierePdf> cantiere;
};

// A row of the contract list, field by field.
ContrattoPdfDati aPdf(const ContrattoElenco& contratto);

// The works contract for signature: letterhead, parties and subject, the lump-sum price with the
// safety costs, times, payments, clauses, notes, the quote as annex, signatures, footer. With
// the firm's data the letterhead and the author are the firm's, a box names it as the
// contractor beside the customer, and its signature line carries its name.
class ContrattoPdf {
public:
    explicit ContrattoPdf(ContrattoPdfDati dati, std::optional<ImpresaPdf> impresa = std::nullopt);

    pdf::Documento documento() const;
    // The PDF in memory. Throws orvek::Errore when the renderer fails.
    QByteArray genera() const;
    // CONTR/2026/0003 → CONTR-2026-0003.pdf.
    QString nomeFile() const;

private:
    ContrattoPdfDati m_dati;
    std::optional<ImpresaPdf> m_impresa;
};

} // namespace orvek::preventivi
