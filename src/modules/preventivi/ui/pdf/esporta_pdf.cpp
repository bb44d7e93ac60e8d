/*
 * Renders a quote or a contract in memory and hands the bytes to the shell, under the file name
 * the document itself gives. Both exports end in salvaBlob(), so they share one save step and one
 * kind of result.
 */
#include "modules/preventivi/ui/pdf/esporta_pdf.h"

#include "modules/preventivi/casi/documenti/preventivo_pdf.h"
#include "shell/scrittura_file.h"

namespace orvek::preventivi {

std::optional<QString> salvaBlob(QWidget* genitore, const QByteArray& pdf, const QString& nomeFile)
{
    return shell::salvaPdf(genitore, nomeFile, pdf);
}

std::optional<QString> esportaPreventivoPdf(QWidget* genitore,
                                            const PreventivoDettaglio& preventivo,
                                            const TotaliPreventivo& totali,
                                            const std::optional<ImpresaPdf>& impresa)
{
    const PreventivoPdf documento(preventivo, totali, impresa);
    // The arguments are evaluated before salvaBlob() starts, so a rendering error is thrown before
    // the user is asked for a path.
    return salvaBlob(genitore, documento.genera(), documento.nomeFile());
}

std::optional<QString> esportaContrattoPdf(QWidget* genitore, const ContrattoPdfDati& contratto,
                                           const std::optional<ImpresaPdf>& impresa)
{
    const ContrattoPdf documento(contratto, impresa);
    return salvaBlob(genitore, documento.genera(), documento.nomeFile());
}

} // namespace orvek::preventivi
