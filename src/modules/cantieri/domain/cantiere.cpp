/*
 * Gives each site state its Italian label and proposes the code for a new site by reading the
 * numbers already used in the same year.
 */
#include "modules/cantieri/domain/cantiere.h"

#include <QRegularExpression>

namespace orvek::cantieri {

QString etichettaStatoCantiere(StatoCantiere stato)
{
    switch (stato) {
    case StatoCantiere::Pianificato:
        return QStringLiteral("Pianificato");
    case StatoCantiere::InCorso:
        return QStringLiteral("In corso");
    case StatoCantiere::Sospeso:
        return QStringLiteral("Sospeso");
    case StatoCantiere::Completato:
        return QStringLiteral("Completato");
    }
    return {};
}

QString prossimoCodiceCantiere(const QStringList& codiciEsistenti, int anno)
{
    // The pattern must match the whole text: for 2025, "C-2025-07" counts, while "C-2024-09" and
    // "C-2025-07-bis" are skipped.
    const QRegularExpression forma(QRegularExpression::anchoredPattern(
        QStringLiteral("C-%1-([0-9]+)").arg(QString::number(anno))));
    qulonglong massimo = 0;
    for (const auto& codice : codiciEsistenti) {
        const auto trovato = forma.match(codice);
        if (!trovato.hasMatch())
            continue;
        bool ok = false;
        const qulonglong n = trovato.capturedView(1).toULongLong(&ok);
        // A number too long to read cannot be the one to follow.
        if (ok && n > massimo)
            massimo = n;
    }
    // Two digits are a minimum, not a limit: no matching code gives 01, a highest of 9 gives 10
    // and 99 gives 100.
    return QStringLiteral("C-%1-%2").arg(anno).arg(massimo + 1, 2, 10, QLatin1Char('0'));
}

} // namespace orvek::cantieri
