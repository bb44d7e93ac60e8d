/*
 * Chooses the document form and cache key that suit the signed-in role, and derives a reduced
 * document by editing its text.
 */
#include "shared/nhost/forme.h"

#include "shared/auth/stato_sessione.h"

#include <QRegularExpression>

namespace orvek {

Forma formaDellaSessione()
{
    const auto& utente = useAuth().utente();
    return utente && utente->ruolo == Ruolo::Capocantiere ? Forma::Capocantiere : Forma::Ufficio;
}

QStringList chiavePer(Forma forma, QStringList chiave)
{
    if (forma == Forma::Capocantiere)
        chiave.append(QStringLiteral("capocantiere"));
    return chiave;
}

const TypedQuery& perForma(Forma forma, const TypedQuery& ufficio, const TypedQuery& capocantiere)
{
    // The result refers to an argument, so both documents must outlive it.
    return forma == Forma::Capocantiere ? capocantiere : ufficio;
}

TypedQuery formaSenza(const TypedQuery& documento, const QString& nome, const QStringList& campi)
{
    QStringList righe;
    for (const QString& riga : documento.source.split(u'\n')) {
        // The whole trimmed line must match: with `costo` in `campi`, `costo` goes but `costo
        // totale` stays.
        if (!campi.contains(riga.trimmed()))
            righe.append(riga);
    }
    QString testo = righe.join(u'\n');
    // The name right after the keyword, as gql() reads it.
    const QRegularExpression NOME(QStringLiteral("((?:query|mutation|subscription)\\s+)%1(?!\\w)")
                                      .arg(QRegularExpression::escape(documento.nome)));
    // The lookahead keeps `Siti` from matching inside `SitiAperti`; `\1` puts back the keyword and
    // its spacing.
    testo.replace(NOME, QStringLiteral("\\1") + nome);
    return gql(std::move(testo));
}

} // namespace orvek
