// Prints every GraphQL document of the modules as a JSON array of
// {modulo, nome, documento}, for tools/graphql/verifica_documenti.cjs.
#include "modules/anagrafica/data/operazioni.h"
#include "modules/cantieri/data/operazioni.h"
#include "modules/dashboard/data/operazioni.h"
#include "modules/impresa/data/operazioni.h"
#include "modules/preventivi/data/operazioni.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

// The lists of the five modules are gathered in memory and written in one go, so standard output
// carries a single JSON array and nothing else.
int main()
{
    using namespace orvek;
    QJsonArray documenti;
    // The array is captured by reference, so each call appends to the same one. Entries follow the
    // order of the calls below and, within a module, the order of its own list.
    const auto aggiungi = [&documenti](const QString& modulo, const QList<TypedQuery>& operazioni) {
        for (const auto& operazione : operazioni) {
            documenti.append(QJsonObject{{QStringLiteral("modulo"), modulo},
                                         {QStringLiteral("nome"), operazione.nome},
                                         {QStringLiteral("documento"), operazione.source}});
        }
    };
    aggiungi(QStringLiteral("preventivi"), preventivi::operazioniPreventivi());
    aggiungi(QStringLiteral("cantieri"), cantieri::operazioniCantieri());
    aggiungi(QStringLiteral("anagrafica"), anagrafica::operazioniAnagrafica());
    aggiungi(QStringLiteral("dashboard"), dashboard::operazioniDashboard());
    aggiungi(QStringLiteral("impresa"), impresa::operazioniImpresa());
    const QByteArray testo = QJsonDocument(documenti).toJson(QJsonDocument::Indented);
    // The exit status is 0 only when fwrite accepted as many bytes as the text holds. A short
    // write gives 1, so the caller can tell a cut-off array from a complete one.
    return std::fwrite(testo.constData(), 1, static_cast<std::size_t>(testo.size()), stdout) ==
                   static_cast<std::size_t>(testo.size())
               ? 0
               : 1;
}
