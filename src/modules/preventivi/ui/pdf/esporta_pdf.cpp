#include "modules/preventivi/ui/pdf/esporta_pdf.h"

#include "modules/preventivi/data/letture.h"
#include "modules/preventivi/ui/pdf/preventivo_pdf.h"
#include "shared/lib/errore.h"
#include "shell/scrittura_file.h"

#include <algorithm>

namespace orvek::preventivi {

std::optional<QString> salvaBlob(QWidget* genitore, const QByteArray& pdf, const QString& nomeFile)
{
    return shell::salvaPdf(genitore, nomeFile, pdf);
}

std::optional<QString> esportaPreventivoPdf(QWidget* genitore,
                                            const PreventivoDettaglio& preventivo,
                                            const TotaliPreventivo& totali)
{
    const PreventivoPdf documento(preventivo, totali);
    return salvaBlob(genitore, documento.genera(), documento.nomeFile());
}

std::optional<QString> esportaContrattoPdf(QWidget* genitore, const ContrattoPdfDati& contratto)
{
    const ContrattoPdf documento(contratto);
    return salvaBlob(genitore, documento.genera(), documento.nomeFile());
}

QCoro::Task<QByteArray> pdfPreventivo(QString id)
{
    const std::optional<PreventivoDettaglio> preventivo = co_await dettaglioPreventivo(id);
    if (!preventivo)
        throw Errore(QStringLiteral("Nessun preventivo con id %1.").arg(id));
    const TotaliPreventivo totali =
        calcolaTotali(vociCalcolabili(preventivo->voci), parametriPreventivo(*preventivo));
    co_return PreventivoPdf(*preventivo, totali).genera();
}

QCoro::Task<QByteArray> pdfContratto(QString id)
{
    const QList<ContrattoElenco> contratti = co_await elencoContratti();
    const auto trovato = std::find_if(contratti.begin(), contratti.end(),
                                      [&id](const ContrattoElenco& c) { return c.id == id; });
    if (trovato == contratti.end())
        throw Errore(QStringLiteral("Nessun contratto con id %1.").arg(id));
    co_return ContrattoPdf(aPdf(*trovato)).genera();
}

} // namespace orvek::preventivi
